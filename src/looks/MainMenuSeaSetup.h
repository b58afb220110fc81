#pragma once
// Lights the main menu's sea once, where the sea scene's time-of-day lighting does not
// run: the ambient light, the sky, water and fog colours, the fog distances and the sun's
// direction; the fallback sea materials when the graphics probe asked for them.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

class GameObject;
class Material;
class Renderer;
template <class T> class TypeBuilder;

class MainMenuSeaSetup : public Component {
public:
    void Start() override;
    static void Describe(TypeBuilder<MainMenuSeaSetup>& type);

    Color colorLight, colorAmbient, colorSky, colorSkySun, colorWater, colorHorizon, colorHorizonSun;
    float fogStart = 300, fogEnd = 900;
    Ref<GameObject> sunLight;
    Ref<Renderer> sea, seaBottom;
    std::shared_ptr<Material> matSea_MaliFix, matBottom_MaliFix;
};

#pragma once
// Renders the game scene below the screen's resolution when the settings' render-resolution
// slider is lowered: the scene camera and the sky camera draw into an off-screen texture that
// a full-screen quad shows. At the slider's top both draw straight to the screen again. One
// per game scene with a scene camera and a sky camera; Change() works only where one is.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Camera;
class GameObject;
class Material;
class RenderTexture;
template <class T> class TypeBuilder;

class ChangeResolution : public Component {
public:
    std::shared_ptr<Material> material;
    Ref<GameObject> quad;
    Ref<Camera> cam, skyCam;

    static inline Ref<ChangeResolution> instance;
    static inline std::shared_ptr<RenderTexture> renderTexture;
    // The slider value last applied; -1 before the first.
    static inline float resolution = -1;

    void OnEnable() override;
    // Applies the slider when it differs from the value last applied: true when it did.
    static bool Change();
    // The size the scene is drawn at: "WxH" of the screen, scaled when the applied value (the
    // slider's where none is applied) is below 1, without the floor Change keeps.
    static std::string GetResolutionText();
    // The scene's render scale for slider value v on a screen `height` pixels high: 1 when
    // drawn straight to the screen.
    static float RenderScale(float v, int height);

    static void ResetForTests();
    static void Describe(TypeBuilder<ChangeResolution>& type);

private:
    void Apply(float v);
};

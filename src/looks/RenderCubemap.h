#pragma once
// Renders the sky layer into a cube texture from a chosen point and hands it to materials
// as their reflection map ("_Cube"); with a ComputeDiffuseEnvironmentMap beside it, also
// derives the blurred sky light from it. The edge of the texture follows the screen's
// height. The camera and texture are made on first use and dropped when disabled.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

class Camera;
class Cubemap;
class Material;
class Transform;
template <class T> class TypeBuilder;

class RenderCubemap : public Component {
public:
    void OnDisable() override;
    static void Describe(TypeBuilder<RenderCubemap>& type);

    // Every face but the one that looks down (-Y).
    static constexpr int allButDown = 55;
    // The cube's edge for a screen height in pixels.
    static int SizeForScreen(int height);

    // Starts a render when `i` is this renderer's id.
    void Trigger(int i);
    Routine UpdateCubemap(int faceMask);
    void SetBkgColor(const Color& c) { bkg = c; }

    Ref<Transform> cubeCamera;
    int cubemapSize = 128;
    int id = 0;
    Color bkg{0, 0, 0, 1};
    std::shared_ptr<Cubemap> cubemap;
    Ref<Camera> cam;
    std::vector<std::shared_ptr<Material>> mat;
    bool callDiffuseConverter = false;
};

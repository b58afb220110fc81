#pragma once
// A view of the scene from its object: projection, viewport, and the conversions between
// world, viewport and screen points. Headless nothing is drawn; clear and culling settings
// are records. A component, owned by its game object.
//
// Conventions: the camera looks along its transform's forward (+z, left-handed). Screen
// points are pixels with the origin at the bottom-left corner of the screen (or target
// texture); viewport points are 0..1 across the camera's own viewport; in both, z is the
// distance in front of the camera along its forward. The camera's scale does not enter
// the view.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ActiveList.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"

class RenderTexture;
template <class T> class TypeBuilder;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Cubemap;

class Camera final : public Component {
public:
    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera", in scene order;
    // none when there is none.
    static Camera* main();
    // Every enabled camera on an active object, in scene order.
    static std::vector<Camera*> allCameras();
    // The same cameras in the order in which they were last enabled, kept as they are
    // enabled and disabled: the window's renderer reads them every frame.
    static const std::vector<Camera*>& enabledCameras();
    void OnEnable() override;
    void OnDisable() override;

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    // Half the height of the orthographic view, in world units.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // The vertical field of view of the perspective view, in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
    // Drawing order among cameras (lower first).
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // The layers drawn, one bit per layer.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }

    // The texture drawn into instead of the screen; none for the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);
    // The viewport as a part of the target, 0..1 on each axis (0, 0, 1, 1: all of it).
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& rect) { rect_ = rect; }
    // The viewport in pixels of the target: rect clamped to 0..1, times the target's size.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // Width over height: the viewport's pixel aspect (1 for an empty viewport), unless a
    // value was set; ResetAspect goes back to following the viewport.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { aspectSet_ = false; }

    // World to view space (OpenGL convention: looking down -z) and the projection from view
    // to clip space, as Matrix4x4.h describes them.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    // The world point at that viewport or screen point, position.z in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    // The ray from the near plane through the point (z ignored): for a perspective camera
    // it starts on the near plane and leads away from the camera's position; for an
    // orthographic one it runs along the forward.
    Ray ViewportPointToRay(const Vector3& position) const;
    // Asks for the camera's view from its position into the faces of `cubemap` that
    // `faceMask` names (bit n = face n: +X, -X, +Y, -Y, +Z, -Z); the faces are marked as
    // written. Headless nothing is drawn into them; the windowed driver installs the
    // renderer that draws the faces and reads their texels back.
    void RenderToCubemap(Cubemap& cubemap, int faceMask);
    using CubeRenderer = std::function<void(Camera& camera, Cubemap& cubemap, int faceMask)>;
    static void SetCubeRenderer(CubeRenderer renderer);
    // Draws the camera into its target texture now, enabled or not (headless: nothing is
    // drawn). The windowed driver installs the renderer that does it.
    void Render();
    using TargetRenderer = std::function<void(Camera& camera)>;
    static void SetTargetRenderer(TargetRenderer renderer);
    Ray ScreenPointToRay(const Vector3& position) const;

    // Content fields: "orthographic", "orthographicSize", "fieldOfView", "nearClipPlane",
    // "farClipPlane", "depth", "cullingMask", "backgroundColor", "clearFlags" (1..4), "rect"
    // (the normalised viewport [x, y, width, height]).
    static void Describe(TypeBuilder<Camera>& type);

private:
    bool orthographic_ = false;
    float orthographicSize_ = 5;
    float fieldOfView_ = 60;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000;
    float depth_ = 0;
    int cullingMask_ = -1;
    Color backgroundColor_{49.0f / 255, 77.0f / 255, 121.0f / 255, 5.0f / 255};
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    std::shared_ptr<RenderTexture> targetTexture_;
    Rect rect_{0, 0, 1, 1};
    float aspect_ = 1;
    bool aspectSet_ = false;
    ActiveSlot listed_;
};

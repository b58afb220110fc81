/*
 * Converts points between world, viewport and screen space for a camera placed by its transform,
 * and tracks which cameras are enabled. The matrices are rebuilt from the transform and fields at
 * each call, so a change takes effect at once. Screen conversions go through viewport space, where
 * x and y run from 0 to 1 across pixelRect() and z is the distance in front of the camera. Drawing
 * outside the frame is handed to renderers installed for all cameras together.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ActiveList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/Cubemap.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector4.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"

// Searches the tagged objects at every call and returns the first enabled camera, so a caller that
// needs it often in a frame should keep the result for that frame.
Camera* Camera::main() {
    for (GameObject* go : GameObject::FindGameObjectsWithTag("MainCamera"))
        for (Camera* c : go->GetComponents<Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : GameObject::FindObjectsOfType<Camera>())
        if (c->enabled()) out.push_back(c);
    return out;
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    targetTexture_ = std::move(texture);
}

// The normalised rect is cut to the target before scaling: an x range of -0.25 to 0.5 on an 800
// pixel wide target covers 0 to 400.
Rect Camera::pixelRect() const {
    float w = targetTexture_ ? static_cast<float>(targetTexture_->width())
                             : static_cast<float>(Screen::width());
    float h = targetTexture_ ? static_cast<float>(targetTexture_->height())
                             : static_cast<float>(Screen::height());
    float x0 = Mathf::Clamp01(rect_.xMin()), x1 = Mathf::Clamp01(rect_.xMax());
    float y0 = Mathf::Clamp01(rect_.yMin()), y1 = Mathf::Clamp01(rect_.yMax());
    // The max keeps a rect of negative size from turning inside out; it collapses to zero width or
    // height.
    return Rect::MinMaxRect(x0 * w, y0 * h, std::max(x0, x1) * w, std::max(y0, y1) * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    // A value given to SetAspect wins over the viewport's own ratio, even when the target's size
    // changes.
    if (aspectSet_) return aspect_;
    Rect r = pixelRect();
    // An empty viewport counts as square, which avoids a division by zero.
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

void Camera::SetAspect(float aspect) {
    aspect_ = aspect;
    aspectSet_ = true;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Transform* t = transform();
    // View space looks down negative z, so a point 5 units ahead has view z -5. The transform's
    // scale is left out, so scaling the object does not distort the view.
    Matrix4x4 flipZ = Matrix4x4::TRS(Vector3::zero, Quaternion::identity, Vector3{1, 1, -1});
    return flipZ * Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one).inverse();
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    Transform* t = transform();
    Matrix4x4 flipZ = Matrix4x4::TRS(Vector3::zero, Quaternion::identity, Vector3{1, 1, -1});
    // The inverse of worldToCameraMatrix: the factors swap places, and flipZ is its own inverse.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one) * flipZ;
}

Matrix4x4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic_) {
        // orthographicSize is half the height: size 5 at aspect 2 shows an area 20 wide and 10
        // high.
        float h = orthographicSize_, w = orthographicSize_ * a;
        return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane_, farClipPlane_);
    }
    return Matrix4x4::Perspective(fieldOfView_, a, nearClipPlane_, farClipPlane_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
    Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    // Clip x / w and y / w run from -1 to 1 across the view and are mapped to 0 to 1. The returned
    // z is the distance along the view direction, negative behind the camera, and is what
    // ViewportToWorldPoint expects back.
    return {(clip.x / clip.w + 1) * 0.5f, (clip.y / clip.w + 1) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    // Solves the projection for the view-space point at depth z whose clip x / w and y / w
    // are the viewport's normalised coordinates. Both projections leave clip w a function
    // of the depth alone (and x, y free of each other), so this is exact and needs no
    // division by a depth-buffer value.
    Matrix4x4 p = projectionMatrix();
    float vz = -position.z;
    // Undoes the 0 to 1 mapping: 0.75 becomes 0.5, and the centre, 0.5, becomes 0.
    float nx = position.x * 2 - 1, ny = position.y * 2 - 1;
    float w = p(3, 2) * vz + p(3, 3);
    // Both entries are divisors below. A zero one, as an aspect of 0 may cause, is logged and
    // answered with the camera's own position.
    if (p(0, 0) == 0 || p(1, 1) == 0) {
        Log::Error("Camera::ViewportToWorldPoint: the camera's projection is degenerate");
        return transform()->position();
    }
    // Row 0 of the projection says nx * w = p(0, 0) * vx + p(0, 2) * vz + p(0, 3); this solves it
    // for vx, and the next line does the same with row 1 for vy.
    float vx = (nx * w - p(0, 2) * vz - p(0, 3)) / p(0, 0);
    float vy = (ny * w - p(1, 2) * vz - p(1, 3)) / p(1, 1);
    return cameraToWorldMatrix().MultiplyPoint3x4(Vector3{vx, vy, vz});
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    Rect r = pixelRect();
    return {r.x + position.x * r.width, r.y + position.y * r.height, position.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    Rect r = pixelRect();
    // An empty viewport has no inverse mapping, so the coordinate becomes 0 instead of infinity or
    // NaN.
    float x = r.width != 0 ? (position.x - r.x) / r.width : 0.0f;
    float y = r.height != 0 ? (position.y - r.y) / r.height : 0.0f;
    return {x, y, position.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
    // The ray starts on the near plane, not at the camera. Its direction comes from a second point
    // one unit deeper at the same viewport position, which works for both projections:
    // orthographic rays come out parallel, perspective ones spread.
    Vector3 nearPoint = ViewportToWorldPoint(Vector3{position.x, position.y, nearClipPlane_});
    Vector3 farther = ViewportToWorldPoint(Vector3{position.x, position.y, nearClipPlane_ + 1});
    return Ray(nearPoint, farther - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("orthographic", &Camera::orthographic_)
        .Field("orthographicSize", &Camera::orthographicSize_)
        .Field("fieldOfView", &Camera::fieldOfView_)
        .Field("nearClipPlane", &Camera::nearClipPlane_)
        .Field("farClipPlane", &Camera::farClipPlane_)
        .Field("depth", &Camera::depth_)
        .Field("cullingMask", &Camera::cullingMask_)
        .Field("backgroundColor", &Camera::backgroundColor_)
        .Field("clearFlags", &Camera::clearFlags_)
        .Field("rect", &Camera::rect_);
}

// Removes the camera here too, so that the shared list keeps no pointer to a destroyed one if
// OnDisable has not run.
Camera::~Camera() { ActiveList<Camera>::Shared().Remove(listed_); }
void Camera::OnEnable() { ActiveList<Camera>::Shared().Add(this, listed_); }
void Camera::OnDisable() { ActiveList<Camera>::Shared().Remove(listed_); }
// Returns a reference, where allCameras() searches the scene and returns a list of its own.
// Enabling or disabling a camera while looping over it may upset the loop.
const std::vector<Camera*>& Camera::enabledCameras() { return ActiveList<Camera>::Shared().Items(); }

REGISTER_COMPONENT(Camera, Component)

namespace {
// What the windowed driver installs to draw for the cameras outside the frame.
struct Renderers {
    Camera::CubeRenderer cube;
    Camera::TargetRenderer target;
};
// Built on first use; both renderers are empty until they are installed.
Renderers& Installed() {
    static Renderers renderers;
    return renderers;
}
}  // namespace

void Camera::SetCubeRenderer(CubeRenderer renderer) { Installed().cube = std::move(renderer); }
void Camera::SetTargetRenderer(TargetRenderer renderer) { Installed().target = std::move(renderer); }

void Camera::RenderToCubemap(Cubemap& cubemap, int faceMask) {
    // Keeps only bits of existing faces: with six faces the mask is 63, so passing -1 selects them
    // all.
    faceMask &= (1 << Cubemap::faceCount) - 1;
    if (Installed().cube) Installed().cube(*this, cubemap, faceMask);
    // Done even when no renderer is installed; the chosen faces then count as written although
    // nothing was drawn.
    cubemap.MarkWritten(faceMask);
    cubemap.Apply();
}

void Camera::Render() {
    // Does nothing without a target texture: a camera that draws to the screen is not rendered by
    // this call.
    if (targetTexture_ && Installed().target) Installed().target(*this);
}

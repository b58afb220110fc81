/*
 * Recomputes an object's local x from the position it had at Awake, the screen ratio and the safe
 * area. Awake decides once whether the object belongs to an edge and places it without a message.
 * Update then polls the screen and, after a settled change, places it again and tells the objects
 * below it.
 */
#include "ui/MUI_setup_Anchor.h"

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace {
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

float MUI_setup_Anchor::ScreenRatio() {
    // A 4:3 screen gives 1; 1920 x 1080 gives 1.333, so x offsets grow by a third.
    return static_cast<float>(Screen::width()) * 0.75f / static_cast<float>(Screen::height());
}

void MUI_setup_Anchor::Awake() {
    if (hideOnStart)
        if (Renderer* r = GetComponent<Renderer>()) r->SetEnabled(false);
    if (SphereCollider* sphere = GetComponent<SphereCollider>()) Object::Destroy(sphere);
    anchorX = 0;
    if (const Camera* camera = GetComponentInParent<Camera>()) {
        // An object on an edge of the 4:3 layout (half-width h / 0.75) is bound to it.
        const float h = camera->orthographicSize();
        const float dx = transform()->position().x - camera->transform()->position().x;
        // With h = 10 the layout edge lies at 13.33 and the tolerance is 0.5, so a distance of 13
        // binds the object and 12 leaves it free. The sign of dx picks the side.
        if (std::fabs(std::fabs(dx) - h / 0.75f) < 0.05f * h) anchorX = dx < 0 ? -1 : 1;
    }
    // Must be taken before the first UpdatePos: every placement starts from this value, so the
    // factors never pile up.
    localPos = transform()->localPosition();
    currRatio = ScreenRatio();
    currSafeArea = Screen::safeArea();
    UpdatePos(false);
}

void MUI_setup_Anchor::Update() {
    if (++counter < 30) return;
    counter = 0;
    const float ratio = ScreenRatio();
    const Rect safe = Screen::safeArea();
    // A change only arms the delay; the next check that finds the same values places the object.
    // While a screen is still being resized, each differing check arms it again.
    if (ratio != currRatio || !SameRect(safe, currSafeArea)) {
        currRatio = ratio;
        currSafeArea = safe;
        delayUpdatePos = 1;
    } else if (delayUpdatePos > 0 && --delayUpdatePos == 0) {
        UpdatePos(true);
    }
}

void MUI_setup_Anchor::UpdatePos(bool fromChanged) {
    const float halfWidth = 0.5f * static_cast<float>(Screen::width());
    float x = localPos.x;
    // With a screen 2000 wide and a safe area starting at 100, x is multiplied by 1 - 100 / 1000 =
    // 0.9, which moves the object inwards. The right edge mirrors this: a safe area ending at 1900
    // gives 1900 / 1000 - 1 = 0.9.
    if (anchorX < 0 && currSafeArea.x > 0) x *= 1 - currSafeArea.x / halfWidth;
    const float right = currSafeArea.x + currSafeArea.width;
    if (anchorX > 0 && right < static_cast<float>(Screen::width())) x *= right / halfWidth - 1;
    transform()->SetLocalPosition({x * currRatio, localPos.y, localPos.z});
    if (fromChanged)
        gameObject()->BroadcastMessage("ContentsChanged", {},
                                       SendMessageOptions::DontRequireReceiver);
}

// Climbs from the object to the root, then reads the chain backwards, giving for example
// "Root/Panel/Button". A null object gives an empty string.
std::string MUI_setup_Anchor::FullObjectPath(const GameObject* object) {
    std::vector<const Transform*> chain;
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += "/";
        path += (*it)->gameObject()->name();
    }
    return path;
}

void MUI_setup_Anchor::Describe(TypeBuilder<MUI_setup_Anchor>& type) {
    type.Field("hideOnStart", &MUI_setup_Anchor::hideOnStart);
}

REGISTER_COMPONENT(MUI_setup_Anchor, Component)

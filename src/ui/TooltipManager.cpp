/*
 * Casts a ray from the pointer each frame, compares the widget it hits with the current one and
 * keeps a rest timer. A new widget, or a pointer move beyond restPixels, restarts the timer; once
 * it passes showDelay, ShowTooltip fills, sizes and places the tooltip object. Losing the widget,
 * the mouse or the setting hides the tooltip at once. currentTarget, startDelayTime and
 * lastMousePos are set together when the timer starts, so a delay belongs to one widget and one
 * resting place.
 */
#include "ui/TooltipManager.h"

#include "frame/KeyboardShortcuts.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_Continous.h"
#include "ui/MUI_Input.h"
#include "ui/MUI_data.h"
#include "ui/TooltipText.h"

namespace {
constexpr float rayLength = 100;
constexpr float restPixels = 5;
constexpr float bkgPadWidth = 0.5f;
constexpr float bkgPadHeight = 0.2f;
constexpr float inFront = 2;
}  // namespace

void TooltipManager::Describe(TypeBuilder<TooltipManager>& type) {
    type.Field("tooltipObject", &TooltipManager::tooltipObject)
        .Field("tooltipBkg", &TooltipManager::tooltipBkg)
        .Field("tooltipText", &TooltipManager::tooltipText)
        .Field("showDelay", &TooltipManager::showDelay)
        .Field("upperLeftAnchor", &TooltipManager::upperLeftAnchor)
        .Field("lowerRightAnchor", &TooltipManager::lowerRightAnchor);
}
REGISTER_COMPONENT(TooltipManager, Component)

void TooltipManager::Start() {
    if (tooltipObject) tooltipObject->SetActive(false);
}

bool TooltipManager::Shown() const { return tooltipObject && tooltipObject->activeSelf(); }

void TooltipManager::Hide() {
    if (Shown()) tooltipObject->SetActive(false);
}

TooltipText* TooltipManager::GetTooltipUnderMouse() {
    Camera* camera = MUI_Input::GetCamera();
    if (!camera) return nullptr;
    RaycastHit hit;
    const int mask = MUI_Input::GetMUIlayerMask() | MUI_Input::GetAdditionalMUIlayerMask();
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, rayLength, mask)) return nullptr;
    GameObject* go = hit.gameObject();
    // An object with a MUI_Continous gives no tooltip, even if it also has a TooltipText.
    if (!go || go->GetComponent<MUI_Continous>()) return nullptr;
    TooltipText* target = go->GetComponent<TooltipText>();
    // Left alone when nothing is found, so the point belongs to the last widget hit.
    if (target) hitTargetPoint = hit.point;
    return target;
}

void TooltipManager::LateUpdate() {
    if (!Platform::mouseAvailable() || !MUI_data::Get(eCheck::showMouseTooltips)) {
        Hide();
        return;
    }
    TooltipText* target = GetTooltipUnderMouse();
    if (!target) {
        Hide();
        currentTarget = nullptr;
        return;
    }
    // Clearing currentTarget makes the next check restart the delay, even if the pointer hardly
    // moved.
    if (currentTarget.get() != target) {
        Hide();
        currentTarget = nullptr;
    }
    const Vector3 mouse = Input::mousePosition();
    const Vector2 pointer{mouse.x, mouse.y};
    // The distance is taken from where the timer last started, so small moves add up: 3 pixels and
    // 3 more the same way restart it. A tooltip already shown on this widget stays.
    if (!currentTarget || Vector2::Distance(pointer, lastMousePos) > restPixels) {
        currentTarget = target;
        startDelayTime = Time::unscaledTime();
        lastMousePos = pointer;
    }
    if (!Shown() && Time::unscaledTime() - startDelayTime > showDelay) ShowTooltip(currentTarget.get(), hitTargetPoint);
}

void TooltipManager::ShowTooltip(TooltipText* target, const Vector3& point) {
    GameObject* tooltip = tooltipObject.get();
    if (!tooltip || !target) return;
    tooltip->SetActive(true);
    // The scale is multiplied by MUI_data::scale below; without this reset the factor would build
    // up with each showing.
    tooltip->transform()->SetLocalScale({1, 1, 1});
    std::string text = Trl::Get(target->text);
    if (target->kbdShortcut != KbdShortcut::None)
        text += "\n" + Trl::GetFormat("tShortcutLabelFormat", KeyboardShortcuts::GetKeyName(target->kbdShortcut));
    float w = bkgPadWidth;
    float h = bkgPadHeight;
    if (TextMesh* mesh = tooltipText.get()) {
        mesh->SetText(text);
        const Vector3 size = mesh->bounds().extents * 2;
        w += size.x;
        h += size.y;
    }
    if (GameObject* bkg = tooltipBkg.get()) {
        bkg->transform()->SetLocalScale({w, h, 1});
        // Sent after the new scale is set, since a sliced background works out its caps from that
        // scale.
        bkg->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
    }
    const float s = MUI_data::scale;
    tooltip->transform()->SetLocalScale(tooltip->transform()->localScale() * s);
    const float halfW = w * s / 2;
    const float halfH = h * s / 2;
    // The position is the tooltip's centre, so these offsets put its upper left corner on the
    // point.
    float x = point.x + halfW;
    float y = point.y - halfH;
    if (GameObject* ul = upperLeftAnchor.get()) {
        const Vector3 a = ul->transform()->position();
        if (x - halfW < a.x) x = a.x + halfW;
        if (y + halfH > a.y) y = a.y - halfH;
    }
    // Applied second, so the lower right anchor wins when the tooltip is too large for both. With
    // x 10.5, halfW 1.5 and the anchor at 10, x becomes 8.5.
    if (GameObject* lr = lowerRightAnchor.get()) {
        const Vector3 a = lr->transform()->position();
        if (x + halfW > a.x) x = a.x - halfW;
        if (y - halfH < a.y) y = a.y + halfH;
    }
    tooltip->transform()->SetPosition({x, y, point.z - inFront});
}

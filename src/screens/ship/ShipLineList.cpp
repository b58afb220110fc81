/*
 * Builds, clears and marks the lines of a ship list. A list sizes its scroll area with SetScroll,
 * makes its lines from one template with MakeLine, and later gives them back to DestroyLines.
 * ShowOrderMarkers and TintBackground then work on the parts of a single line. Nothing is stored
 * here: the line list and the tint's time belong to the caller.
 */
#include "screens/ship/ShipLineList.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "state/Manifest.h"
#include "state/eAI.h"
#include "ui/MUI_data.h"

namespace {
constexpr float tintSeconds = 0.2f;
constexpr Color otherShipTint{0.84f, 0.82f, 0.78f, 1};
constexpr Color activeShipTint{1, 1, 1, 1};
// The orders in marker order.
constexpr eAI markerOrder[] = {eAI::stay, eAI::escape, eAI::attack, eAI::follow};
}  // namespace

namespace ShipLineList {

void SetScroll(GameObject* scroller, float size) {
    if (!scroller) return;
    scroller->SendMessage("SetSize", Vector2{0, size}, SendMessageOptions::DontRequireReceiver);
    // The offset is half the size, so size 6 gives offset 3. The reset is sent last, after both
    // new values.
    scroller->SendMessage("SetOffset", Vector2{0, size / 2}, SendMessageOptions::DontRequireReceiver);
    scroller->SendMessage("ResetScroll", {}, SendMessageOptions::DontRequireReceiver);
}

GameObject* MakeLine(GameObject& prefab, int i, float height, Transform* parent) {
    Transform* t = prefab.transform();
    const Vector3 at = t->position() - t->up() * (static_cast<float>(i) * height * MUI_data::scale);
    GameObject* copy = Object::Instantiate(prefab, at, t->rotation(), parent);
    // Named by place, so that a script can tap a line.
    copy->SetName(prefab.name() + std::to_string(i));
    // The template may be hidden when it is copied, so the copy is switched on explicitly.
    copy->SetActive(true);
    copy->transform()->SetLocalScale(t->localScale() * MUI_data::scale);
    return copy;
}

void DestroyLines(std::vector<Ref<GameObject>>& lines) {
    // A line already destroyed elsewhere leaves an empty reference, which is skipped.
    for (const Ref<GameObject>& l : lines)
        if (l) Object::Destroy(l.get());
    lines.clear();
}

void ShowOrderMarkers(const std::vector<Ref<GameObject>>& markers, const Manifest& m, size_t noCrew) {
    const bool crewed = m.HasSailCrew();
    // A list with fewer markers than orders is allowed. An order outside markerOrder, or a ship
    // short of crew, leaves all four hidden.
    for (size_t i = 0; i < std::size(markerOrder) && i < markers.size(); ++i)
        if (GameObject* g = markers[i].get()) g->SetActive(crewed && m.aiType == markerOrder[i]);
    if (noCrew < markers.size())
        if (GameObject* g = markers[noCrew].get()) g->SetActive(!crewed);
}

void TintBackground(Renderer* bkg, bool activeShip, int& time) {
    const float now = Time::time();
    if (now <= static_cast<float>(time)) return;
    time = static_cast<int>(now + tintSeconds);
    if (bkg)
        if (auto mat = bkg->material()) mat->SetColor(activeShip ? activeShipTint : otherShipTint);
}

}  // namespace ShipLineList

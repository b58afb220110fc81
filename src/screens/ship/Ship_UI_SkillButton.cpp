/*
 * Shows one skill on a button and hands it to the Ship_UI_Skills window above when clicked. On
 * enabling, the name and the material are set from the player's learnt skills and free skill
 * points. Click works the material out afresh, so the description opens with a look that matches
 * the state at that moment.
 */
#include "screens/ship/Ship_UI_SkillButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Materials.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "screens/ship/Ship_UI_Skills.h"
#include "state/Player.h"

void Ship_UI_SkillButton::Describe(TypeBuilder<Ship_UI_SkillButton>& type) {
    type.Field("id", &Ship_UI_SkillButton::id)
        .Field("previous", &Ship_UI_SkillButton::previous)
        .Field("price", &Ship_UI_SkillButton::price)
        .Field("materialReady", &Ship_UI_SkillButton::materialReady)
        .Field("materialOK", &Ship_UI_SkillButton::materialOK)
        .Field("materialDisabled", &Ship_UI_SkillButton::materialDisabled)
        .Message("Click", &Ship_UI_SkillButton::Click);
}
REGISTER_COMPONENT(Ship_UI_SkillButton, Component)

std::shared_ptr<Material> Ship_UI_SkillButton::CurrentMaterial() const {
    // The learnt test comes first, so a learnt skill keeps materialOK however many points are
    // left.
    if (Ship_UI_Skills::Learnt(id)) return materialOK;
    if (Ship_UI_Skills::Learnt(previous) && Player::GetSkillPoints() > 0) return materialReady;
    return materialDisabled;
}

void Ship_UI_SkillButton::OnEnable() {
    if (!title)
        if (Transform* t = transform()->Find("Text")) title = t->gameObject()->GetComponent<TextMesh>();
    if (title) {
        title->SetAnchor(TextAnchor::MiddleCenter);
        title->SetAlignment(TextAlignment::Center);
        title->SetText(Ship_UI_Skills::SkillName(id));
    }
    if (auto* r = GetComponent<Renderer>())
        if (std::shared_ptr<Material> look = CurrentMaterial()) r->SetSharedMaterial(look);
}

void Ship_UI_SkillButton::Click() {
    // The window ignores its price argument, so 0 is passed instead of the price field.
    if (auto* skills = gameObject()->GetComponentInParent<Ship_UI_Skills>())
        skills->OpenDescripion(id, previous, 0, CurrentMaterial());
}

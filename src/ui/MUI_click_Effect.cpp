/*
 * Changes a widget's look in pairs of calls: Down saves scale, position and material before
 * altering them and Up puts them back, while Disable and Enable do the same for the disabled
 * material. Both pairs share orgMaterial, so a press has to end before the widget is disabled. The
 * flags down and disabled drop calls that come twice or out of turn.
 */
#include "ui/MUI_click_Effect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/render/Materials.h"
#include "platform/render/Renderer.h"
#include "ui/BoolRef.h"
#include "ui/MUI_Sound.h"

void MUI_click_Effect::Describe(TypeBuilder<MUI_click_Effect>& type) {
    type.Field("offset", &MUI_click_Effect::offset)
        .Field("offset2", &MUI_click_Effect::offset2)
        .Field("scaleMul", &MUI_click_Effect::scaleMul)
        .Field("material", &MUI_click_Effect::material)
        .Field("materialDisabled", &MUI_click_Effect::materialDisabled)
        .Field("SoundNumDown", &MUI_click_Effect::SoundNumDown)
        .Field("SoundNumUp", &MUI_click_Effect::SoundNumUp)
        .Field("SoundNumClick", &MUI_click_Effect::SoundNumClick)
        .Message("Down", &MUI_click_Effect::Down)
        .Message("Up", &MUI_click_Effect::Up)
        .Message("Click", &MUI_click_Effect::Click)
        .Message("IsDown", &MUI_click_Effect::IsDown)
        .Message("Enable", &MUI_click_Effect::Enable)
        .Message("Disable", &MUI_click_Effect::Disable)
        .Message("SetEnabled", &MUI_click_Effect::SetEnabled)
        .Message("SetDisabled", &MUI_click_Effect::SetDisabled);
}
REGISTER_COMPONENT(MUI_click_Effect, Component)

void MUI_click_Effect::Down() {
    // Only offset2 moves a pressed widget.
    offset = Vector3::zero;
    // A repeated Down would save the shrunk scale and shifted position as the originals, and Up
    // would then restore those.
    if (disabled || down) return;
    down = true;
    Transform* t = transform();
    orgScale = t->localScale();
    // Multiplied axis by axis: a scale of (2, 2, 1) with the default scaleMul becomes (1.9, 1.9,
    // 1).
    t->SetLocalScale(Vector3::Scale(orgScale, scaleMul));
    orgPos = t->localPosition();
    t->SetLocalPosition(orgPos + offset + offset2);
    // Without a pressed material nothing is saved or swapped; Up tests the same condition.
    if (Renderer* r = GetComponent<Renderer>(); r && material) {
        orgMaterial = r->sharedMaterial();
        r->SetSharedMaterial(material);
    }
    if (SoundNumDown >= 0) MUI_Sound::Play(SoundNumDown);
}

void MUI_click_Effect::Up() {
    if (disabled || !down) return;
    down = false;
    Transform* t = transform();
    t->SetLocalScale(orgScale);
    t->SetLocalPosition(orgPos);
    if (Renderer* r = GetComponent<Renderer>(); r && material) r->SetSharedMaterial(orgMaterial);
    if (SoundNumUp >= 0) MUI_Sound::Play(SoundNumUp);
}

void MUI_click_Effect::Click() {
    if (SoundNumClick >= 0) MUI_Sound::Play(SoundNumClick);
}

// The answer goes back through the sender's BoolRef.
void MUI_click_Effect::IsDown(BoolRef& ref) { ref.val = down; }

void MUI_click_Effect::Disable() {
    if (disabled) return;
    // Must come before the flag is set, because Up returns at once on a disabled widget. It also
    // restores the normal material, which is then the one saved below.
    Up();
    disabled = true;
    if (Renderer* r = GetComponent<Renderer>(); r && materialDisabled) {
        orgMaterial = r->sharedMaterial();
        r->SetSharedMaterial(materialDisabled);
    }
    SwitchColliders(false);
}

void MUI_click_Effect::Enable() {
    if (!disabled) return;
    disabled = false;
    if (Renderer* r = GetComponent<Renderer>(); r && materialDisabled) r->SetSharedMaterial(orgMaterial);
    SwitchColliders(true);
}

void MUI_click_Effect::SwitchColliders(bool on) {
    // Enable turns on every collider of this object, including one that was already off before
    // Disable.
    for (Collider* c : GetComponents<Collider>()) c->SetEnabled(on);
}

// A widget hidden while pressed only forgets the press; its look stays as it was.
void MUI_click_Effect::OnDisable() { down = false; }

/*
 * Sends "Click" to one back button per key press, the one with the lowest world z, whichever
 * instance sees the key first. The instances agree through the shared handledBackTime.
 */
#include "ui/MUI_backButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "ui/MUI_Input.h"
#include "ui/MUI_Sound.h"

void MUI_backButton::Describe(TypeBuilder<MUI_backButton>& type) {
    type.Field("soundNum", &MUI_backButton::soundNum);
}
REGISTER_COMPONENT(MUI_backButton, Component)

namespace {
// Buttons at or beyond this depth are parked off screen.
constexpr float farZ = 10000;
}  // namespace

void MUI_backButton::Update() {
    if (MUI_Input::backKeyCode == KeyCode::None || !Input::GetKeyDown(MUI_Input::backKeyCode)) return;
    const float now = Time::realtimeSinceStartup();
    if (handledBackTime == now) return;  // another back button has handled this press
    // Marked before the search, so the press counts as handled even if no button qualifies.
    handledBackTime = now;
    MUI_backButton* chosen = nullptr;
    float best = farZ;
    for (MUI_backButton* b : GameObject::FindObjectsOfType<MUI_backButton>()) {
        const float z = b->transform()->position().z;
        // Strictly less: 5 beats 20, the first found of equal depths stays, and 10000 itself is
        // not chosen.
        if (z < best) {
            best = z;
            chosen = b;
        }
    }
    if (!chosen) return;
    if (soundNum >= 0) MUI_Sound::Play(soundNum);
    chosen->gameObject()->SendMessage("Click");
}

REGISTER_TEST_RESET(MUI_backButton)

/*
 * Switches the time scale between 0 and 1 without counting pauses: one PauseOff resumes the game
 * after however many PauseOn calls.
 */
#include "screens/hud/Pause.h"

#include "multiplayer/MultiplayerGame.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "ui/MUI_Fade.h"

namespace {
bool InMatch() { return MultiplayerGame::instance != nullptr; }
}  // namespace

void Pause::Describe(TypeBuilder<Pause>& type) {
    type.Message("PauseOn", &Pause::PauseOn).Message("PauseOff", &Pause::PauseOff);
}
REGISTER_COMPONENT(Pause, Component)

void Pause::PauseOn() {
    if (!InMatch() && !MUI_Fade::IsFading()) Time::SetTimeScale(0);
}

void Pause::PauseOff() {
    if (!InMatch()) Time::SetTimeScale(1);
}

// A window destroyed while open would otherwise leave the time scale at 0.
void Pause::OnDestroy() { PauseOff(); }

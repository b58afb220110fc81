/*
 * Polls every two seconds, after a short start delay, and declares defeat once the player has no
 * ships.
 */
#include "quests/Mission_MapDefeat.h"

#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "screens/Message.h"
#include "screens/Mission_UI.h"
#include "ships/ShipControl.h"
#include "ui/game/IngameUI.h"

namespace {
constexpr int startFrames = 51;
constexpr float startDelaySec = 0.1f;
constexpr float watchEverySec = 2;
}  // namespace

REGISTER_COMPONENT(Mission_MapDefeat, Component)

void Mission_MapDefeat::Start() { StartCoroutine(Watch()); }

Routine Mission_MapDefeat::Watch() {
    for (int i = 0; i < startFrames; ++i) co_await NextFrame{};
    co_await WaitForSeconds{startDelaySec};
    for (;;) {
        co_await WaitForSeconds{watchEverySec};
        // Having no ships counts only while the ingame UI is visible. The routine ends after the
        // call, so the defeat is declared once.
        if (IngameUI::IsVisible() && !ShipControl::HasShips()) {
            Message::Hide();
            Mission_UI::Defeat();
            co_return;
        }
    }
}

/*
 * Decides how a plain ship fight ends. Starting the mission logs it and launches a once-a-second
 * coroutine that compares the player's remaining records with the hostile ships left, then shows
 * the outcome, logs it and finishes.
 */
#include "quests/Mission_ship.h"

#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "screens/Mission_UI.h"
#include "ships/ShipsManager.h"
#include "shop/GameAnalytics.h"
#include "state/Player.h"
#include "state/eParty.h"
#include "ui/game/IngameUI.h"

namespace {
constexpr float watchEverySec = 1;
constexpr const char* missionName = "ship";
}  // namespace

REGISTER_COMPONENT(Mission_ship, Component)

void Mission_ship::Start() {
    GameAnalytics::LogMissionStarted(missionName);
    StartCoroutine(Watch());
}

Routine Mission_ship::Watch() {
    for (;;) {
        // The wait comes before the first test, so no outcome can fall in the mission's first
        // second.
        co_await WaitForSeconds{watchEverySec};
        // While the in-game interface is hidden the fight stays undecided; the next tick looks
        // again.
        if (!IngameUI::IsVisible()) continue;
        // Losing the last ship loses the fight even when no enemy is left.
        if (Player::GetNumberOfManifestsInThisArea() <= 0) {
            Mission_UI::Defeat();
            GameAnalytics::LogMissionDefeat(missionName);
            co_return;
        }
        if (!ShipsManager::IsEnemyShip(playerParty)) {
            Mission_UI::Victory();
            GameAnalytics::LogMissionVictory(missionName);
            co_return;
        }
    }
}

/*
 * Watches the town nearest the player and settles who holds it. Watch finds the town and its fort
 * once, then starts one of two routines depending on whether the player owns the town. Each
 * routine announces the situation where the options allow it, then polls its own Proceed method
 * until that returns true. An own town that is not under siege ends its routine at once. The
 * location, fort and hadFort fields carry the state between these steps, so Watch fills them
 * before either routine starts.
 */
#include "quests/Mission_AttackTown.h"

#include <string>

#include "frame/Trl.h"
#include "looks/Flag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/ToInt.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "ships/ShipsManager.h"
#include "ships/Ship.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/Upgrade.h"
#include "state/eCaptain.h"
#include "state/eParty.h"
#include "state/eUpgrade.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "ui/game/IngameUI.h"
#include "world/Building.h"
#include "world/Fleet.h"
#include "world/Fort.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

constexpr int startFrames = 50;
constexpr float startDelaySec = 1;
constexpr float retrySec = 1;
// Between two attempts to take the town or to call the defence done.
constexpr float attemptEverySec = 2.35f;
constexpr float townRangeMiles = 25;

// The boatswain's news, with a log line that runs through the executable wait for.
void Say(const char* key) {
    Log::Info(std::string("Mission_AttackTown: ") + key);
    Mission_UI::MessageBox(key, eCaptain::Bosun);
}

bool AnyShipWithMortar() {
    // The list itself can be absent, and a ship in it can be null or lack a manifest or upgrades,
    // so each link is tested before the next one is followed.
    const auto ships = Player::GetSpawnedShips();
    if (!ships) return false;
    for (Ship* s : *ships)
        if (s && s->manifest && s->manifest->upgrade && s->manifest->upgrade->Has(ToInt(eUpgrade::mortar1)))
            return true;
    return false;
}

// The fort of the town's fort building at its current level; none for a town without one.
Fort* TownFort() {
    GameObject* building = Building::GetCurrentLevelBuildingObject(eBuilding::Fort);
    if (!building) return nullptr;
    if (Fort* f = building->GetComponentInChildren<Fort>()) return f;
    // The town's fort stands beside the town rather than inside the building's model.
    return Fort::instance.get();
}

}  // namespace

REGISTER_COMPONENT(Mission_AttackTown, Component)

void Mission_AttackTown::Start() { StartCoroutine(Watch()); }

Routine Mission_AttackTown::Watch() {
    for (int i = 0; i < startFrames; ++i) co_await NextFrame{};
    co_await WaitForSeconds{startDelaySec};
    Location* town = nullptr;
    // Repeats until a town lies within range, so the code below can rely on town being set.
    while (!(town = Map::FindNearestLocationToPlayerPositionPossibleToUncover(townRangeMiles)))
        co_await WaitForSeconds{retrySec};
    location = town;
    fort = TownFort();
    // Kept apart from fort, which ProceedAttackTown sets to null once the destruction has been
    // handled.
    hadFort = fort != nullptr;
    if (town->party != playerParty)
        StartCoroutine(WatchEnemyTown());
    else
        StartCoroutine(WatchOwnTown());
}

Routine Mission_AttackTown::WatchEnemyTown() {
    while (!IngameUI::IsVisible()) co_await WaitForSeconds{retrySec};
    Location* town = location.get();
    if (!town) co_return;
    if (!QuestsManager::IsTownInfoDisabled() && !town->IsSideQuestsBase() &&
        !SideQuestsManager::IsPlayerNowInCurrentMissionOrQuestTarget()) {
        if (!fort)
            Say("tEnemyTownReadyToBeAttackedNoFort");
        else
            Say(AnyShipWithMortar() ? "tEnemyTownReadyToBeAttacked" : "tEnemyTownNotReadyToBeAttacked");
    }
    // The wait comes first, so the first attempt follows the announcement by at least 2.35
    // seconds. At a side quest base every attempt is refused, and the loop goes on for as long as
    // the routine lives.
    do {
        co_await WaitForSeconds{attemptEverySec};
    } while (!ProceedAttackTown());
}

Routine Mission_AttackTown::WatchOwnTown() {
    Location* town = location.get();
    // ProceedDefenceTown takes the absence of enemy ships as a successful defence. Without this
    // test a town that nobody besieged would be announced as defended.
    if (!town || !Fleet::GetFleetInTown(town->area) || !ShipsManager::IsEnemyShip(playerParty)) co_return;
    while (!IngameUI::IsVisible()) co_await WaitForSeconds{retrySec};
    if (!QuestsManager::IsTownInfoDisabled() && ShipsManager::IsEnemyNotQuestShip(playerParty))
        Say("tOurTownIsUnderAttack");
    do {
        co_await WaitForSeconds{attemptEverySec};
    } while (!ProceedDefenceTown());
}

bool Mission_AttackTown::ProceedAttackTown() {
    Location* town = location.get();
    if (!town || town->IsSideQuestsBase()) return false;
    if (!IngameUI::IsVisible()) return false;
    const bool infoDisabled = QuestsManager::IsTownInfoDisabled();
    // The destroyed fort uses up an attempt of its own: the town can fall on the next one at the
    // earliest, 2.35 seconds later. Setting fort to null keeps the message from repeating and
    // opens the way past the guard test below.
    if (hadFort && fort && !fort->exist) {
        if (!infoDisabled) Say("tEnemyFortDestroyed");
        fort = nullptr;
        return false;
    }
    // A fort that was destroyed with its whole scene object is forgotten the same way.
    if (fort || ShipsManager::IsPartyShip(town->party, true)) return false;
    // Only the messages depend on this option; with town info disabled the capture below still
    // takes place, silently.
    if (!infoDisabled) {
        if (MUI_data::Get(eCheck::disableFortLvl6Protection) || MUI_data::Get(eCheck::disableAllTownsProtection)) {
            Say("tEnemyTownCaptured");
        } else if (Mission_UI* ui = Mission_UI::Instance(); ui && ui->windowQuest) {
            const std::string townOf = Trl::Get("tParty_TownOf_" + Party::EnumName(town->originalParty));
            Log::Info("Mission_AttackTown: tQD_Town_Conquered_Start");
            ui->windowQuest->ShowText(Trl::GetFormat("tQD_Town_Conquered_Start", townOf), false, true, {});
        }
    }
    // Reached only with no fort left and no ship of the town's party found. Returning true then
    // ends the loop in WatchEnemyTown, so that routine adds the town once.
    Player::AddTown(town->area);
    Flag::updateFlags = true;
    SideQuestsManager::OnTownCaptured(town->area);
    return true;
}

bool Mission_AttackTown::ProceedDefenceTown() {
    if (!IngameUI::IsVisible() || ShipsManager::IsEnemyShip(playerParty)) return false;
    Say("tOurTownWasDefended");
    return true;
}

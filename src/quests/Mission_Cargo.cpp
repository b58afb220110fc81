/*
 * Runs two routines side by side for the cargo mission. Watch looks once a second at the player's
 * ships and at nearby white-flag ships, and moves progress from notMet through met to rewarded,
 * never back. Pirate waits a time drawn by level and then tries once to add a hostile ship. The
 * two share no state, so the pirate may come before, during or after the meeting.
 */
#include "quests/Mission_Cargo.h"

#include <memory>
#include <string>

#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "frame/eSoundFX.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Random.h"
#include "quests/Mission.h"
#include "quests/Mission_Smuggler.h"
#include "screens/Message.h"
#include "screens/Mission_UI.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "shop/GameAnalytics.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eAI.h"
#include "state/eManifest.h"
#include "ui/game/IngameUI.h"

namespace {

constexpr float startDelaySec = 1;
constexpr float watchEverySec = 1;
// Meeting the cargo ship, and leaving it (and every other white-flag ship) behind.
constexpr float metDistance = 100;
constexpr float leftDistance = 10000;
constexpr int rewardExperience = 5;
constexpr float rewardMessageSec = 5;
// The pirate comes this far from the active ship, on water this wide.
constexpr float pirateDistance = 800;
constexpr float pirateClearance = 60;
constexpr const char* missionName = "Cargo";

// Whole seconds before the pirate, by level: [min, max] inclusive.
struct PirateDelay {
    int level, minSec, maxSec;
};
// Rows must stay in ascending order of level: PirateDelaySeconds keeps the last row the level
// reaches and takes the first row as the lowest level that gets a pirate.
constexpr PirateDelay pirateDelays[] = {{2, 150, 299}, {3, 75, 239}, {4, 15, 149}};

}  // namespace

REGISTER_COMPONENT(Mission_Cargo, Component)

void Mission_Cargo::Start() { StartCoroutine(Watch()); }

// Level 1 gives -1, level 3 draws 75 to 239 seconds, and level 9 uses the last row, 15 to 149. The
// + 1 is there because the integer Range leaves out its upper bound.
int Mission_Cargo::PirateDelaySeconds(int level) {
    if (level < pirateDelays[0].level) return -1;
    const PirateDelay* d = &pirateDelays[0];
    for (const PirateDelay& row : pirateDelays)
        if (level >= row.level) d = &row;
    return Random::Range(d->minSec, d->maxSec + 1);
}

Routine Mission_Cargo::Watch() {
    co_await WaitForSeconds{startDelaySec};
    Message::Show(Trl::Get("tMsgFindCargo"));
    // Started as a routine of its own so that its long wait does not hold up the watch below.
    StartCoroutine(Pirate());
    Mission_UI::EnableMap();
    for (;;) {
        co_await WaitForSeconds{watchEverySec};
        Ship* ship = ShipControl::GetShip();
        // Tested before the visibility check, so a meeting counts even while the ingame UI is
        // hidden. The notMet condition makes the warning sound only once.
        if (progress == Progress::notMet && ship && ShipsManager::GetWhiteFlagShipInDist(ship, metDistance)) {
            progress = Progress::met;
            Message::Show(Trl::Get("tMsgBewareOfTraps"));
            SoundManager::Play(eSoundFX::barrels_warning);
        }
        if (!IngameUI::IsVisible()) continue;
        // Comes before the reward, so a player with nothing left in the area is defeated and not
        // paid in the same pass. It still applies after the reward, because the loop goes on.
        if (Player::GetNumberOfManifestsInThisArea() <= 0) {
            Mission_UI::Defeat();
            GameAnalytics::LogMissionDefeat(missionName);
            co_return;
        }
        // Without an active ship nothing was left behind: the reward waits for one.
        if (progress == Progress::met && ship && !ShipsManager::GetWhiteFlagShipInDist(ship, leftDistance)) {
            Message::Show(Trl::Get("tMsgSailHome") + "\n" + Trl::Get("tExperience") + " +" +
                              std::to_string(rewardExperience),
                          rewardMessageSec);
            Player::AddExperience(rewardExperience);
            // Leaving met is what keeps the experience from being paid again a second later.
            progress = Progress::rewarded;
            GameAnalytics::LogMissionVictory(missionName);
        }
    }
}

Routine Mission_Cargo::Pirate() {
    const int delay = PirateDelaySeconds(Player::GetLevel());
    if (delay < 0) co_return;
    co_await WaitForSeconds{static_cast<float>(delay)};
    while (!IngameUI::IsVisible()) co_await NextFrame{};
    // A failed spawn is not retried, and the player is then told nothing.
    if (SpawnPirate()) Mission_UI::MessageBox("tPirateShipApproaching", false, {});
}

bool Mission_Cargo::SpawnPirate() {
    Ship* active = ShipControl::GetShip();
    if (!active) return false;
    const Vector3 from = active->transform()->position();
    const Vector3 at = Mission_Smuggler::GetFreeRandomPointAround(from, pirateDistance, pirateClearance);
    // The search hands back its own starting point when it finds no free water, so equality here
    // means failure.
    if (at == from) return false;
    const int party = Party::GetRandomPirateParty();
    auto record = std::make_shared<Manifest>();
    record->Init(eManifest::ship, ShipData::GetMilitaryShip(Player::maxShipClass), party);
    Ship* pirate = record->SpawnShip(at.x, 0, at.z, 0);
    if (!pirate) return false;  // logged by the record
    pirate->SetParty(party);
    pirate->gameObject()->SendMessage("SetBehaviour", ToInt(eAI::attackWeaker),
                                      SendMessageOptions::DontRequireReceiver);
    pirate->SetColor(Mission::GetMilitaryColor(party));
    return true;
}

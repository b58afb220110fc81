/*
 * Decides when the next military fleet sets out and which of the player's towns it heads for.
 * Start launches a routine that waits some frames and then runs ProcessGenerateFleet once. That
 * method keeps its state in nextFleetGenerateDay, where 0 or less means that no day is set, and
 * the same number is all that is saved. The target is drawn from the towns that pass the filters
 * of GetTownsPossibleToAttackByFleet.
 */
#include "world/FleetManager.h"

#include <array>

#include "frame/GameConfig.h"
#include "platform/core/Routine.h"
#include "platform/core/TestResets.h"
#include "platform/core/ToInt.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Random.h"
#include "platform/text/DateTime.h"
#include "platform/text/Invariant.h"
#include "quests/QuestsManager.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/eParty.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "world/Fleet.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/eBuilding.h"

REGISTER_COMPONENT(FleetManager, Component)

namespace {

int ConfigOr(const char* key, int fallback) {
    return GameConfig::HaveConfigValue(key) ? GameConfig::GetConfigValueAsInt(key) : fallback;
}

// The schedule's draws are seeded from the wall clock, so they differ between runs.
void SeedFromWallClock() {
    const DateTime now = DateTime::Now();
    // The seed is the time within the hour in milliseconds: 34 minutes, 56 seconds and 789
    // milliseconds give 2096789.
    Random::InitState(now.millisecond() + now.second() * 1000 + now.minute() * 60000);
}

bool IsSideQuestsBase(int area) {
    const Location* l = Map::GetLocation(area);
    return l != nullptr && l->IsSideQuestsBase();
}

}  // namespace

std::vector<int> FleetManager::GetTownsPossibleToAttackByFleet(bool skipDelayAndFleet) {
    std::vector<int> out;
    if (!Player::towns) return out;
    const int delay = ConfigOr("FleetDelayAfterConquer", 8);
    // lostAll[p]: party p holds no town that the player does not hold.
    std::array<bool, partyCount> lostAll;
    // Starts from lost for every party; one town of its own that the player does not hold clears
    // the entry.
    lostAll.fill(true);
    if (Map::locations) {
        for (const auto& l : *Map::locations) {
            if (!l || !l->IsTown() || l->originalParty == cannibalParty ||
                l->originalParty == smugglersParty || l->IsSideQuestsBase() || l->party == playerParty)
                continue;
            if (l->originalParty >= 0 && l->originalParty < static_cast<int>(lostAll.size()))
                lostAll[static_cast<size_t>(l->originalParty)] = false;
        }
    }
    const auto& towns = *Player::towns;
    for (size_t i = 0; i < towns.size(); ++i) {
        const int t = towns[i];
        if (!skipDelayAndFleet) {
            const bool hasDay = Player::townsConquerDay && i < Player::townsConquerDay->size();
            // With a delay of 8, a town taken on day 10 is open to attack from day 18. Days are
            // matched to towns by index, so the two lists must keep the same order, and a town
            // without a day is passed over.
            if (!hasDay || Player::day < (*Player::townsConquerDay)[i] + delay || Fleet::GetFleetHeadingTo(t) != nullptr)
                continue;
        }
        if (QuestsManager::IsFleetDestinationDisabled(t, true)) continue;
        if (!MUI_data::Get(eCheck::disableFortLvl6Protection)) {
            const auto fort = Player::GetBuildingManifestInBase(ToInt(eBuilding::Fort), t);
            // A fort of level 6 or higher keeps its town off the list.
            if (fort && fort->b_level > 5) continue;
        }
        if (!MUI_data::Get(eCheck::disableAllTownsProtection)) {
            const Location* l = Map::GetLocation(t);
            if (l != nullptr && l->originalParty >= 0 && l->originalParty < static_cast<int>(lostAll.size()) &&
                lostAll[static_cast<size_t>(l->originalParty)])
                continue;
        }
        out.push_back(t);
    }
    return out;
}

std::string FleetManager::SaveToString() { return Invariant::ToString(nextFleetGenerateDay); }

// Text that cannot be read sets the day to 0, so a new one is drawn later. Empty text does the
// same but counts as a good read.
bool FleetManager::LoadFromString(const std::string& s) {
    int32_t day = 0;
    const bool read = Invariant::TryParseInt(s, day);
    nextFleetGenerateDay = read ? day : 0;
    return read || s.empty();
}

void FleetManager::ProcessGenerateFleet() {
    if (Fleet::GetMilitaryCount() > 0) return;  // one military fleet at a time
    const std::vector<int> towns = GetTownsPossibleToAttackByFleet(false);
    // A negative day waits until some town can be attacked, while 0 gets a day drawn even with no
    // target.
    if (nextFleetGenerateDay < 0 && towns.empty()) return;
    if (nextFleetGenerateDay <= 0) {
        const int min = ConfigOr("FleetGenerateMinDays", 8);
        const int max = ConfigOr("FleetGenerateMaxDays", 17);
        SeedFromWallClock();
        // The + 1 makes the maximum reachable: on day 20 the defaults give a day from 28 to 37.
        nextFleetGenerateDay = Player::day + Random::Range(min, max + 1);
    }
    if (Player::day < nextFleetGenerateDay) return;
    // Not while the player is at or comes from a giver's base: the due day stays.
    if (IsSideQuestsBase(Player::area) || IsSideQuestsBase(Player::prevArea)) return;
    // Cleared before the test for targets, so a due day without any is used up and the next call
    // draws a new one.
    nextFleetGenerateDay = 0;
    if (towns.empty()) return;
    SeedFromWallClock();
    const int target = towns[static_cast<size_t>(Random::Range(0, static_cast<int>(towns.size())))];
    Fleet::CreateMilitaryFleetHeadingTo(target);
}

void FleetManager::Start() { StartCoroutine(StartRoutine()); }

Routine FleetManager::StartRoutine() {
    // This routine makes a single check after the wait and does not repeat it.
    for (int i = 0; i < 27; ++i) co_await NextFrame{};
    ProcessGenerateFleet();
}

REGISTER_TEST_RESET(FleetManager)

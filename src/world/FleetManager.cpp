#include "world/FleetManager.h"

#include <array>

#include "frame/GameConfig.h"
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

std::vector<int> FleetManager::GetTownsPossibleToAttackByFleet(bool skipDelayAndFleet) {
    std::vector<int> out;
    if (!Player::towns) return out;
    const int delay = GameConfig::HaveConfigValue("FleetDelayAfterConquer")
                          ? GameConfig::GetConfigValueAsInt("FleetDelayAfterConquer")
                          : 8;
    // lostAll[p]: party p holds no town that the player does not hold.
    std::array<bool, static_cast<size_t>(eParty::num)> lostAll;
    lostAll.fill(true);
    if (Map::locations) {
        for (const auto& l : *Map::locations) {
            if (!l || !l->IsTown() || l->originalParty == static_cast<int>(eParty::cannibal) ||
                l->originalParty == static_cast<int>(eParty::smugglers) || l->IsSideQuestsBase() || l->party == 0)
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
            if (!hasDay || Player::day < (*Player::townsConquerDay)[i] + delay || Fleet::GetFleetHeadingTo(t) != nullptr)
                continue;
        }
        if (QuestsManager::IsFleetDestinationDisabled(t, true)) continue;
        if (!MUI_data::Get(eCheck::disableFortLvl6Protection)) {
            const auto fort = Player::GetBuildingManifestInBase(static_cast<int>(eBuilding::Fort), t);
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

void FleetManager::LoadFromString(const std::string& s) {
    int32_t day = 0;
    if (!Invariant::TryParseInt(s, day)) day = 0;
    nextFleetGenerateDay = day;
}

// Player's progress and possessions: the purse, experience with the level curve and skill
// points, known locations, conquered towns, premium and treasure maps, hostile towns, the
// world-map marker of a location, and the list of ship and building records with their
// captains.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "looks/Flag.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/ToInt.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "quests/Mission_Smuggler.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "ships/Ship.h"
#include "state/Captains.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Special.h"
#include "state/Player.h"
#include "state/eManifest.h"
#include "state/eParticleSelection.h"
#include "state/ePremiumMap.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

using IntList = std::optional<std::vector<int32_t>>;

bool Contains(const IntList& list, int v) {
    return list && std::find(list->begin(), list->end(), v) != list->end();
}

int IndexOf(const IntList& list, int v) {
    if (!list) return -1;
    auto it = std::find(list->begin(), list->end(), v);
    return it == list->end() ? -1 : static_cast<int>(it - list->begin());
}

void Append(IntList& list, int v) {
    if (!list) list.emplace();
    list->push_back(v);
}

// Removes entry i by moving the last entry into its place; a list that becomes empty
// becomes none, as no empty list is ever kept.
void RemoveAtSwapLast(IntList& list, int i) {
    if (!list || i < 0 || i >= static_cast<int>(list->size())) return;
    (*list)[static_cast<size_t>(i)] = list->back();
    list->pop_back();
    if (list->empty()) list.reset();
}

int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

constexpr int lastPremiumMap = ToInt(ePremiumMap::Cuba);

}  // namespace

// ---- Purse ----

void Player::SetGold(int val) { progress.gold = val; }

void Player::AddGold(int val) {
    // Formed wide so that a huge reward cannot wrap the purse to a negative value.
    progress.gold = std::max(0, Saturate(static_cast<int64_t>(gold) + val));
}

// ---- Experience, level and skill points ----

void Player::AddExperience(int i) {
    progress.experience = Saturate(static_cast<int64_t>(experience) + i);
    // Equality does not level up: level l + 1 begins above 40 (l + 1)^2.
    while (static_cast<int64_t>(experience) > 40 * static_cast<int64_t>(level + 1) * (level + 1)) {
        // Leaving level 1 gives one extra point.
        if (level == 1) AddSkillPoint();
        SetLevel(level + 1);
        AddSkillPoint();
    }
    RaiseChangesCounter();
}

void Player::SetLevel(int l) {
    progress.level = l;
    RaiseChangesCounter();
}

int Player::ExpPerLevel(int l) { return Saturate(40 * static_cast<int64_t>(l) * l); }

float Player::ExpProgress() {
    // Decision: a level below 1 (never set by the game) is measured as level 1.
    if (level <= 1) return static_cast<float>(experience) / 160.0f;
    const float l = static_cast<float>(level);
    return (static_cast<float>(experience) - 40.0f * l * l) / (40.0f * (2.0f * l + 1.0f));
}

void Player::AddSkillPoints(int i) {
    progress.skillPoints = Saturate(static_cast<int64_t>(skillPoints) + i);
    RaiseChangesCounter();
}

void Player::AddSkillPoint() { AddSkillPoints(1); }

int Player::CalcExperienceFromMultiplayerDamage(int damage) { return damage; }

// ---- Locations and towns ----

void Player::UncoverLocation(int a) {
    if (!IsLocationKnown(a)) {
        // A location hidden by the quests may be shown once the player knows it.
        if (QuestsManager::instance) QuestsManager::UnlockHiddenLocation(a);
        Append(conquest.knownLocations, a);
    }
    RaiseChangesCounter();
}

bool Player::IsLocationKnown(int a) { return Contains(knownLocations, a); }

bool Player::IsLocationKnown(const Location* l) { return l != nullptr && IsLocationKnown(l->area); }

int Player::TownsFound() { return knownLocations ? static_cast<int>(knownLocations->size()) : 0; }

void Player::AddTown(int t) {
    if (IsTownConquered(t)) return;
    // The two lists run in step: entry i of the days is the conquest day of town i.
    Append(conquest.towns, t);
    Append(conquest.townsConquerDay, clock.day);
    if (Location* l = Map::GetLocation(t)) l->party = 0;
    Flag::updateFlags = true;
    RaiseChangesCounter();
}

void Player::RemoveTown(int t) {
    if (!towns || towns->empty()) return;
    // The town's location gets its party back even when t is not among the towns.
    if (Location* l = Map::GetLocation(t)) l->RestoreOriginalParty();
    Flag::updateFlags = true;
    if (towns->size() == 1) {
        if ((*towns)[0] == t) {
            conquest.towns.reset();
            conquest.townsConquerDay.reset();
        }
        return;
    }
    int i = IndexOf(towns, t);
    if (i < 0) return;
    RemoveAtSwapLast(conquest.towns, i);
    RemoveAtSwapLast(conquest.townsConquerDay, i);
}

bool Player::IsTownConquered(int t) { return Contains(towns, t); }

int Player::GetRandomConqueredTown() {
    if (!towns || towns->empty()) return -1;
    return (*towns)[static_cast<size_t>(Random::Range(0, static_cast<int>(towns->size())))];
}

void Player::SetTownAggressive(int t, bool aggressive) {
    if (aggressive) conquest.aggressiveTowns[t] = true;
    else conquest.aggressiveTowns.erase(t);
}

bool Player::IsTownAggressive(int t) { return aggressiveTowns.count(t) != 0; }

// ---- Maps ----

bool Player::HasPremiumMap(int m) {
    if (m == 0 || m > lastPremiumMap) return true;
    return Contains(premiumMap, m);
}

void Player::AddPremiumMap(int m) {
    // Decision: "owned" is HasPremiumMap, so 0 and values above the last map are never
    // stored; storing 0 would uncover every town that belongs to no premium map.
    if (HasPremiumMap(m)) return;
    Append(possessions.premiumMap, m);
    UncoverAllTownsFromPremiumMap(m);
    RaiseChangesCounter();
}

void Player::UncoverAllTownsFromPremiumMap(int m) {
    if (!Map::locations) return;
    for (const Ref<Location>& ref : *Map::locations) {
        Location* l = ref.get();
        if (l && l->IsTown() && l->premiumMap == m) UncoverLocation(l->area);
    }
}

bool Player::AreAllTownsFromPremiumMapUncovered(int m) {
    if (!Map::locations) return true;
    for (const Ref<Location>& ref : *Map::locations) {
        Location* l = ref.get();
        if (l && l->IsTown() && l->premiumMap == m && !IsLocationKnown(l->area)) return false;
    }
    return true;
}

void Player::AddTreasureMap(int a) {
    Append(possessions.treasureMap, a);
    RaiseChangesCounter();
}

void Player::RemoveTreasureMap(int a) {
    // Decision: without a list the removal does nothing at all (the counter included).
    if (!treasureMap || treasureMap->empty()) return;
    if (treasureMap->size() == 1) {
        if ((*possessions.treasureMap)[0] == a) possessions.treasureMap.reset();
    } else {
        int i = IndexOf(treasureMap, a);
        if (i < 0) return;
        RemoveAtSwapLast(possessions.treasureMap, i);
    }
    RaiseChangesCounter();
}

bool Player::IsTreasureInArea(int a) { return Contains(treasureMap, a); }

int Player::ShowLocationParticles(int lArea) {
    // The first answer wins: the main quest line, then the side quests, then the
    // smugglers' meeting and treasure maps.
    const int quest = QuestsManager::GetLocationSelectionOnMap(lArea);
    if (quest != noParticleSelection) return quest;
    const int side = SideQuestsManager::GetLocationSelectionOnMap(lArea);
    if (side != noParticleSelection) return side;
    if ((Mission_Smuggler::HasMission() && lArea == Mission_Smuggler::area) || IsTreasureInArea(lArea))
        return ToInt(eParticleSelection::mission);
    return noParticleSelection;
}

// ---- Records ----

std::shared_ptr<Manifest> Player::AddShip(int typeId) {
    auto m = std::make_shared<Manifest>();
    m->Init(eManifest::ship, typeId, 0);
    if (m->hold) m->hold->Clear();
    AddManifest(m);
    return m;
}

void Player::AddManifest(const std::shared_ptr<Manifest>& ma) {
    if (!ma) {
        Log::Warning("Player.AddManifest: no record given");
        return;
    }
    if (!possessions.manifest) possessions.manifest.emplace();
    possessions.manifest->push_back(ma);
}

Special& Player::HeldSpecial() {
    if (!possessions.special) possessions.special = std::make_shared<Special>();
    return *possessions.special;
}

void Player::RemoveManifest(const std::shared_ptr<Manifest>& ma) {
    const int i = FindManifestIndex(ma.get());
    if (i < 0) return;
    if (ma->captains) MoveAllCaptainstoNearestShip(ma.get(), false);
    (*possessions.manifest)[static_cast<size_t>(i)] = possessions.manifest->back();
    possessions.manifest->pop_back();
    // No empty list is kept: none stands for no records.
    if (possessions.manifest->empty()) possessions.manifest.reset();
    if (MultiplayerGame::instance) {
        if (!match.manifestsRemovedInMultiplayer) match.manifestsRemovedInMultiplayer.emplace();
        match.manifestsRemovedInMultiplayer->push_back(ma);
    }
}

int Player::FindManifestIndex(const Manifest* ma) {
    if (!manifest || !ma) return -1;
    for (size_t i = 0; i < manifest->size(); ++i)
        if ((*manifest)[i].get() == ma) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<Manifest> Player::GetCaptainManifest(int id, bool onlyCreatedShip) {
    if (!manifest) return nullptr;
    for (const std::shared_ptr<Manifest>& m : *manifest) {
        if (!m || !m->captains || !m->captains->HasCaptain(id)) continue;
        if (onlyCreatedShip && !m->ship) continue;
        return m;
    }
    return nullptr;
}

void Player::MoveAllCaptainstoNearestShip(Manifest* mFrom, bool onlyExistingShip) {
    if (!mFrom || !mFrom->captains || !manifest) return;
    auto firstOther = [mFrom](auto&& accept) -> Manifest* {
        for (const std::shared_ptr<Manifest>& m : *manifest)
            if (m && m.get() != mFrom && accept(*m)) return m.get();
        return nullptr;
    };
    Manifest* to = firstOther([](const Manifest& m) { return static_cast<bool>(m.ship); });
    if (!to && onlyExistingShip) return;
    if (!to) to = firstOther([](const Manifest& m) { return m.IsShip(); });
    if (!to) return;
    if (!to->captains) to->captains = std::make_shared<Captains>();
    to->captains->AddCaptains(*mFrom->captains);
    mFrom->captains->ClearCaptains();
}

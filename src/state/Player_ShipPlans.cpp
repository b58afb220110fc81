// Player's ship blueprints (progress in percent per ship type, developed day by day in a
// construction office) and the finds of treasure maps of free islands.
#include <algorithm>
#include <cstdint>

#include "frame/Trl.h"
#include "platform/core/ToInt.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/text/Invariant.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/Player.h"
#include "world/Map.h"
#include "world/eBuilding.h"

namespace {

// A blueprint at this percent is finished: FoundShipPlans redraws it and
// UpdateShipPlansInDevelopment drops its development.
constexpr int completePercent = 100;
constexpr int constructionOffice = ToInt(eBuilding::ConstructionOffice);

// Takes 64 bits so that a sum or a product of two ints is limited before it is narrowed: 95 + 20
// gives 100, a negative total gives 0.
int LimitPercent(int64_t percent) {
    return static_cast<int>(std::clamp<int64_t>(percent, 0, completePercent));
}

// The index of the triple of `id` in the developments, or -1.
int FindDevelopment(int id) {
    const auto& d = Player::shipPlansDeveloped;
    // The list is flat: id, percent per day, area. The bound i + 2 keeps a cut-off last triple
    // from being read.
    for (size_t i = 0; i + 2 < d.size(); i += 3)
        if (d[i] == id) return static_cast<int>(i);
    return -1;
}

// Removes every triple of `d` for which `drop` holds; returns how many were removed.
template <class Drop>
int RemoveDevelopments(std::vector<int32_t>& d, Drop drop) {
    // The survivors go into a new list in their old order, and `d` is replaced only at the end, so
    // `drop` may read the developments but must not change them.
    std::vector<int32_t> kept;
    int removed = 0;
    size_t i = 0;
    for (; i + 2 < d.size(); i += 3) {
        if (drop(d[i], d[i + 1], d[i + 2])) {
            ++removed;
            continue;
        }
        kept.insert(kept.end(), {d[i], d[i + 1], d[i + 2]});
    }
    // A trailing incomplete triple (a damaged record) is left as it stands.
    kept.insert(kept.end(), d.begin() + static_cast<std::ptrdiff_t>(i), d.end());
    d = std::move(kept);
    return removed;
}

}  // namespace

// ---- Blueprints ------------------------------------------------------------------------

void Player::AddShipPlans(int id, int percent) { SetShipPlans(id, percent, true); }

void Player::RestoreShipPlans(int id, int percent) { SetShipPlans(id, percent, false); }

// The list is flat pairs of id and percent. With `increase` the percent is added, otherwise the
// larger value wins, so restoring never lowers progress: with 40 stored, 25 gives 65 when added
// and leaves 40 when restored.
void Player::SetShipPlans(int id, int percent, bool increase) {
    if (!shipPlans) {
        plans.shipPlans = std::vector<int32_t>{id, LimitPercent(percent)};
        RaiseChangesCounter();
        return;
    }
    const int idx = SearchShipPlan(id);
    if (idx >= 0) {
        int32_t& stored = (*plans.shipPlans)[static_cast<size_t>(idx) + 1];
        // Widened before adding, so a large percent cannot overflow ahead of the limit.
        const int64_t next = increase ? static_cast<int64_t>(stored) + percent : std::max(stored, percent);
        stored = LimitPercent(next);
        RaiseChangesCounter();
        return;
    }
    plans.shipPlans->push_back(id);
    plans.shipPlans->push_back(LimitPercent(percent));
    RaiseChangesCounter();
    UpdateShipPlansInDevelopment();
}

// Returns the index of the id within the flat list, so the percent stands at the result + 1; -1
// means no list or no such id.
int Player::SearchShipPlan(int id) {
    if (!shipPlans) return -1;
    for (size_t i = 0; i + 1 < shipPlans->size(); i += 2)
        if ((*shipPlans)[i] == id) return static_cast<int>(i);
    return -1;
}

// An unknown type and a known one at 0 percent both give 0; SearchShipPlan tells them apart.
int Player::GetShipPlansPercent(int id) {
    const int idx = SearchShipPlan(id);
    return idx < 0 ? 0 : (*shipPlans)[static_cast<size_t>(idx) + 1];
}

void Player::TestResetShipPlans() {
    // Leaves no list at all rather than an empty one, so the next SetShipPlans creates it afresh.
    // Developments stay until UpdateShipPlansInDevelopment finds their ids without a blueprint.
    plans.shipPlans.reset();
    RaiseChangesCounter();
}

std::string Player::FoundShipPlans() {
    if (!special) return std::string();
    int id = ShipData::GetShipWithPlans();
    // One draw and at most ten redraws look for an unfinished type. If the last one is finished
    // too, nothing is found, which bounds the search when every blueprint is complete.
    for (int tries = 0; tries < 10 && GetShipPlansPercent(id) >= completePercent; ++tries)
        id = ShipData::GetShipWithPlans();
    if (GetShipPlansPercent(id) >= completePercent) return std::string();
    const int percent = Random::Range(5, 20);
    AddShipPlans(id, percent);
    const ShipDataElement* type = ShipData::GetOrNull(id);
    // A type without a data element is still reported, with 0 guns.
    const int guns = type ? type->GetTotalGunsCount(true, true) : 0;
    return Trl::GetFormat("tShipBlueprintsFor", Invariant::ToString(static_cast<int32_t>(percent)),
                          ShipData::GetTypeName(id), Invariant::ToString(static_cast<int32_t>(guns)));
}

// ---- Development in a construction office ----------------------------------------------

void Player::AddShipPlanDevelopment(int id, int percentPerDay) {
    // One triple per id is the rule: StepShipPlansDevelopment would advance the blueprint once for
    // each duplicate, while FindDevelopment would see only the first.
    if (HaveShipPlanInDevelopment(id)) {
        Log::Error("AddShipPlanDevelopment " + Invariant::ToString(static_cast<int32_t>(id)) +
                   " - already in development");
        return;
    }
    // The lookups rely on this order: rate at + 1, area at + 2. The area is the one where the
    // player is at the start of the work.
    plans.shipPlansDeveloped.insert(plans.shipPlansDeveloped.end(), {id, percentPerDay, area});
    RaiseChangesCounter();
}

bool Player::HaveShipPlanInDevelopment(int id) { return FindDevelopment(id) >= 0; }

int Player::GetShipPlanInDevelopmentPercentPerDay(int id) {
    const int i = FindDevelopment(id);
    return i < 0 ? 0 : shipPlansDeveloped[static_cast<size_t>(i) + 1];
}

int Player::GetShipPlanInDevelopmentArea(int id) {
    const int i = FindDevelopment(id);
    return i < 0 ? 0 : shipPlansDeveloped[static_cast<size_t>(i) + 2];
}

bool Player::HaveShipPlanInDevelopmentInCurrentArea() {
    for (size_t i = 0; i + 2 < shipPlansDeveloped.size(); i += 3)
        if (shipPlansDeveloped[i + 2] == area) return true;
    return false;
}

// Adds days times the daily rate to each blueprint in development: 3 days at 4 percent take 90 to
// 102, stored as 100, and the closing update then ends that development.
void Player::StepShipPlansDevelopment(int days) {
    if (days <= 0) return;
    for (size_t i = 0; i + 2 < shipPlansDeveloped.size(); i += 3) {
        const int idx = SearchShipPlan(shipPlansDeveloped[i]);
        // A development does not create a blueprint; a triple whose id has none gains nothing and
        // is dropped below.
        if (idx < 0) continue;
        int32_t& percent = (*plans.shipPlans)[static_cast<size_t>(idx) + 1];
        // Not a change of its own: the passing of days that carries it is counted.
        percent = LimitPercent(static_cast<int64_t>(percent) +
                               static_cast<int64_t>(days) * shipPlansDeveloped[i + 1]);
    }
    // Runs after the loop because it replaces the list the loop is indexing.
    UpdateShipPlansInDevelopment();
}

void Player::UpdateShipPlansInDevelopment() {
    const int removed = RemoveDevelopments(plans.shipPlansDeveloped, [](int32_t id, int32_t, int32_t) {
        return SearchShipPlan(id) < 0 || GetShipPlansPercent(id) >= completePercent;
    });
    // The counter rises once per development removed, not once per call.
    for (int i = 0; i < removed; ++i) RaiseChangesCounter();
}

void Player::OnDemolishedBuilding(int type) {
    if (type != constructionOffice) return;
    // Matches on the player's current area, so it must be called while the player is in the town
    // of the demolished office. Progress already made on the blueprints is kept.
    RemoveDevelopments(plans.shipPlansDeveloped, [](int32_t, int32_t, int32_t townArea) { return townArea == area; });
}

// ---- Treasure maps ---------------------------------------------------------------------

bool Player::FoundNextTreasureMap(int chance) {
    // The draw runs from 0 to 99, so a chance of 25 passes for 25 of the 100 values.
    if (Random::Range(0, 100) >= chance) return false;
    const int found = Map::GetRandomFreeIslandArea();
    // An area of 0 or less counts as no island, so the search can fail even after a lucky draw.
    if (found <= 0) return false;
    if (!IsLocationKnown(found)) UncoverLocation(found);
    AddTreasureMap(found);
    RaiseChangesCounter();
    return true;
}

bool Player::FoundNextTreasureMap_FromWreck() { return FoundNextTreasureMap(25); }
bool Player::FoundNextTreasureMap_FromFloatingSailor() { return FoundNextTreasureMap(10); }
bool Player::FoundNextTreasureMap_FromCapturedPirateShip() { return FoundNextTreasureMap(35); }
bool Player::FoundNextTreasureMap_FromTreasureIslandChest() { return FoundNextTreasureMap(25); }
// A chance of 100 passes every draw; only the lack of a free island makes this false.
bool Player::FoundNextTreasureMap() { return FoundNextTreasureMap(100); }

std::string Player::GetNextTreasureMapFoundText() {
    return HaveTreasureMap() ? Trl::Get("tFoundTreasureMap") : std::string();
}

// Player's side of the world map: the end of a voyage, the instant switch to another
// location and skipped days, each followed by the one sequence that processes passed
// time (buildings, ships left at sea, price events, changes counter, save); also the
// crew-wage and desertion rules of the fleet.
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/ToInt.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/text/Invariant.h"
#include "quests/SideQuestsManager.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Economy.h"
#include "state/GameDate.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eCargo.h"
#include "world/BData.h"
#include "world/Fleet.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// Arrival radius in miles: after a voyage, and after a switch to another location.
constexpr float voyageArrivalMiles = 25.0f;
constexpr float switchArrivalMiles = 500.0f;
// How far toward lower x the player stops beside a marker that is not a town.
constexpr float besideMarker = 0.2f;
// A crew that exceeds the type's minimum by more than this may desert.
constexpr int desertionMargin = 3;

std::string PosText(const Vector3& p) {
    return "(" + Invariant::ToString(p.x) + ", " + Invariant::ToString(p.y) + ", " + Invariant::ToString(p.z) + ")";
}

bool HasShipAtSea(const Manifest& m) { return m.ship != nullptr; }

// After any advance of the clock, and after a switch, in this order.
void ProcessPassedTime() {
    Player::ProcessBuildings();
    Player::ProcessShipsLeftOnSea();
    Economy::Process();
    Player::RaiseChangesCounter();
    Player::Save();
}

}  // namespace

void Player::SetDestinationPos(int a, const Vector3& p) {
    whereabouts.destinationArea = a;
    whereabouts.destinationPos = p;
}

void Player::MapSailing() {
    if (missionDamage > 0) AddExperience(missionDamage);
    atSea.missionDamage = 0;

    // A side-quest encounter ends the voyage at a free island between the two locations.
    if (destinationArea >= 0 && area >= 0) {
        const int quest = SideQuestsManager::GetBreakMapSailingByEncounter(area, destinationArea, true);
        if (quest >= 0) {
            if (auto islands = Map::GetFreeMissionLocationBetween(area, destinationArea); islands && !islands->empty()) {
                const int island = (*islands)[static_cast<size_t>(Random::Range(0, static_cast<int>(islands->size())))];
                if (const Location* at = Map::GetLocation(island)) {
                    SetDestinationPos(island, at->Pos());
                    SideQuestsManager::SetBreakingByEncounter(quest, island);
                }
            }
        }
    }

    const float miles = Map::Map2Miles((destinationPos - mapPos).magnitude());

    whereabouts.prevArea = area;
    whereabouts.mapPos = destinationPos;
    const Location* loc = Map::FindNearestLocationToPlayerPosition(voyageArrivalMiles);
    whereabouts.area = loc ? loc->area : -1;
    // The player stops beside a mission or island marker rather than on it.
    if (loc && !loc->IsTown()) whereabouts.mapPos.x -= besideMarker;

    // The active ship always travels. Its pilot takes the follow behaviour by message; the
    // record is set here too, so that the move below holds whether or not the ship's
    // object answers the message.
    if (Ship* active = ShipControl::GetShip(); active && active->manifest && active->manifest->aiType == eAI::stay) {
        active->gameObject()->SendMessage("SetBehaviour", ToInt(eAI::follow),
                                          SendMessageOptions::DontRequireReceiver);
        active->manifest->aiType = eAI::follow;
    }

    if (manifest) {
        for (const auto& m : *manifest) {
            if (!m || !HasShipAtSea(*m)) continue;
            Ship::UnloadAllAmmo(m->ship.get());
            // Ships set to stay remain where they were.
            if (m->aiType != eAI::stay) m->MoveTo(mapPos, area);
        }
    }

    atSea.canShowAdsInCurrentTrip = true;

    const int hours = TripHours(static_cast<int>(miles));
    Fleet::UnspawnFleets();
    if (hours > 0) {
        Fleet::MoveFleets(hours);
        AddHours(hours);
    }
    GameDate::Init();
    ProcessPassedTime();
}

void Player::SwitchToTown() {
    whereabouts.prevArea = area;
    whereabouts.mapPos = destinationPos;
    const Location* loc = Map::FindNearestLocationToPlayerPosition(switchArrivalMiles);
    whereabouts.area = loc ? loc->area : -1;
    if (loc && !loc->IsTown() && (loc->Pos() - mapPos).sqrMagnitude() < 1e-10f) whereabouts.mapPos.x -= besideMarker;
    Log::Info("Switch to mapPos: " + PosText(mapPos));

    // No time passes and the records keep their areas: the ships lying at the new
    // location are the ones the sea scene sets out.
    Fleet::UnspawnFleets();
    ProcessPassedTime();
    atSea.canShowAdsInCurrentTrip = true;
}

void Player::SkipDays(int d) {
    whereabouts.prevArea = area;
    Fleet::ClearMapDestination();
    Fleet::UnspawnFleets();
    Fleet::MoveFleets(24 * d);
    AddHours(24 * d);
    GameDate::Init();
    ProcessPassedTime();
}

void Player::MoveTo(const Vector3& pos, bool /*allShips*/) {
    const Vector3 oldPos = mapPos;
    whereabouts.mapPos = pos;
    const Location* loc = Map::FindNearestLocationToPlayerPosition(voyageArrivalMiles);
    whereabouts.area = loc ? loc->area : -1;
    if (!manifest) return;
    for (const auto& m : *manifest)
        if (m && m->NearPos(oldPos) && HasShipAtSea(*m)) m->MoveTo(pos, area);
}

void Player::ProcessBuildings() {
    if (!IsInPlayerTown()) return;
    int sum = 0;
    for (const auto& b : GetBuildingsInThisBase())
        if (b) sum += BData::Process(b.get());
    int bonus = 0;
    if (sum > 0) {
        if (const auto guild = GetMerchantGuildManifestInThisBase()) {
            // The guild's production is its percentage; the bonus is rounded up.
            bonus = static_cast<int>(std::ceil(static_cast<float>(sum) * static_cast<float>(BData::Production(*guild)) / 100.0f));
            sum += bonus;
        }
    }
    AddGold(sum);
    weeklyAccounts.infoMerchantsAutoGold += sum;
    weeklyAccounts.infoMerchantsExtraAutoGold += bonus;
}

void Player::ClearMerchantGuildReport() {
    weeklyAccounts.infoMerchantsAutoGold = 0;
    weeklyAccounts.infoMerchantsExtraAutoGold = 0;
    std::fill(weeklyAccounts.infoMerchantsAutoCargo.begin(), weeklyAccounts.infoMerchantsAutoCargo.end(), 0);
    RaiseChangesCounter();
}

void Player::ProcessShipsLeftOnSea() {
    if (!manifest) return;
    for (const auto& m : *manifest) {
        if (!m || !m->IsShip()) continue;
        // Ships in open sea, or at a place the player does not know, join the player.
        if (m->area == -1 || !IsLocationKnown(m->area)) m->MoveTo(mapPos, area);
    }
}

void Player::AddInfoMerchantsAutoCargo(int cargoType, int cnt) {
    if (cargoType < 0 || cargoType >= static_cast<int>(infoMerchantsAutoCargo.size())) {
        Log::Error("Player.AddInfoMerchantsAutoCargo: no such good " + std::to_string(cargoType));
        return;
    }
    weeklyAccounts.infoMerchantsAutoCargo[static_cast<size_t>(cargoType)] += cnt;
}

int Player::GetCrewPayment() {
    int sum = 0;
    if (manifest)
        for (const auto& m : *manifest)
            if (m && m->IsShip()) sum += m->GetCrew();
    return sum < 1 ? 1 : sum;
}

int Player::Deserters() {
    int total = 0;
    if (manifest) {
        for (const auto& m : *manifest) {
            if (!m || !m->IsShip()) continue;
            const int over = m->GetCrew() - ShipData::GetMinCrew(m->typeID);
            if (over <= desertionMargin) continue;
            const int left = Random::Range(0, over / 2);
            m->SetCrew(m->GetCrew() - left);
            total += left;
        }
    }
    // One deserter is reported as two.
    return total == 1 ? 2 : total;
}

void Player::WeeklyMaintanence() {
    if (!manifest) return;
    for (const auto& m : *manifest)
        if (m) m->Maintanence();
}

/*
 * Keeps the registry of the world map's places and answers questions about it: lookup by area,
 * distances in miles, nearest and random places, and free islands for missions. InitLocations
 * fills the registry, and before that the searches find nothing. Most random choices go through
 * Candidates and Pick, and the nearest ones through Nearest, so each search is mainly a rule for
 * which places pass. For a match the places are moved to a holder that outlives the scene, and
 * DestroyLocationsForMultiShop ends both them and the registry.
 */
#include "world/Map.h"

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_Scroll.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "quests/Mission_Smuggler.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "state/Player.h"
#include "state/TimeManager.h"
#include "state/eParticleSelection.h"
#include "state/eParty.h"
#include "world/Fleet.h"
#include "world/Location.h"
#include "world/Waynode.h"

namespace {

constexpr float defaultMileMul = 55.3f;
// eBackFromMulti: the player left the match lobby's menu.
constexpr int backFromSessionMenu = 5;
constexpr const char* multiShopHolderName = "Locations from Map for multiplayer shop";

float MileMul() { return Map::instance ? Map::instance->mileMul : defaultMileMul; }

}  // namespace

void Map::Describe(TypeBuilder<Map>& type) {
    type.Field("mileMul", &Map::mileMul)
        .Field("show", &Map::show)
        .Field("hide", &Map::hide)
        .Field("text", &Map::text)
        .Field("textLocation", &Map::textLocation)
        .Field("textLocationBkg", &Map::textLocationBkg)
        .Field("cargoIcon", &Map::cargoIcon)
        .Field("myShipIcon", &Map::myShipIcon)
        .Field("scroll", &Map::scroll)
        .Field("effectTemplates", &Map::effectTemplates)
        .Field("buttonMultiplayerDescription", &Map::buttonMultiplayerDescription)
        .Field("buttonMultiplayerEnter", &Map::buttonMultiplayerEnter)
        .Field("closeButton", &Map::closeButton)
        .Field("anchorLowerLeft", &Map::anchorLowerLeft)
        .Field("shipsListMain", &Map::shipsListMain)
        .Field("shipsListBkg", &Map::shipsListBkg)
        .Field("shipsListScrollPrev", &Map::shipsListScrollPrev)
        .Field("shipsListScrollNext", &Map::shipsListScrollNext)
        .Field("shipsListPortText", &Map::shipsListPortText)
        .Field("shipsListPortSwitchShow", &Map::shipsListPortSwitchShow)
        .Field("shipsListPortSwitchHide", &Map::shipsListPortSwitchHide)
        .Field("shipsListShipText", &Map::shipsListShipText)
        .Field("shipsListScrollSpeed", &Map::shipsListScrollSpeed)
        .Field("shipsListScrollButtonsSpeed", &Map::shipsListScrollButtonsSpeed)
        .Field("shipsListScaleScrollSpeed", &Map::shipsListScaleScrollSpeed)
        .Message("OnClickSwitchShowShipsList", &Map::OnClickSwitchShowShipsList)
        .Message("OnClickShipsListPrev", &Map::OnClickShipsListPrev)
        .Message("OnClickShipsListNext", &Map::OnClickShipsListNext)
        .Message("OnClickShipsListSwitchShowPortShips", &Map::OnClickShipsListSwitchShowPortShips)
        .Message("OnClickShipsListPort", &Map::OnClickShipsListPort)
        .Message("OnClickShipsListShip", &Map::OnClickShipsListShip)
        .Message("SetSail", &Map::SetSail)
        .Message("SwitchToTown", &Map::SwitchToTown)
        .Message("StartOpenWorld", &Map::StartOpenWorld)
        .Message("StartOpenWorldFleet", &Map::StartOpenWorldFleet);
}
REGISTER_COMPONENT(Map, Component)

void Map::InitLocations() {
    // The markers are descendants of the screen, and the tag search finds active objects
    // only. Switching the screen on from here runs its OnEnable, which must not build again.
    if (instance && !instance->gameObject()->activeSelf()) {
        building_ = true;
        // The screen stays on afterwards; this method does not switch it off again.
        instance->gameObject()->SetActive(true);
        building_ = false;
    }
    const std::vector<GameObject*> tagged = GameObject::FindGameObjectsWithTag("Location");
    // Filled aside and published at the end, so a lookup made while the places are being created
    // still sees the previous registry, or none.
    std::vector<Ref<Location>> found;
    found.reserve(tagged.size());
    for (GameObject* go : tagged) {
        Location* loc = go->GetComponent<Location>();
        if (loc == nullptr) {
            Log::Error("Map: the object " + go->name() + " is tagged Location but has no Location");
            continue;
        }
        found.emplace_back(loc);
        // Party and size have to be set before the searches can see the place.
        loc->InitAwake();
        // The marker's node of the sea navigation graph, when it has one.
        Waynode::Register(go->GetComponent<Waynode>());
    }
    locations = std::move(found);
}

// Returns the first live place with this number, or null when there is none or no registry. The
// object belongs to the scene, so the caller must not keep the pointer past its destruction.
Location* Map::GetLocation(int area) {
    if (!locations) return nullptr;
    for (const auto& loc : *locations)
        if (loc && loc->area == area) return loc.get();
    return nullptr;
}

std::string Map::GetLocationName(int area) {
    Location* l = GetLocation(area);
    return l != nullptr ? l->GetName() : std::string();
}

Vector3 Map::GetLocationPos(int area) {
    const Location* l = GetLocation(area);
    // An unknown area gives the origin, which a real place could also have; use GetLocation to
    // tell the two apart.
    return l != nullptr ? l->Pos() : Vector3(0, 0, 0);
}

// Without a map screen (outside the sea scene, before its boot) the default factor is
// used, so the voyage and fleet arithmetic never divides by an unset value.
float Map::Map2Miles(float p) { return p * MileMul(); }

float Map::Miles2Map(float p) { return p / MileMul(); }

int Map::GetDistanceInMiles(int area1, int area2) {
    return GetDistanceInMiles(GetLocation(area1), GetLocation(area2));
}

int Map::GetDistanceInMiles(const Location* l1, const Location* l2) {
    // Cuts off the fraction: with the default factor, 2 map units are 110.6 miles and give 110.
    return static_cast<int>(GetDistanceInMilesFlt(l1, l2));
}

float Map::GetDistanceInMilesFlt(const Location* l1, const Location* l2) {
    // A missing place gives 0 miles, the same as two places at one spot.
    if (l1 == nullptr || l2 == nullptr) return 0;
    return Map2Miles((l1->Pos() - l2->Pos()).magnitude());
}

float Map::GetDistanceInMilesFlt(const Location* l, const Vector3& mapPos) {
    if (l == nullptr) return 0;
    return Map2Miles((l->Pos() - mapPos).magnitude());
}

// Measured from the player's map position, in registry order; a place exactly at the range is left
// out.
std::vector<Location*> Map::GetLocationsInRangeMiles(float rangeInMiles) {
    std::vector<Location*> found;
    if (!locations) return found;
    for (const auto& loc : *locations)
        if (loc && GetDistanceInMilesFlt(loc.get(), Player::mapPos) < rangeInMiles) found.push_back(loc.get());
    return found;
}

namespace {

// The nearest-place rule shared by the three searches: squared map distances, the range
// converted once; a candidate replaces the best only when strictly nearer, so an entry
// exactly at the range is not found and of two equal distances the earlier one stays.
template <class Accept>
Location* Nearest(float rangeInMiles, Accept accept) {
    if (!Map::locations) return nullptr;
    // Working in squared map units avoids a root and a conversion per place: with the default
    // factor, 553 miles are 10 units and best starts at 100.
    const float range = Map::Miles2Map(rangeInMiles);
    float best = range * range;
    Location* found = nullptr;
    for (const auto& ref : *Map::locations) {
        Location* loc = ref.get();
        if (loc == nullptr || !accept(*loc)) continue;
        const float d = (loc->Pos() - Player::mapPos).sqrMagnitude();
        if (d < best) {
            best = d;
            found = loc;
        }
    }
    return found;
}

// Hidden by quests and neither known nor unlocked yet.
bool StillHidden(const Location& l) {
    // A place without the hiddenByQuests flag is never hidden in this sense, even when the player
    // does not know it.
    return l.hiddenByQuests && !Player::IsLocationKnown(&l) && !QuestsManager::IsUnlockedHiddenLocation(l.area);
}

// A town owned by the player (0) or a nation (1 to 12).
bool IsNationTown(const Location& l) { return l.IsTown() && l.party <= lastTownNationParty; }

bool HasNoQuestMarker(int area) {
    return QuestsManager::GetLocationSelectionOnMap(area) == noParticleSelection &&
           SideQuestsManager::GetLocationSelectionOnMap(area) == noParticleSelection;
}

// The candidates that pass, in registry order.
template <class Accept>
std::vector<Location*> Candidates(Accept accept) {
    // The pointers are borrowed from the registry, so use the list at once and do not keep it past
    // DestroyLocationsForMultiShop.
    std::vector<Location*> out;
    if (!Map::locations) return out;
    for (const auto& ref : *Map::locations)
        if (ref && accept(*ref)) out.push_back(ref.get());
    return out;
}

// One candidate by an integer draw in [0, count); none (and no draw) without any.
Location* Pick(const std::vector<Location*>& candidates) {
    if (candidates.empty()) return nullptr;
    // The upper bound is exclusive, so the index stays inside the list.
    return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace

Location* Map::FindNearestLocationToPlayerPosition(float rangeInMiles) {
    return Nearest(rangeInMiles, [](const Location&) { return true; });
}

Location* Map::FindNearestLocationToPlayerPositionPossibleToUncover(float rangeInMiles) {
    // Places the player already knows pass as well; just those still locked by quests are left
    // out.
    return Nearest(rangeInMiles, [](const Location& l) { return !StillHidden(l); });
}

// A town is available when the player has ships there or may sail to it. CanSailTo is asked only
// when there are no ships in the town.
Location* Map::FindNearesAvailableTownToPlayerPosition(float rangeInMiles) {
    return Nearest(rangeInMiles, [](const Location& l) {
        return l.IsTown() && Player::IsLocationKnown(&l) &&
               (Player::GetNumberOfShipsInArea(l.area) > 0 || Player::CanSailTo(l.area, l.party));
    });
}

// The flag alone rules a town out here, so one that quests have already unlocked is not drawn
// either.
Location* Map::GetRandomUncoveredTown() {
    return Pick(Candidates([](const Location& l) {
        return l.IsTown() && !Player::IsLocationKnown(&l) && !l.hiddenByQuests;
    }));
}

// Goes by the present party, so a town the player conquered (party 0) can be drawn too.
Location* Map::GetRandomKnownTown() {
    return Pick(Candidates([](const Location& l) { return IsNationTown(l) && Player::IsLocationKnown(&l); }));
}

Location* Map::GetRandomKnownTownForCivilFleet() {
    const std::vector<Location*> towns = Candidates([](const Location& l) {
        return IsNationTown(l) && Player::IsLocationKnown(&l) &&
               Fleet::IsFleetDestinationInterceptableFromCurrentPlayerPosition(l.area);
    });
    // The list serves the log alone, and is written even when no town passed and the result is
    // null.
    std::string line = "Interceptable towns:";
    for (Location* l : towns) line += "\n" + l->GetName();
    Log::Info(line);
    return Pick(towns);
}

std::optional<std::vector<int>> Map::GetTownsForEconomy() {
    std::vector<int> towns;
    for (const Location* l : Candidates([](const Location& l) { return IsNationTown(l) && Player::IsLocationKnown(&l); }))
        towns.push_back(l->area);
    // An empty result becomes nullopt, so a returned list has at least one town.
    if (towns.empty()) return std::nullopt;
    return towns;
}

Location* Map::GetSideQuestsGiverBaseLocation(int giver) {
    // 0 marks a place that is nobody's base; without this check the search would return the first
    // such place.
    if (giver == 0) return nullptr;
    const std::vector<Location*> bases =
        Candidates([giver](const Location& l) { return l.sideQuestsGiverBase == giver; });
    return bases.empty() ? nullptr : bases.front();
}

// Draws one free treasure island less than 5 map units from the town, about 276 miles with the
// default factor, and returns its area. The result is -1 when none passes, the town is null or
// there is no registry.
int Map::GetRandomTreasureIslandLocationAround(const Location* town) {
    if (!locations || town == nullptr) return -1;
    const Vector3 at = town->Pos();
    const Location* l = Pick(Candidates([&at](const Location& c) {
        return !c.IsTown() && c.treasureIsland && !c.IsSideQuestsBase() && !c.hiddenByQuests &&
               (c.Pos() - at).sqrMagnitude() < 5.0f * 5.0f && !Player::IsTreasureInArea(c.area) &&
               HasNoQuestMarker(c.area);
    }));
    return l != nullptr ? l->area : -1;
}

int Map::GetRandomFreeIslandArea() {
    const Location* l = Pick(Candidates([](const Location& c) { return IsLocationFreeIslandArea(&c); }));
    return l != nullptr ? l->area : -1;
}

// The shared test for a place a mission may take: no town, no giver's base, not hidden by quests,
// no treasure and no quest marker. hiddenByQuests counts here even after the place was unlocked.
bool Map::IsLocationFreeIslandArea(const Location* l) {
    if (l == nullptr || l->IsTown() || !l->treasureIsland || l->IsSideQuestsBase() ||
        l->hiddenByQuests)
        return false;
    if (Player::IsTreasureInArea(l->area)) return false;
    if (!HasNoQuestMarker(l->area)) return false;
    // The area held by Mission_Smuggler does not count as free.
    return l->area != Mission_Smuggler::area;
}

// Counts by the party after creation, so a conquest does not change the number: a town the player
// took still counts for its first owner.
int Map::CountLocationsOfParty(int party, bool includeHidden) {
    return static_cast<int>(Candidates([party, includeHidden](const Location& l) {
                                return l.originalParty == party && (includeHidden || !StillHidden(l));
                            }).size());
}

// Looks inside the circle whose diameter is the line between the two places. For (0, 0) and (6, 0)
// the centre is (3, 0) and the radius 3: an island at (3, 2) has squared distance 4, under 9, and
// passes, while one at (3, 3) has 9 and does not. Passing the same area twice gives radius 0 and
// so nullopt, as does an unknown area.
std::optional<std::vector<int>> Map::GetFreeMissionLocationBetween(int area1, int area2) {
    const Location* l1 = GetLocation(area1);
    const Location* l2 = GetLocation(area2);
    if (l1 == nullptr || l2 == nullptr) return std::nullopt;
    const Vector3 p1 = l1->Pos();
    const Vector3 p2 = l2->Pos();
    const Vector3 centre = (p1 + p2) * 0.5f;
    const float radius = (p2 - p1).magnitude() * 0.5f;
    const float radiusSq = radius * radius;
    std::vector<int> found;
    for (const Location* l : Candidates([](const Location& c) { return IsLocationFreeIslandArea(&c); }))
        if ((l->Pos() - centre).sqrMagnitude() < radiusSq) found.push_back(l->area);
    if (found.empty()) return std::nullopt;
    return found;
}

// Logs the numbers from 100 to 199 that no registered place uses; without a registry all 100 are
// listed.
void Map::PrintFreeTowns() {
    std::vector<int> free;
    for (int t = 100; t < 200; ++t)
        if (GetLocation(t) == nullptr) free.push_back(t);
    Log::Info("free towns " + std::to_string(free.size()));
    for (int t : free) Log::Info(std::to_string(t));
}

void Map::ShowDescriptionWindow() {
    if (!instance) return;
    if (activeLocation) Log::Info("Map: selected area " + std::to_string(activeLocation->area));
    // The show list is applied before the hide list, so an object in both ends up off.
    for (const auto& go : instance->show)
        if (go) go->SetActive(true);
    for (const auto& go : instance->hide)
        if (go) go->SetActive(false);
}

// Moves the places out of the scene's hierarchy so that they survive its unloading; the registry
// keeps pointing at the same objects. Calling it again reuses the holder.
void Map::KeepLocationsForMultiShop() {
    if (!locations) return;
    for (const auto& loc : *locations) {
        if (!loc) continue;
        // Made at the first live place, so an empty registry creates no holder.
        if (!groupLocationsForMultiShop) {
            GameObject* holder = GameObject::Create(multiShopHolderName);
            Object::DontDestroyOnLoad(holder);
            // An inactive parent makes the markers inactive too, so they are not drawn, and the
            // tag search in InitLocations does not find them.
            holder->SetActive(false);
            groupLocationsForMultiShop = holder;
        }
        // The local values stay, so each location keeps its map position (Pos).
        loc->transform()->SetParent(groupLocationsForMultiShop->transform(), false);
    }
}

void Map::DestroyLocationsForMultiShop() {
    if (locations) {
        // Destroys each place by itself, since some may still be in the scene and not under the
        // holder.
        for (const auto& loc : *locations)
            if (loc) Object::Destroy(loc->gameObject());
        // From here on the lookups report no registry instead of walking over destroyed entries.
        locations.reset();
    }
    if (groupLocationsForMultiShop) Object::Destroy(groupLocationsForMultiShop.get());
    groupLocationsForMultiShop = nullptr;
}

void Map::StartMulti() {
    Player::StartMulti();
    // The places then stay until OnLoadingMultiplayerLevel or a return from the lobby's menu
    // destroys them.
    KeepLocationsForMultiShop();
}

void Map::OnLoadingMultiplayerLevel() { DestroyLocationsForMultiShop(); }

// Leaving the lobby's menu ends the kept places. After another result they are kept again if a map
// screen exists; without one nothing changes.
void Map::BackFromMulti(int result) {
    if (result == backFromSessionMenu)
        DestroyLocationsForMultiShop();
    else if (instance)
        KeepLocationsForMultiShop();
}

void Map::ResetForTests() {
    instance = nullptr;
    centerOnLocationAfterOpen = nullptr;
    centerOnSideQuestsGiverBaseAfterOpen = 0;
    centerOnLocationKeepUntilNewLevel = false;
    centerOnLocationKeepAfterNewLevel = false;
    showShipsFromPort.clear();
    // Drops the references only; unlike DestroyLocationsForMultiShop, it destroys no objects.
    locations.reset();
    groupLocationsForMultiShop = nullptr;
    activeLocation = nullptr;
    activeFleet = nullptr;
    building_ = false;
    // InitLocations also registers the markers' waynodes, so they are cleared along with the
    // places.
    Waynode::ResetForTests();
}

REGISTER_TEST_RESET(Map)

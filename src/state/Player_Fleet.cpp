// Fleet operations and queries: bought, gifted and preview ships joining and leaving the
// fleet, the fixed names of special types, the fleet order, and the questions screens,
// the world map, the match lobby and the town economy ask of the record list.
#include <algorithm>
#include <array>
#include <string_view>

#include "looks/Flag.h"
#include "multiplayer/MultiplayerSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/eBuilding.h"

namespace {

// Adds ships to the fleet, takes them out and answers questions about it, working on the one
// record list Player::manifest. Ships and buildings share that list and are told apart by
// IsShip(); a building's typeID is its eBuilding number. A bought ship is made as a record, added
// to the list, spawned and then given its fixed name and the active ship's flag; the ship-book
// preview takes the same path and leaves through RemoveShip. Simple counts run through
// CountRecords and the cargo exchange order through WalkInBase. The list may be missing or hold
// null entries, so loops over it test for both, and a missing list counts as 0.
constexpr int Kind(eBuilding b) { return ToInt(b); }
constexpr int buildingKinds = Kind(eBuilding::num);
constexpr int kWarehouse = Kind(eBuilding::Warehouse), kShipyard = Kind(eBuilding::Shipyard),
              kShop = Kind(eBuilding::Shop), kFort = Kind(eBuilding::Fort), kLighthouse = Kind(eBuilding::Lighthouse),
              kMerchantGuild = Kind(eBuilding::MerchantGuild),
              constructionOffice = Kind(eBuilding::ConstructionOffice);

// One special ship type with the name, and perhaps the paint, that InitBoughtShipNameAndColor
// gives it.
struct FixedName {
    int typeID;
    std::string_view name;
    int paint;  // -1: the paint is not changed
};

// The array size must follow the number of rows: a row too many does not compile, and one too few
// leaves a zero-filled row that would match typeID 0. Types not listed here keep the name and
// paint they have.
constexpr std::array<FixedName, 22> fixedNames{{
    {861, "Wicked Deeds", 1},
    {881, "The Silhouette", 9},
    {961, "Santa A\u00f1a", 1},
    {962, "Concord", 0},
    {971, "USS Constitution", 2},
    {1081, "The Flying Dutchman", 0},
    {1182, "Glorioso", 0},
    {1271, "HMS Victory", 1},
    {1272, "Sant\u00edsima Trinidad", 4},
    {1273, "Montagne", 0},
    {1286, "Dante's Inferno", -1},
    {1287, "Soul Eater", -1},
    {1701, "Dutch flute", 10},
    {1981, "Esperanza", 4},
    {2081, "Hellwind", -1},
    {2171, "Le Sphinx", 0},
    {2181, "Devils fire", -1},
    {2461, "Whydah", 1},
    {2471, "Whydah Galley", 1},
    {2481, "Creeping Plague", -1},
    {2581, "Nautilus", -1},
    {2681, "Executor", -1},
}};

bool InArea(const Manifest& m) { return m.area == Player::area; }

// The IsShip() test is needed because typeID holds a ship type in ship records, where the same
// number means something else.
bool IsBuildingOf(const Manifest& m, int kind) { return !m.IsShip() && m.typeID == kind; }

// Ships, and the warehouse of the player's own town: the records that can exchange cargo
// in the current area.
bool CanExchangeCargo(const Manifest& m) {
    if (!InArea(m)) return false;
    if (m.IsShip()) return true;
    // InArea has passed, so the town asked about by IsInPlayerTown is also the one the warehouse
    // stands in.
    return IsBuildingOf(m, kWarehouse) && Player::IsInPlayerTown();
}

// Takes a plain function pointer, so a lambda passed here cannot capture anything. Counts that
// depend on an argument, such as GetNumberOfShipsInArea, therefore have their own loop.
int CountRecords(bool (*pred)(const Manifest&)) {
    if (!Player::manifest) return 0;
    int n = 0;
    for (const auto& m : *Player::manifest)
        if (m && pred(*m)) ++n;
    return n;
}

// Finds the record after m1 in the direction of the iterators, wrapping round at the end and
// skipping m2. With A, B, C in the area, m1 = A and m2 = B, the result is C; with m1 = C and m2 =
// B it wraps to A.
template <class It>
std::shared_ptr<Manifest> WalkInBase(It begin, It end, const Manifest* m1, const Manifest* m2) {
    auto qualifies = [m2](const std::shared_ptr<Manifest>& m) {
        return m && m.get() != m2 && CanExchangeCargo(*m);
    };
    // Without an m1 the walk counts as already past it, so the first record that qualifies is
    // taken.
    bool passed = m1 == nullptr;
    for (It it = begin; it != end; ++it) {
        if (passed && qualifies(*it)) return *it;
        // Set after the test above, so that m1 does not return itself in this first pass.
        if (it->get() == m1) passed = true;
    }
    for (It it = begin; it != end; ++it) {
        // Back at m1 with nothing else found, m1 itself is the answer, even if it does not
        // qualify. If m1 is not in the list, this pass gives the first record that qualifies.
        if (it->get() == m1) return *it;
        if (qualifies(*it)) return *it;
    }
    return nullptr;
}

int BuildingLevel(int kind, int inArea) {
    auto b = Player::GetBuildingManifestInBase(kind, inArea);
    // No building and a building of level 0 give the same answer.
    return b ? b->b_level : 0;
}

}  // namespace

// ---- Adding and removing ships ---------------------------------------------------------

std::shared_ptr<Manifest> Player::CreateBoughtShip(int typeID, const std::string& purchaseInfo, bool premium,
                                                   bool shipBook) {
    auto m = std::make_shared<Manifest>();
    m->isShipBook = shipBook;
    m->Init(eManifest::ship, typeID, 0);
    // Empties whatever hold Init set up. The premium cargo is added later, in the overload called
    // below, and so stays.
    if (m->hold) m->hold->Clear();
    m->inAppPurchaseInfo = purchaseInfo;
    CreateBoughtShip(m, premium, shipBook);
    return m;
}

void Player::CreateBoughtShip(const std::shared_ptr<Manifest>& m, bool premium, bool shipBook) {
    if (!m) return;
    Ship* active = ShipControl::GetShip();
    // Read before the new ship is added and spawned, so it is the flag of the ship that was active
    // before the purchase. -1 means there was none, and the new ship then keeps its own flag.
    int flagOfActive = active != nullptr && active->manifest ? active->manifest->flag : -1;
    AddManifest(m);
    SpawnNewShip(m, shipBook);
    InitBoughtShipNameAndColor(*m);
    if (flagOfActive >= 0) {
        m->flag = flagOfActive;
        Flag::updateFlags = true;
    }
    Ship* ship = m->ship.get();
    // The premium gift needs a spawned ship: without one the cargo is left out as well as the
    // ammunition.
    if (premium && ship != nullptr) {
        Ship::AddAmmo(ship, 0, 100);
        for (int kind = 1; kind <= 3; ++kind) Ship::AddAmmo(ship, kind, 50);
        if (m->hold)
            for (int cargo : {7, 8, 9}) m->hold->Add(cargo, 5);
        if (!anchored) Ship::LoadBatteriesIfNeeded(ship);
    }
}

void Player::InitBoughtShipNameAndColor(Manifest& m) {
    for (const FixedName& f : fixedNames) {
        if (f.typeID != m.typeID) continue;
        m.myName = std::string(f.name);
        // A paint of -1 leaves the colour alone: type 1286 gets its name only, while 861 also gets
        // paint 1.
        if (f.paint >= 0) m.color = f.paint;
        return;
    }
}

void Player::CreateGiftShip(const std::shared_ptr<Manifest>& m) {
    if (!m) return;
    AddManifest(m);
    SpawnNewShip(m, false);
}

void Player::RemoveShip(const std::shared_ptr<Manifest>& m) {
    if (!m) return;
    if (Ship* ship = m->ship.get()) {
        // The ship leaves the manager before its object is destroyed, so that the manager does not
        // keep a destroyed ship.
        ShipsManager::Remove(ship);
        Object::Destroy(ship->gameObject());
    }
    // Others may still share this record; with area -1 it no longer matches the area it was in.
    m->area = -1;
    RemoveManifest(m);
    // Comes after the record has left the list, so the change of ship works on the fleet without
    // it.
    if (ShipControl::instance) ShipControl::instance->ChangeShip(+1);
}

void Player::ChangeShipOrder(const std::shared_ptr<Manifest>& m1, const std::shared_ptr<Manifest>& m2) {
    if (!m1 || !m2 || !manifest) return;
    // One pass swaps both places. The else matters: without it an entry just set to m2 would be
    // turned back into m1 at once.
    for (auto& entry : *possessions.manifest) {
        if (entry == m1)
            entry = m2;
        else if (entry == m2)
            entry = m1;
    }
    Ship* s1 = m1->ship.get();
    Ship* s2 = m2->ship.get();
    // The swap in the list is done by now and stays; only the exchange of positions needs both
    // ships spawned.
    if (s1 == nullptr || s2 == nullptr) {
        Log::Warning("Player.ChangeShipOrder: both ships must be at sea to exchange their places");
        return;
    }
    // Kept as a copy, because the next line moves s1 away from it.
    Vector3 p1 = s1->transform()->position();
    s1->transform()->SetPosition(s2->transform()->position());
    s2->transform()->SetPosition(p1);
}

// ---- Ship-book preview -------------------------------------------------------------------

void Player::OnSetShipBookMode(bool on) {
    atSea.shipBookMode = on;
    if (on)
        atSea.shipBeforeBookMode = ShipControl::GetShip();
    else
        RemoveShipBookShip();
    if (manifest) {
        for (const auto& m : *manifest)
            if (m && m->IsShip() && m->ship) m->ship->gameObject()->SetActive(!on);
    }
    if (!on) ShipControl::SelectShip(shipBeforeBookMode);
    CameraMovement::ResetCameraOnSetShipBookMode(on);
}

void Player::RemoveShipBookShip() {
    Ship* active = ShipControl::GetShip();
    // Acts only if the active ship is a preview, so calling it with an ordinary ship active does
    // nothing.
    if (active != nullptr && active->manifest && active->manifest->isShipBook) RemoveShip(active->manifest);
}

void Player::CreateShipBookShip(int typeID) {
    // The previous preview goes first, while it is still the active ship and can be found.
    RemoveShipBookShip();
    auto m = CreateBoughtShip(typeID, "", false, true);
    if (m->hold) m->hold->Clear();
    Ship::DisableLOD(m->ship.get(), true);
    CameraMovement::ResetCameraOnChangeShipBook();
}

// ---- Queries -------------------------------------------------------------------------------

bool Player::IsInPlayerTown() { return IsTownConquered(area); }

bool Player::IsPlayerTown(int a) { return IsTownConquered(a); }

int Player::GetNumberOfManifestsInThisArea() { return CountRecords(InArea); }

int Player::GetNumberOfManifestsForShop() {
    // Buildings with a hold count here too, not just ships.
    return CountRecords([](const Manifest& m) { return InArea(m) && m.hold != nullptr; });
}

int Player::GetNumberOfShipsNear() {
    // Goes by distance from the player's map position, not by area as the counts around it do.
    return CountRecords([](const Manifest& m) { return m.IsShip() && m.NearPos(Player::mapPos); });
}

int Player::GetNumberOfShipsInArea(int a) {
    if (!manifest) return 0;
    int n = 0;
    for (const auto& m : *manifest)
        if (m && m->IsShip() && m->In(a)) ++n;
    return n;
}

// Three ships in a conquered town with a warehouse give 4; the same ships elsewhere give 3.
int Player::GetNumberOfManifestsInThisBaseForCargoExchange() { return CountRecords(CanExchangeCargo); }

std::shared_ptr<Manifest> Player::GetNextManifestInThisBase(const Manifest* m1, const Manifest* m2) {
    if (manifest) {
        if (auto r = WalkInBase(manifest->begin(), manifest->end(), m1, m2)) return r;
    }
    Log::Error("Player next manifest not found");
    return nullptr;
}

std::shared_ptr<Manifest> Player::GetPrevManifestInThisBase(const Manifest* m1, const Manifest* m2) {
    if (manifest) {
        // Reverse iterators make the same walk run backwards, wrapping from the first record to
        // the last.
        if (auto r = WalkInBase(manifest->rbegin(), manifest->rend(), m1, m2)) return r;
    }
    Log::Error("Player prev manifest not found");
    return nullptr;
}

std::shared_ptr<Manifest> Player::GetBuildingManifestInThisBase(int type) {
    return GetBuildingManifestInBase(type, area);
}

std::shared_ptr<Manifest> Player::GetBuildingManifestInBase(int type, int barea) {
    if (!manifest) return nullptr;
    // The first match in list order wins if an area holds two buildings of one kind.
    for (const auto& m : *manifest)
        if (m && IsBuildingOf(*m, type) && m->In(barea)) return m;
    return nullptr;
}

std::shared_ptr<Manifest> Player::GetWarehouseManifestInThisBase() { return GetBuildingManifestInThisBase(kWarehouse); }
std::shared_ptr<Manifest> Player::GetShipyardManifestInThisBase() { return GetBuildingManifestInThisBase(kShipyard); }
std::shared_ptr<Manifest> Player::GetMerchantGuildManifestInThisBase() {
    return GetBuildingManifestInThisBase(kMerchantGuild);
}
std::shared_ptr<Manifest> Player::GetConstructionOfficeManifestInThisBase() {
    return GetBuildingManifestInThisBase(constructionOffice);
}
std::shared_ptr<Manifest> Player::GetShopManifestInThisBase() { return GetBuildingManifestInThisBase(kShop); }

bool Player::IsShopInThisBase() { return GetShopManifestInThisBase() != nullptr; }

// The result is indexed by building kind, with null for kinds not built here. Without a record
// list it has no slots at all, so check its size before indexing. Of two buildings of one kind the
// later one is kept.
Player::ManifestList Player::GetBuildingsInThisBase() {
    if (!manifest) return {};
    ManifestList out(buildingKinds);
    for (const auto& m : *manifest)
        if (m && !m->IsShip() && m->In(area) && m->typeID >= 0 && m->typeID < buildingKinds)
            out[size_t(m->typeID)] = m;
    return out;
}

int Player::GetFortLevel() { return BuildingLevel(kFort, area); }
int Player::GetFortLevel(int inArea) { return BuildingLevel(kFort, inArea); }
int Player::GetLighthouseLevel() { return BuildingLevel(kLighthouse, area); }
int Player::GetLighthouseLevel(int inArea) { return BuildingLevel(kLighthouse, inArea); }

// Looks at areas 0 to 200, not just the current one, and returns the largest number of buildings
// in one of them: 4 in area 12 and 6 in area 30 give 6.
int Player::GetMaxHousesCountInBase() {
    if (!manifest) return 0;
    std::array<int, 201> perArea{};
    for (const auto& m : *manifest)
        if (m && !m->IsShip() && m->area >= 0 && m->area <= 200) ++perArea[size_t(m->area)];
    return *std::max_element(perArea.begin(), perArea.end());
}

// Three outcomes: no record list gives an empty vector, a list in which no ship passes gives
// nullopt, and otherwise the ships are returned. Test the optional before using it. The pointers
// do not own the ships.
std::optional<std::vector<Ship*>> Player::GetSpawnedShips(bool onlyPlayerParty, bool includeWithoutMinCrew) {
    if (!manifest) return std::vector<Ship*>{};
    std::vector<Ship*> out;
    for (const auto& m : *manifest) {
        if (!m || !m->IsShip()) continue;
        Ship* s = m->ship.get();
        if (s == nullptr) continue;
        if (onlyPlayerParty && s->party != playerParty) continue;
        if (!includeWithoutMinCrew && m->GetCrew() < ShipData::GetMinCrew(m->typeID)) continue;
        out.push_back(s);
    }
    if (out.empty()) return std::nullopt;
    return out;
}

Player::ManifestList Player::GetShipsManifestsInArea(int a) {
    ManifestList out;
    if (!manifest) return out;
    for (const auto& m : *manifest)
        if (m && m->IsShip() && m->In(a)) out.push_back(m);
    return out;
}

// SpawnShipsMulti uses a chosen ship's localIndex as an index into this list, so the filter and
// the order must stay the same between the choice and the spawn.
Player::ManifestList Player::GetShipsManifestsAvailableForMultiplayer() {
    ManifestList out;
    if (!manifest) return out;
    for (const auto& m : *manifest)
        if (m && m->IsShip() && m->NearPos(mapPos)) out.push_back(m);
    return out;
}

bool Player::HaveShipsManifestsAvailableForMultiplayerMatchingTier(int minTier, int maxTier) {
    for (const auto& m : GetShipsManifestsAvailableForMultiplayer()) {
        const int t = MultiplayerSession::GetSessionTier(m->typeID);
        if (t >= minTier && t <= maxTier) return true;
    }
    return false;
}

// Bit t stands for tier t: ships of tiers 1 and 3 give 2 + 8 = 10. The & 31 keeps the shift within
// the 32 bits of the mask.
uint32_t Player::GetShipsTiersMasksAvailableForMultiplayer() {
    uint32_t mask = 0;
    for (const auto& m : GetShipsManifestsAvailableForMultiplayer())
        mask |= 1u << (MultiplayerSession::GetSessionTier(m->typeID) & 31);
    return mask;
}

// BackFromMulti uses the uid to find a played ship again among the reloaded records.
std::shared_ptr<Manifest> Player::FindManifestByUID(int uid) {
    if (!manifest) return nullptr;
    for (const auto& m : *manifest)
        if (m && m->uid == uid) return m;
    return nullptr;
}

int Player::ShipsInTownsCount() {
    return CountRecords([](const Manifest& m) {
        if (!m.IsShip()) return false;
        const Location* l = Map::GetLocation(m.area);
        // A ship whose area has no location on the map is not counted.
        return l != nullptr && l->IsTown();
    });
}

int Player::TotalShipsCount() {
    return CountRecords([](const Manifest& m) { return m.IsShip(); });
}

int Player::CountShipOfType(int type) {
    if (!manifest) return 0;
    int n = 0;
    for (const auto& m : *manifest) {
        if (!m || !m->IsShip()) continue;
        const ShipDataElement* e = ShipData::GetOrNull(m->typeID);
        // Compares the type from the ship data, not the record's typeID; a typeID without data is
        // passed over.
        if (e != nullptr && ToInt(e->type) == type) ++n;
    }
    return n;
}

int Player::CountConqueredTownsOfParty(int p) {
    if (!towns) return 0;
    int n = 0;
    for (int t : *towns) {
        const Location* l = Map::GetLocation(t);
        // Goes by the party a town first belonged to, since the towns in this list have been
        // conquered.
        if (l != nullptr && l->originalParty == p) ++n;
    }
    return n;
}

int Player::CountKnownLocationsOfParty(int p) {
    if (!Map::locations) return 0;
    int n = 0;
    for (const Ref<Location>& l : *Map::locations)
        if (l && l->originalParty == p && IsLocationKnown(l.get())) ++n;
    return n;
}

// In spite of the name, ships in other areas are left out, while buildings with a hold in this
// area are counted.
int Player::CountCargoInAllShips(int cargo) {
    if (!manifest) return 0;
    int n = 0;
    for (const auto& m : *manifest)
        if (m && InArea(*m) && m->hold) n += m->hold->GetCount(cargo);
    return n;
}

int Player::ClearCargoInAllShips(int cargo) {
    if (!manifest) return 0;
    int removed = 0;
    for (const auto& m : *manifest) {
        if (!m || !InArea(*m) || !m->hold) continue;
        // The count must be read before the hold is cleared, or the sum would stay 0.
        removed += m->hold->GetCount(cargo);
        m->hold->ClearCargo(cargo);
    }
    return removed;
}

int Player::ClearCargoInAllShips(int cargo, int clearCount) {
    if (!manifest) return 0;
    int removed = 0;
    for (const auto& m : *manifest) {
        if (removed >= clearCount) break;
        if (!m || !InArea(*m) || !m->hold) continue;
        // Takes what is still wanted, hold by hold: with clearCount 10 and holds of 4, 0 and 8 it
        // takes 4, nothing and 6, leaving 2. If there is too little, the result is less than
        // clearCount.
        int take = std::min(m->hold->GetCount(cargo), clearCount - removed);
        if (take <= 0) continue;
        m->hold->Add(cargo, -take);
        removed += take;
    }
    return removed;
}

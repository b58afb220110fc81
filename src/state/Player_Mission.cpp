// Mission start and the player's fleet at sea: turning the records of the current area
// into ships when the sea scene starts a mission, placing ships that join later, anchoring
// and weighing anchor, and following origin shifts.

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "quests/SideQuestsManager.h"
#include "screens/Mission_UI.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/TimeManager.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/OpenWorld.h"

namespace {

// Used when the fleet holds no ship record at all, so that a mission start still has one ship to
// spawn.
constexpr int defaultShipType = 861;
constexpr float spawnHeading = 30.0f;
// A candidate place for a new ship is free when no ship of the area is closer than this.
constexpr float freePlaceDistance = 10.0f;
// Bounds the search in SpawnNewShip: candidates lie 30 apart on z, so the last lies 63 * 30 = 1890
// beyond the first.
constexpr int newShipCandidates = 64;

// A record whose ship already exists does not match, so spawning again in the same area makes no
// second ship for it.
bool WaitsToBeSpawned(const Manifest& m) { return m.IsShip() && m.area == Player::area && !m.ship; }

// Places a ship just made for a record of the player's fleet: seated in the player party
// while keeping the flag it was given, readied, turned and (in a harbour) shifted.
void SeatSpawnedShip(Ship* ship, bool port, bool openWorldCreatedTown) {
    // Must be read before SetParty and written back after it: this is what lets the flag that
    // SpawnShips put on the record survive the change of party.
    int flag = ship->manifest->flag;
    Ship::SetParty(ship, 0);
    ship->manifest->flag = flag;
    Ship::UpdateSpawnedShip(ship);
    Transform* t = ship->transform();
    Vector3 e = t->localEulerAngles();
    // The upper bound is exclusive, giving 70 to 109 whole degrees.
    e.y = float(Random::Range(70, 110));
    t->SetLocalEulerAngles(e);
    if (port) {
        Vector3 p = t->position();
        // Only x is scattered (-20 to 19), so ships lined up along z in a harbour keep their
        // spacing of 30.
        p.x += float(Random::Range(-20, 20));
        t->SetPosition(p);
    }
    if (openWorldCreatedTown) ShipControl::AddShip(ship);
}

// Ships at sea of the fleet's records in the current area, the preview ship left out.
bool PlaceOccupied(const Vector3& point) {
    if (!Player::manifest) return false;
    for (const auto& m : *Player::manifest) {
        // Records elsewhere or without a ship object have no position in this scene to compare
        // with.
        if (!m || !m->IsShip() || m->area != Player::area || !m->ship || m->isShipBook) continue;
        Vector3 d = m->ship->transform()->position() - point;
        if (d.magnitude() < freePlaceDistance) return true;
    }
    return false;
}

}  // namespace

void Player::StartMission1() {
    atSea.missionDamage = 0;
    atSea.captureExp = 0;
    OpenWorld::Initialize();
}

// Chooses the start point and flag from the location and the scene's marker, spawns the fleet
// there, then picks the place for the preview ship.
void Player::StartMission2() {
    Location* loc = Map::GetLocation(area);
    if (loc != nullptr && manifest) {
        for (const auto& m : *manifest)
            if (m && m->IsShip() && m->area < 0) Log::Error("ship in area -1");
    }
    // The start goes on regardless: SpawnShips then adds a default ship, and AddShip creates the
    // list.
    if (!manifest) Log::Error("No manifest in start mission");
    Party::SetPlayer(party);

    GameObject* marker = GameObject::Find("PLAYER_FLEET");
    Vector3 start{0, 0, 0};
    bool port = false;
    int changeFlag = -1;
    // A town counts as a harbour even without a marker. Elsewhere only a marker makes it one; with
    // neither, the fleet starts at the origin in the open-sea grid.
    if (loc != nullptr && loc->IsTown()) {
        start = marker != nullptr ? marker->transform()->position() : Vector3(0, 0, 600);
        port = true;
        // A town taken by AddTown has party 0, which SpawnShips ignores as a flag, so the ships
        // keep their own there.
        changeFlag = loc->party;
    } else if (marker != nullptr) {
        start = marker->transform()->position();
        port = true;
    }
    SpawnShips(start, port, changeFlag);

    // Reset first, so that a scene without preview points does not keep the place of an earlier
    // mission.
    atSea.currSpawnShipBookPos = Vector3(0, 0, 0);
    std::vector<GameObject*> bookPoints = GameObject::FindGameObjectsWithTag("Start_ShipBook");
    if (!bookPoints.empty()) {
        // The chosen point is switched off too; only its position is used, brought down to y 0.
        for (GameObject* go : bookPoints) go->SetActive(false);
        GameObject* chosen = bookPoints[size_t(Random::Range(0, int(bookPoints.size())))];
        Vector3 p = chosen->transform()->position();
        p.y = 0;
        atSea.currSpawnShipBookPos = p;
    }
    Mission_UI::EnableMap();
    OnFleetSpawned();
}

void Player::OnFleetSpawned() {
    if (ShipControl::instance) ShipControl::instance->fleetSpawned = true;
    SaveWaitingForFleet();
}

// For these three parties the flag becomes -1, meaning that each ship keeps the flag on its
// record.
void Player::SpawnShips(const Vector3& pos, bool port, int changeFlag) {
    if (changeFlag == cannibalParty || changeFlag == smugglersParty ||
        changeFlag == static_cast<int>(SideQuestsManager::merchantTownParty))
        changeFlag = -1;
    SpawnShips(pos, port, changeFlag, Map::GetLocation(area), mapPos, false);
}

void Player::SpawnShips(const Vector3& pos, bool port, int changeFlag, Location* loc, const Vector3& mPos,
                        bool openWorldCreatedTown) {
    // SpawnNewShip later counts its candidate places from here, and OnOffsetPositions keeps the
    // point in step with the world.
    atSea.currSpawnShipsStartPos = pos;
    std::shared_ptr<Manifest> selected;
    if (!openWorldCreatedTown) {
        bool anyWaiting = false;
        std::shared_ptr<Manifest> firstShip;
        if (manifest) {
            for (const auto& m : *manifest) {
                if (!m) continue;
                if (WaitsToBeSpawned(*m)) anyWaiting = true;
                if (!firstShip && m->IsShip()) firstShip = m;
            }
        }
        // With no ship waiting here, the first ship record of the list is brought to this area,
        // wherever it was. Records of buildings do not count.
        if (!anyWaiting) {
            if (firstShip) {
                firstShip->area = area;
                firstShip->MoveTo(mPos);
            } else {
                AddShip(defaultShipType);
            }
        }
        if (manifest) {
            // A uid of 0 stands for no selection. The selected ship takes the start point itself,
            // whatever its place in the list.
            for (const auto& m : *manifest)
                if (m && ShipControl::lastSelectedShipUID != 0 && WaitsToBeSpawned(*m) &&
                    m->uid == ShipControl::lastSelectedShipUID) {
                    selected = m;
                    break;
                }
        }
    }
    if (!manifest) return;

    // Place 0 is reserved for the selected ship; without one, the first record spawned gets it.
    int slot = selected ? 1 : 0;
    int row = selected ? 1 : 0;
    int column = 0;
    bool giver = loc != nullptr && loc->IsSideQuestsBase();

    // A copy: spawning may not change the list, but a record that a ship's start-up removes
    // must not invalidate the walk.
    const ManifestList records = *manifest;
    // The copied list shares ownership, so a record dropped from the fleet during the walk stays
    // alive until the walk ends.
    for (const auto& m : records) {
        if (!m || !WaitsToBeSpawned(*m)) continue;
        if (openWorldCreatedTown && (loc == nullptr || m->area != loc->area)) continue;
        Vector3 offset{0, 0, 0};
        if (m != selected) {
            // At a side-quest base the second place stays empty: in a harbour the ships lie at z
            // 0, 60, 90 instead of 0, 30, 60.
            if (slot == 1 && giver) {
                row += 1;
                slot = 2;
                giver = false;
            }
            offset = port ? Vector3(0, 0, 30.0f * float(slot))
                          : Vector3(float(column * spawnspreadX), 0, float(row * spawnspread));
            slot += 1;
            // The grid fills along z first. If maxspawninrow were 3, four ships without a selected
            // one would get (column, row) 0,0; 0,1; 0,2; 1,0.
            if (row + 1 >= maxspawninrow) {
                column += 1;
                row = 0;
            } else {
                row += 1;
            }
        }
        // The record takes the player's own map position; mPos serves only the ship brought in
        // above.
        m->MoveTo(mapPos, area);
        if (changeFlag >= 1) m->flag = changeFlag;
        Vector3 at = pos + offset;
        Ship* ship = m->SpawnShip(at.x, at.y, at.z, spawnHeading);
        if (ship != nullptr) SeatSpawnedShip(ship, port, openWorldCreatedTown);
    }
}

void Player::SpawnShipsInOpenWorldCreatedTown(Location* loc, GameObject* townGO) {
    if (loc == nullptr) return;
    GameObject* marker = GameObject::Find("PLAYER_FLEET");
    Vector3 start;
    if (marker != nullptr)
        start = marker->transform()->position();
    else
        start = (townGO != nullptr ? townGO->transform()->position() : Vector3(0, 0, 0)) + Vector3(0, 0, 600);
    SpawnShips(start, true, loc->party, loc, loc->Pos(), true);
}

void Player::SpawnNewShip(const std::shared_ptr<Manifest>& m, bool shipBook, bool select) {
    if (!m) return;
    const auto* controlled = ShipControl::GetShips();
    int n = controlled != nullptr ? int((*controlled)->size()) : 0;
    Vector3 base = shipBook ? currSpawnShipBookPos : currSpawnShipsStartPos;
    Vector3 point;
    // Starting at the number of controlled ships skips places probably taken: with 3 ships the
    // first candidate is 90 along z.
    for (int i = n; i < n + newShipCandidates; ++i) {
        point = base + Vector3(0, 0, 30.0f * float(i));
        point.y = 0;
        // The preview ship takes the first candidate; after the last occupied candidate
        // the loop ends on it, which is then taken anyway.
        if (shipBook || !PlaceOccupied(point)) break;
    }
    Ship* ship = m->SpawnShip(point.x, point.y, point.z, spawnHeading);
    if (ship == nullptr) return;
    ShipControl::AddShip(ship);
    Ship::SetParty(ship, party);
    if (anchored) {
        Vector3 e = ship->transform()->localEulerAngles();
        e.y = 270;
        ship->transform()->SetLocalEulerAngles(e);
    }
    // While the preview is open, a fleet ship is created hidden and remembered, and is not
    // selected even when `select` is true.
    if (shipBookMode && !m->isShipBook) {
        ship->gameObject()->SetActive(false);
        atSea.shipBeforeBookMode = ship;
    } else if (select) {
        ShipControl::SelectShip(ship);
    }
}

// Both remembered points must move with the origin, or later ships would appear displaced by the
// shift.
void Player::OnOffsetPositions(const Vector3& offset) {
    atSea.currSpawnShipBookPos = atSea.currSpawnShipBookPos + offset;
    atSea.currSpawnShipsStartPos = atSea.currSpawnShipsStartPos + offset;
    if (!shipBookMode || !manifest) return;
    for (const auto& m : *manifest) {
        if (!m || !m->IsShip() || !m->ship) continue;
        GameObject* go = m->ship->gameObject();
        // Only hidden ships, such as the one SpawnNewShip deactivates during the preview, are
        // moved here.
        if (go->activeSelf()) continue;
        Transform* t = go->transform();
        t->SetPosition(t->position() + offset);
    }
}

// The flag, the stopped ships and the raised counter all come before Save, so that the stored
// record already holds the anchored state.
void Player::Anchor() {
    whereabouts.anchored = true;
    if (ShipControl::instance) ShipControl::instance->SetShipMode(0);
    if (Time::timeScale() != 1.0f && TimeManager::Instance() != nullptr)
        TimeManager::Instance()->ChangeTimeScale(1);
    if (auto ships = GetSpawnedShips(); ships) {
        for (Ship* s : *ships) {
            Ship::Stop(s);
            Ship::UnloadAllAmmo(s);
            s->mode = eShipMode::sail;
        }
    }
    RaiseChangesCounter();
    Save();
    if (ShipControl::instance) ShipControl::instance->OnAnchored(true);
}

void Player::UnAnchor() {
    whereabouts.anchored = false;
    // Without records only the flag changes: nothing is saved and ShipControl is not told.
    if (!manifest) return;
    if (auto ships = GetSpawnedShips(); ships)
        for (Ship* s : *ships) Ship::LoadBatteriesIfNeeded(s);
    RaiseChangesCounter();
    Save();
    if (ShipControl::instance) ShipControl::instance->OnAnchored(false);
}

int Player::GetLocSize() {
    Location* loc = Map::GetLocation(area);
    // An area without a location counts as size 4.
    return loc != nullptr ? loc->size : 4;
}

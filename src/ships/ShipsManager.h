#pragma once
// The registry of the sea scene's live ships: one array of slots (empty slots allowed)
// and the questions the game asks about them (nearest enemy, fort targets, boarding,
// counts by party, match ids). All members are class-wide; the sea scene's component sets
// them up when it is created and compacts the array one second after its first frame.
// Scans run in slot order, distances compare squared and "within" is strict.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class BarrelTrap;
class Manifest;
class Ship;
struct Vector3;
template <class T> class TypeBuilder;

class ShipsManager : public Component {
public:
    using ShipArray = std::vector<Ship*>;

    // ---- Registry ---------------------------------------------------------------------
    // Makes the type's ship at (x, 0, z) turned by the heading and active; none (logged)
    // when the type's template cannot make a ship. `y` plays no part.
    static Ship* SpawnShip(int typeID, float x, float y, float z, float heading);
    // Into the first empty slot, else the array grows by one slot.
    static void Add(Ship* ship);
    // Out of the player's fleet list, then the first slot holding it is emptied.
    static void Remove(Ship* ship);
    static const std::vector<Ref<Ship>>& GetShips() { return ships; }
    static const std::vector<Ref<Ship>>& GetAllShips() { return ships; }
    static int GetAllShipsCount() { return static_cast<int>(ships.size()); }
    static Ship* GetShipAtIndex(int index);
    static void OnOffsetPositions(const Vector3& offset);
    static void RemovePartyShips(int party);

    // ---- Lookups and counts -----------------------------------------------------------
    static Manifest* FindManifestByUID(int uid);
    static Ship* FindMultiplayerShip(int party, int id);
    // None (not an empty array) when the party has no ship.
    static std::optional<ShipArray> GetAllShipsOfParty(int party);
    static std::optional<ShipArray> GetAllNonNetPlayerShips();
    static int GetNumberShipsOfPartyRange(int low, int high);
    static int GetNumberOfPartyShips(int party, bool onlyAlive, bool includeCargo);
    static int GetNumberOfNonNetPlayerShips(bool onlyAlive, bool includeCargo);
    static bool IsPartyShip(int party, bool onlyTownProtection = false);
    static bool IsEnemyShip(int party);
    static bool IsEnemyNotQuestShip(int party);
    static bool IsEnemyWhiteFlagShip(int party);
    static bool IsEnemyShipNearby();
    static bool CanOpenMap();
    static Ship* FindNearestShip(const Vector3& position, float range);
    static Ship* GetWhiteFlagShipInDist(const Ship* ship, float distance);
    static Ship* FindNearestShipInDirection(const Ship* ship, const Vector3& position, const Vector3& direction);
    static Ship* FindNearestShipEnemyParty(Ship* ship, float range, bool onlyNation = false, bool onlyPlayer = false,
                                           bool forKraken = false);
    static Ship* FindNearestShipEnemyPartyForKraken(Ship* ship, float range);
    static Ship* FindShipToAIFight(const Ship* ship);
    // A ship alongside that the player's ship may board by fighting: living, boardable, of
    // neither its party nor the player's friend, not under the white flag.
    static Ship* FindShipToFight(const Ship* ship);
    static Ship* FindShipToBoard(const Ship* ship, float range = 90);
    static Ship* FindFortTarget(const Vector3& position, const Vector3& direction, int flag, bool checkRange,
                                bool onlyPlayer);
    static Ship* FindPlayerFortTarget(const Vector3& position, const Vector3& direction);

    // ---- Barrels -----------------------------------------------------------------------
    // The match barrels (joined by BarrelTrap.InitMultiplayer) and, outside a match, the
    // floating ones (joined when they land); a barrel leaves the list when it explodes or
    // goes.
    static void AddBarrel(BarrelTrap* barrel);
    static void RemoveBarrel(BarrelTrap* barrel);
    // The first barrel with that match id, else none.
    static BarrelTrap* FindMultiplayerBarrel(int id);
    // Some listed barrel lies strictly within the distance of the position (3-D).
    static bool IsBarrelInDist(const Vector3& position, float distance);
    static inline std::vector<Ref<BarrelTrap>> barrels;

    void Awake() override;
    void Start() override;
    static void Describe(TypeBuilder<ShipsManager>& type);

    // The slots; a slot whose ship was destroyed reads as none.
    static inline std::vector<Ref<Ship>> ships;
    static inline Ref<ShipsManager> inst;

    static void ResetForTests();

private:
    Routine Compaction();
};

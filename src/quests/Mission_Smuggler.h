#pragma once
// The pending smugglers' meeting found by a tavern rumour: one process-wide record (area
// and goods), not saved, and the meeting object placed while its area is built, whose
// controller (this component) spawns the smuggler, makes the deal when the player comes
// alongside slowly with the goods, turns to a fight when the smuggler is hit, and sends a
// patrol of two warships after a while. Also the free-point search of the side quests.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "state/eCargo.h"

class GameObject;
class Manifest;
class Renderer;
class Routine;
class Ship;
template <class T> class TypeBuilder;

class Mission_Smuggler : public Component {
public:
    static bool HasMission() { return area >= 0; }
    // No pending meeting: area -1, no goods.
    static void Clear();
    static void ResetForTests() {
        Clear();
        instance = nullptr;
    }
    // A new meeting on a free island near a random known town (none when there is none),
    // learnt by the player, with one of the smugglers' goods.
    static void Generate();
    // For the meeting's area, "tSmugglerMission" with the goods' name and the smugglers'
    // unit price; the empty text for any other area.
    static std::string GetDescription(int inArea);
    // When the meeting is in this area, places the meeting object "Mission_Smuggler" at
    // the origin and keeps it in `instance`.
    static void LoadLocation(int inArea);
    // Removes the meeting object when there is one.
    static void UnloadLocation();
    // A random point at distance searchRadius from position (on the sea plane) where a
    // sphere of sphereRadius dropped from above hits nothing; after 100 tries position
    // itself, which callers compare with to know that nothing is free.
    static Vector3 GetFreeRandomPointAround(const Vector3& position, float searchRadius, float sphereRadius);
    // The search above, none when nothing is free: a ship is then not spawned at all,
    // rather than on top of the ship it was placed around.
    static std::optional<Vector3> FindFreePointAround(const Vector3& position, float searchRadius,
                                                      float sphereRadius);
    // A new ship of the type for the party at a free point that far around the player's
    // active ship, heading 0, in its party; none (logged under `who`) without an active ship
    // or free water. Its record is given back through `record` when asked for.
    static Ship* SpawnShipAroundPlayer(int typeId, int party, float distance, float clearance, const char* who,
                                       std::shared_ptr<Manifest>* record = nullptr);

    // The trade alongside: the goods sold for the smugglers' price, as many as the
    // smuggler can take twice over but at least 5; without the goods the smugglers fight.
    void MakeDeal();

    static void Describe(TypeBuilder<Mission_Smuggler>& type);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static inline int32_t area = -1;
    static inline eCargo cargo = eCargo::num;
    // The meeting object while its area is built.
    static inline Ref<GameObject> instance;

    Ref<Ship> smuggler;
    Ref<Ship> myShip;
    bool dealDone = false;
    bool fight = false;
    // The marker ring of the template (may be absent) and its renderer.
    Ref<GameObject> circle;
    Ref<Renderer> cr;

private:
    Routine SmugglerRoutine();
    Routine WatchRoutine();
    Routine PatrolRoutine();
    void StartFight(const char* key);
    void RemoveCircle();
};

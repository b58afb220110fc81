#pragma once
// The pending smugglers' meeting found by a tavern rumour: one process-wide record (area
// and goods), not saved, and the meeting object placed while its area is built. The
// meeting controller of the sea scene comes later.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "state/eCargo.h"

class GameObject;

class Mission_Smuggler {
public:
    static bool HasMission() { return area >= 0; }
    // No pending meeting: area -1, no goods.
    static void Clear();
    static void ResetForTests() {
        Clear();
        instance = nullptr;
    }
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

    static inline int32_t area = -1;
    static inline eCargo cargo = eCargo::num;
    // The meeting object while its area is built.
    static inline Ref<GameObject> instance;
};

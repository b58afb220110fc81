#pragma once
// The one process-wide game state and the owner of the save record (preference
// "SaveGame"). All members are static and live for the process; game thread only.
#include <cstdint>
#include <memory>
#include <string>

class Special;
class Upgrade;

class Player {
public:
    // Whether advertisements are removed, also before the state is set up: then read
    // from the stored save record.
    static bool HasRemovedAds();

    // The state has been set up (a save loaded or a new game started).
    static inline bool initialized = false;
    // The bought features; none until the state is set up.
    static inline std::shared_ptr<Special> special;
    // The flag the player flies (an eParty number), paired with the player in the
    // parties' friend table.
    static inline int32_t flag = 22;
    // The pirate parties (22 upward) whose flags the player has taken; none until set up.
    static inline std::shared_ptr<Upgrade> pirateFlags;
    // A full-screen advertisement may be shown in the current trip.
    static inline bool canShowAdsInCurrentTrip = false;

    static inline const std::string saveKey = "SaveGame";

    static void ResetForTests();
};

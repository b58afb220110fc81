#pragma once
// The one process-wide game state and the owner of the save record (preference
// "SaveGame"). All members are static and live for the process; game thread only.
#include <memory>
#include <string>

class Special;

class Player {
public:
    // Whether advertisements are removed, also before the state is set up: then read
    // from the stored save record.
    static bool HasRemovedAds();

    // The state has been set up (a save loaded or a new game started).
    static inline bool initialized = false;
    // The bought features; none until the state is set up.
    static inline std::shared_ptr<Special> special;
    // A full-screen advertisement may be shown in the current trip.
    static inline bool canShowAdsInCurrentTrip = false;

    static inline const std::string saveKey = "SaveGame";

    static void ResetForTests();
};

#pragma once
// The main quest line's manager. Its campaign state (restore points, the object store and
// the quest-held map state) is static and lives for the process, saved as the quest
// record inside the player's save; the component only marks the sea scene's manager.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "quests/QActionItemsStore.h"

class QuestsManager : public Component {
public:
    // Resets the quest state: no active action, saved uids -1, switches off, store and
    // map state emptied. The campaign list stays.
    static void ClearAllMembers();
    // The quest record: ','-terminated fields beginning with the tag; never ';'.
    static std::string GetSaveString();
    // Clears the state and reads a quest record.
    static void LoadFromString(const std::string& s);

    // True when uid lies at or before the last done action in the campaign list.
    static bool IsDoneAction(int uid);
    // Records the area when its location exists, is hidden by quests and is not recorded.
    static void UnlockHiddenLocation(int area);
    static bool IsUnlockedHiddenLocation(int area);
    // The active action's marker (an eParticleSelection value) for the area; num (5)
    // while no action is active.
    static int GetLocationSelectionOnMap(int area);

    static void HideBuildingOnMap(bool hide, int area, int bType);
    static bool IsHiddenBuildingOnMap(int area, int bType);
    static void DisableFleetsDestination(bool disable, int area, bool military);
    static bool IsFleetDestinationDisabled(int area, bool military);
    static void SetLocationMarkerPosition(int area, const std::string& marker,
                                          const Vector3& localPos);
    static bool IsHiddenMapUI() { return hiddenMapUI > 0; }
    static bool IsLockedMapUI() { return lockedMapUI > 0; }
    static bool IsBlockedKrakenUse() { return blockedKrakenUse > 0; }
    static bool IsDisabledBoarding() { return disabledBoarding > 0; }

    // Back to the process-start values (the campaign list emptied too).
    static void ResetForTests();

    void Awake() override;
    void OnDestroy() override;

    static inline const std::string tagSaveQuests = "!#@QUESTS%^!";
    static constexpr int32_t currentSaveVersion = 1;
    static inline int32_t lastFirstCampaignActionUID = 427;
    static inline int32_t mission16WhydahActionUID = 314;
    static inline int32_t mission15LastActionUID = 292;
    static inline int32_t mission4LastActionUID = 621;
    static inline int32_t mission5LastActionUID = 166;
    static inline int32_t mission15ActionUIDBeforeOldLockMap = 378;
    static inline int32_t mission15UnlockMapUIActionUID = 612;

    // The sea scene's manager, or none.
    static inline Ref<QuestsManager> instance;
    // The uids of the campaign list in campaign order; filled when the quest project is
    // loaded.
    static inline std::vector<int32_t> projectItemUIDs;
    // The object store by store id, in the order the stores were made or read.
    static inline std::vector<QActionItemsStore> storeData;
    static inline int32_t saveActiveActionUID = -1;
    static inline int32_t saveActiveNextActionUID = -1;
    static inline int32_t saveActiveActionParentUID = -1;
    static inline int32_t logTextActionUID = -1;
    static inline int32_t lastDoneActionUID = -1;
    static inline int32_t hiddenMapUI = 0, lockedMapUI = 0;
    static inline int32_t blockedKrakenUse = 0, disabledBoarding = 0;
    // Sets: only presence matters; kept in the order the keys were added or read.
    static inline std::vector<int32_t> hiddenBuildingsOnMap;
    static inline std::vector<int32_t> disabledFleetDestinations;
    static inline std::vector<int32_t> unlockedHiddenLocations;
    static inline std::vector<std::pair<std::string, Vector3>> changedLocationMarkerPositions;
    // Fields after the last one this version knows, written back unchanged (each with its
    // closing ',').
    static inline std::string unknownRestOfRecord;
};

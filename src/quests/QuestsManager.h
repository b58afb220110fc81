#pragma once
// The main quest line's engine. It loads the quest project once per process, flattens it
// into the campaign list, keeps one item active as a live action object, steps it each
// frame and moves on when it is done; it restores the player's place from the quest record
// and answers the rest of the game through the active action. The campaign state (the
// project, the list, the active action, restore points, object store, quest-held map
// state) is static and lives for the process, saved as the quest record inside the
// player's save; the component of the sea scene drives the start and the stepping.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "quests/QActionItemsStore.h"
#include "state/eParticleSelection.h"

namespace Qorquest {
class Project;
class ProjectItem;
}
class FloatingCrate;
class GameObject;
class Fleet;
class MUI_Scroll;
class Manifest;
class QAction;
class Ship;
class Window_Quest;
class Wreck;
template <class T> class TypeBuilder;

class QuestsManager : public Component {
public:
    // Resets the quest state: no active action, saved uids -1, switches off, store and
    // map state emptied. The campaign list stays.
    static void ClearAllMembers();
    // The quest record: ','-terminated fields beginning with the tag; never ';'. With an
    // action active, its uid, the next item's and its parent's become the restore points.
    static std::string GetSaveString();
    // Clears the state and reads a quest record.
    // False when the text could not be read whole (what could be read is kept).
    static bool LoadFromString(const std::string& s);

    // An action class of the table: its name (the template id) and a maker.
    struct ActionType {
        std::string name;
        std::unique_ptr<QAction> (*create)();
    };

    // Loads "Quests/Quests" once per process; a failure leaves an empty project (and an
    // empty campaign) and logs "Failed to load quests".
    static void Init();
    static void FillActionObjectTypes();
    // Clears, with an error logged, the store ids and marker names under item that hold a
    // separator of the quest record; Init runs it on the loaded project.
    static void RefuseUnsafeRecordNames(Qorquest::ProjectItem& item);
    // Appends the actions under item to the campaign list: excluded subtrees ("//!!")
    // are skipped, groups and folders give their children, any other item is one action.
    static void FillQuestItems(const Qorquest::ProjectItem* item);
    static const ActionType* GetActionObjectType(std::string_view id);

    // Ends the active action (recording it as the last done) and starts `item`; none
    // finishes the campaign. Raises the player's changes counter.
    static void SetActiveAction(const Qorquest::ProjectItem* item);
    // Starts the item after the active one (the first when none is active).
    static void SetNextActiveAction();
    static int GetActiveActionUID();
    static QAction* GetActiveAction() { return activeAction.get(); }
    // Positions and lookups in the campaign list only.
    static int FindProjectItemIndex(const Qorquest::ProjectItem* item);
    static const Qorquest::ProjectItem* FindProjectItemByUID(int uid);
    static int FindProjectItemIndexByUID(int uid);
    // True when uid lies at or before the last done action in the campaign list.
    static bool IsDoneAction(int uid);
    // The percent of the campaign up to lastUID that lies before the active action.
    static int GetProgressPercentToAction(int lastUID);
    // The quest log: the formatted text of the item named by logTextActionUID (a log-text
    // or dialogue action), in the current language; empty without one.
    static std::string GetCurrentLogText();
    // The active action's item becomes the source of the quest log text.
    static void SetLogTextAction(const QAction& action);
    // Removes a store (its objects stay, untracked) and raises the changes counter.
    static void ClearStoreData(const std::string& storeId);
    // Appends an object made by fromAction in the player's area to the store (made with
    // this type when new); a type or area mismatch is logged and the item added anyway.
    static void AddStoreData(const std::string& storeId, int val, const QAction& fromAction,
                             QActionItemsStore::eType type);
    // The store's own item list, or none (a store of another type is logged).
    static std::vector<QActionStoreItem>* GetStoreData(const std::string& storeId, QActionItemsStore::eType type);
    // Once per change of area (and after a load): removes the stored ships, wrecks and
    // crates of other areas from the scene and re-creates the missing ones of this area,
    // replaying on each re-created ship the modifiers done since its creating action.
    static void UpdateStoreData();
    // The names of the store's types, as the logs write them.
    static const char* StoreTypeName(QActionItemsStore::eType type);

    // Queries answered by the active action (neutral answers without one).
    static std::string GetTreasureIslandChangedScene();
    static int GetTreasureIslandDifficulty();
    static std::string GetTreasureIslandStartText();
    static bool OnFoundTreasureOnTreasureIsland();
    static bool CanLootQuestFloatingCrate(FloatingCrate* item);
    static bool OnLootFloatingCrate(FloatingCrate* item);
    static bool CanLootQuestWreck(Wreck* wreck);
    static bool OnLootWreck(Wreck* wreck);
    static std::optional<std::vector<Vector3>> GetTargetsPosition();
    static eParticleSelection GetFleetSelectionOnMap(Fleet* fleet);
    static bool IsWaitingToCaptureShip(Ship* ship);
    static int GetWaitingToCaptureShipBreakBoardingCrewPercent(Ship* ship);
    static void OnBreakBoardingByCrewPercent(Ship* ship);
    // The active action's answer, else the delayed disable of this scene's manager: set,
    // less than 30 s of game time ago, and the player still in the same area.
    static bool IsTownInfoDisabled();
    // The area of the first visible location the active action marks, or -1.
    static int GetLocationForCenterOnMap();

    // Shows the text in the quest dialogue window once the window is free: the treasure
    // island's window while that scene runs, else the HUD's once the HUD shows. Needs
    // this scene's manager (logged and dropped without one).
    static void ShowQuestDialogMsg(const std::string& msg);

    // Per-scene services.
    void SetDelayedTownInfoDisabled();
    // The quest line is lost: stepping stops in this scene from the next frame on.
    void QuestFailed();
    bool IsStarted() const { return started; }
    // Makes the manager on `go` current when none is.
    static void CheckInitPreAwake(GameObject* go);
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
    // The marker object's world position, or where it stands at its moved local position.
    static Vector3 GetChangedLocationMarkerPosition(int area, const std::string& marker, GameObject* markerObj);
    // Hides / locks the map button (each 0 or 1) and redraws it when the HUD exists.
    static void LockMapUI(bool hidden, bool locked);
    // Blocks summoning the sea monster; the ship control refreshes its ammunition text.
    static void BlockKrakenUse(bool blocked);
    static void DisableBoarding(bool disabled);
    static bool IsHiddenMapUI() { return hiddenMapUI > 0; }
    static bool IsLockedMapUI() { return lockedMapUI > 0; }
    static bool IsBlockedKrakenUse() { return blockedKrakenUse > 0; }
    static bool IsDisabledBoarding() { return disabledBoarding > 0; }

    // The testers' panel (scene widgets call these by name). A row was clicked: a folder
    // is shown, an action becomes the active one at once, an unknown uid is reported.
    void OnTestSetActiveActionUID(int uid);
    // Shows the parent of the folder shown, when there is one.
    void OnTestQuestsFolderUp();
    // The message naming the active action, over the other windows.
    void OnTestShowQuestsInfo();
    // The two mode switches have no effect.
    void OnTestSwitchGodMode() {}
    void OnTestSwitchImmortalMode() {}
    // Shows folder's children as rows copied from the first template row (names beginning
    // with "//!!" are left out, folders end in " =>") and sizes the scroll area to them.
    void FillTestSetActiveActions(const Qorquest::ProjectItem* folder, bool fromInit);
    // The untranslated message "Active action:" with the active item's parent and name (or
    // "none"); hideSettings hides the other HUD windows first.
    void OnTestShowQuestsInfo2(bool hideSettings);
    // The text of that message.
    static std::string ActiveActionInfoText();

    // Builds with quest test loading only (the GALEBORN_QUEST_TEST_LOADING option, off
    // for the game players run): the project and the English translation are fetched over
    // HTTPS from testWWWPath instead of the built-in resources, then the start goes on.
    // A failed or unreadable answer is logged and the built-in project used.
    Routine LoadTestProjectFromWWW();

    // Back to the process-start values (the project, campaign list and table too).
    static void ResetForTests();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<QuestsManager>& type);

    static inline const std::string tagSaveQuests = "!#@QUESTS%^!";
    static constexpr int32_t currentSaveVersion = 1;
    static inline int32_t lastFirstCampaignActionUID = 427;
    static inline int32_t mission16WhydahActionUID = 314;
    static inline int32_t mission15LastActionUID = 292;
    static inline const std::string mission15EnemiesStoreDataId = "EnemiesM15";
    static inline int32_t mission4LastActionUID = 621;
    static inline int32_t mission5LastActionUID = 166;
    static inline int32_t mission15ActionUIDBeforeOldLockMap = 378;
    static inline int32_t mission15UnlockMapUIActionUID = 612;

    // The sea scene's manager, or none.
    static inline Ref<QuestsManager> instance;
    static inline const std::string item_id_QFolder = "QFolder";
    static inline const std::string item_name_prefix_excluded = "//!!";
    static inline bool testSettings = false;
    static inline bool testFromWWW = false, testFromFiles = false;
    // The test address of the test loading (files are its text followed by their names);
    // given by the build that compiles the test loading in (GALEBORN_QUEST_TEST_ADDRESS),
    // empty otherwise.
    static std::string testWWWPath;
    // The folder the test panel shows (none: the project's root).
    static inline const Qorquest::ProjectItem* currentTestSettingsFolder = nullptr;
    static inline const std::string testQuestsFile = "Quests.xml";
    static inline const std::string testTranslationFile = "locEN.txt";
    // The text resource of the tester account ids (one per line; '#' begins a comment),
    // shipped with the build and never downloaded.
    static inline const std::string testerAccountsResource = "Quests/Testers";
    // The project has been loaded (once per process).
    static inline bool initialized = false;
    static std::unique_ptr<Qorquest::Project> project;
    // The campaign list: the action items of the project in campaign order.
    static inline std::vector<const Qorquest::ProjectItem*> projectItems;
    static inline std::vector<ActionType> actionObjectTypes;
    static std::unique_ptr<QAction> activeAction;
    // Counts the action objects made, so that the stepping loop can tell a new one.
    static inline uint64_t activeActionSerial = 0;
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

    // This scene's manager: the start routine has run; the quest line was lost here; the
    // delayed town-info disable (game time, 0 never set, and the area).
    bool started = false;
    bool gameDefeat = false;
    // The test panel: the whole panel, its window, the two template rows (the distance
    // between them is the row step), the scroll area of the rows, the two mode check
    // boxes, the rows shown and the scroll area's first half-height (-1 until measured).
    Ref<GameObject> testSettingsGroup;
    Ref<GameObject> testSettingsWindow;
    Ref<GameObject> testSettingsFirstQuestItem;
    Ref<GameObject> testSettingsNextQuestItem;
    Ref<MUI_Scroll> testSettingsScroll;
    Ref<GameObject> testSettingsGodModeCheckbox;
    Ref<GameObject> testSettingsImmortalModeCheckbox;
    std::vector<Ref<GameObject>> currTestSettingsItems;
    float testSettingsCcrollSizeOrg = -1;
    float delayedTownInfoDisabledStartTime = 0.0f;
    int32_t delayedTownInfoDisabledArea = -1;

private:
    Routine ShowQuestDialogMsgWhenFree(std::string msg);
    static void ShowInQuestWindow(Window_Quest* window, const std::string& msg);
    void RunStart();
    // The start after the project is loaded: the test panel, the restore and the checks.
    void ContinueStart();
    // Step 1 of the start: the test switches; the panel goes when they are off.
    void EnableTestSettings();
    // Once per process: the project, the action table and the campaign list.
    static void LoadProjectOnce();
    // The action table and the campaign list of the loaded project.
    static void BuildCampaign();
    static void RestoreActiveAction();
    // The store rules for one item of each kind (QuestsManagerStore.cpp); false when a
    // re-creation found no free water and must be tried again.
    static bool UpdateStoreObjectShip(const QActionItemsStore& store, QActionStoreItem& item);
    static bool UpdateStoreObjectWreck(QActionStoreItem& item);
    static bool UpdateStoreObjectFloatingItem(QActionStoreItem& item);
    static void ReplayShipModifiers(const QActionItemsStore& store, const QActionStoreItem& item,
                                    const std::shared_ptr<Manifest>& record);
    static void FixOlderSaves();
    // The logged-in cloud account is one of the built-in tester accounts.
    static bool IsTesterAccountLoggedIn();
    static void ShowDefeat();
};

#pragma once
// The side quests of the two givers: the fixed tables of givers and mission types, the
// givers' records, the offers and their generation, the seeded texts, the tracking of the
// mission being played, the voyage encounters and the queries of the map, radar, boarding
// and open sea. Its state is static and lives for the process (saved as one field of the
// player's save record); the component of the sea and treasure-island scenes runs the
// per-frame work and the routines that wait.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "quests/SideQuestData.h"
#include "quests/SideQuestsGiverParams.h"
#include "quests/SideQuestsMissionParams.h"
#include "quests/eSideQuestsGiver.h"
#include "state/eCargo.h"
#include "state/eParty.h"

class GameObject;
class Routine;
class Ship;
template <class T> class TypeBuilder;

class SideQuestsManager : public Component {
public:
    // --- Givers, mission types and configuration ---
    static SideQuestsManager* Instance() { return instance.get(); }
    // Makes the object's manager the instance when none is set yet (the treasure-island
    // scene calls it before the manager's own creation step).
    static void CheckInitPreAwake(GameObject* go);
    static const SideQuestsGiverParams* GetGiverParams(eSideQuestsGiver giver);
    static const SideQuestsMissionParams* GetMissionParams(eSideQuestMissionType type);
    static SideQuestData* GetGiverData(eSideQuestsGiver giver);
    static SideQuestData* GetQuestData(eSideQuestsGiver giver) { return GetGiverData(giver); }
    static int GetGiverCompletedQuestsCount(eSideQuestsGiver giver);
    // Forgets all giver data, the last message, the current mission and the encounter.
    static void ClearAllMembers();
    // The "SQ_" configuration keys over the tables (a key the configuration lacks leaves
    // the table value).
    static void LoadParamsFromGameConfig();
    // The tables as built in, before any configuration; for tests and a new process.
    static void ResetParams();
    static const char* GiverName(eSideQuestsGiver giver);
    static const char* MissionTypeName(eSideQuestMissionType type);

    // --- The record ---
    // The side-quest record: ','-terminated fields beginning with the tag; never ';'.
    static std::string GetSaveString();
    // Clears the state and reads a record; an empty text or a wrong tag loads nothing.
    // False when the text could not be read whole (what could be read is kept).
    static bool LoadFromString(const std::string& s);

    // --- Offers and generation ---
    // The giver's dock button may show: the giver has a record and was not the last to
    // speak in the player's area.
    static bool CanShowClickOnGiverButton(eSideQuestsGiver giver);
    // The click on the giver's base: hands a mission in, offers a new one, introduces.
    static void OnClickSideQuestGiverBase(eSideQuestsGiver giver);
    // The giver has a record, no mission, and its next offer day has come.
    static bool IsGiverReadyForMission(eSideQuestsGiver giver);
    static bool IsGiverActiveMission(eSideQuestsGiver giver);
    static bool IsGiverActiveMissionDone(eSideQuestsGiver giver);
    static bool IsGiverActiveMissionFailed(eSideQuestsGiver giver);
    // Sets up a mission on the record; false (the record unchanged) when a target is missing.
    static bool GenerateMission(SideQuestData& data);
    static void ResetMission(SideQuestData& data, bool setNextDay);
    static void AddRewardFromMission(SideQuestData& data);
    // Up to the next multiple of 50.
    static int RoundUpReward(int reward) { return (reward + 49) / 50 * 50; }
    static int GetMissionDestroyShipsReward(const SideQuestData& data);
    static int GetMissionCaptureShipReward(const SideQuestData& data);
    static int GetCaptureTownReward(const SideQuestData& data);
    static int GetTreasureIslandReward(const SideQuestData& data);
    static int GetPassengerTransportReward(const SideQuestData& data);
    static int GetBuySellGoodsReward(const SideQuestData& data);
    static int GetSmugglerReward(const SideQuestData& data);
    static int GetEscortShipReward(const SideQuestData& data);
    static int GetJustForFunReward(const SideQuestData& data);
    // The reward operation of the record's type; 0 for none.
    static int GetMissionReward(const SideQuestData& data);
    static int GetMissionDestroyShipsCount(const SideQuestData& data);
    static int GetMissionCaptureEscortCount(const SideQuestData& data);
    static int GetTreasureIslandDifficulty(const SideQuestData& data);
    static int GetBuySellGoodsCargoType(const SideQuestData& data);
    static int GetBuySellGoodsCargoCount(const SideQuestData& data);
    static int GetBuySellGoodsCosts(const SideQuestData& data);
    static std::string GetCaptureOrEscortShipName(const SideQuestData& data);
    static int GetRandomTownForCapture();
    static int GetRandomTownForMerchantMission(int except);
    static int GetRandomPartyDifferentThenCurrentShipFlag(eParty exceptParty);

    // --- Texts ---
    static std::string GetStartMissionText(SideQuestData& data, bool dialog);
    static std::string GetStepMissionText(const SideQuestData& data);
    static std::string GetDoneMissionText(const SideQuestData& data);
    static std::string GetFailedMissionText(const SideQuestData& data, bool dialog);
    static std::string GetVictoryMissionText(const SideQuestData& data, bool dialog);
    static std::string GetDefeatMissionText(const SideQuestData& data);
    static std::string GetInviteMissionText(const SideQuestData& data);
    static std::string GetBreakByEncounterText(const SideQuestData& data, eParty party);
    static std::vector<std::string> GeActiveQuestsDescriptions();
    // A story key of the translation table whose suffix holds a separator of the save
    // record (',' '|' ';' ':'): the table drops it, so no translation can change the
    // record's shape.
    static bool IsUnsafeStoryKey(const std::string& key);

    // --- Tracking ---
    Routine OnAnchored();
    Routine OnUnanchoredYielded();
    static void OnUnanchored();
    static void OnBoughtCargo(int cargo, int count);
    static void OnTownCaptured(int area);
    static bool OnFoundTreasureOnTreasureIsland();
    static int GetTreasureIslandDifficulty();
    static int CountCargoInCurrentShips(int cargo);
    static void RemoveCargoFromCurrentShips(int cargo, int count);
    void StartMissionOnCurrentLocation();
    void StepCurrentMission();
    // Starts the done or failed routine of the record on the live manager; without one
    // (no sea scene) the record is marked at once.
    static void SetDone(SideQuestData& data, float delayMsg);
    static void SetFailed(SideQuestData& data, float delayMsg);
    static void RemoveEscortedShip(SideQuestData& data);
    static void TestSetSolvedCurrentActiveQuests();
    static void TestResetSideQuestsUsedStories();

    // --- Encounters and queries ---
    // The index in questsData of the mission that interrupts a voyage to areaTo, or -1.
    static int GetBreakMapSailingByEncounter(int areaFrom, int areaTo, bool checkRnd);
    // Records that the mission at idx is interrupted in area inArea.
    static void SetBreakingByEncounter(int idx, int inArea);
    // The percent chance that a voyage of a mission of this type is interrupted.
    static int EncounterChance(eSideQuestMissionType type);
    static bool IsCurrentBreakingByEncounter() { return currentBreakingByEncounterArea >= 0; }
    // The open sea stays free of other ships, crates, survivors and wrecks: while the
    // current mission's target ships are out in the player's area (until its finish
    // dialogue was shown), while a broken voyage's encounter ships are present, and for
    // 30 s of game time after a finish dialogue.
    static bool AreOpenSeaShipRestrictedInCurrentMission();
    static bool IsShipPossibleToBoardByQuests(const Ship* ship);
    static std::optional<std::vector<Vector3>> GetTargetsPosition();
    // The map marker (an eParticleSelection value) of the location of an area.
    static int GetLocationSelectionOnMap(int area);
    static std::string GetLocationDescriptionOnMap(int area);
    static bool IsPlayerNowInCurrentMission();
    static bool IsPlayerNowInCurrentMissionOrQuestTarget();
    static bool HaveAnyActiveMission();
    static SideQuestData* GetActiveMissionOnLocation(int area, bool checkDoneOrFailed, bool allowBothTargets);
    static bool IsAreaTargetLocationOfQuest(int area, const SideQuestData& data, bool allowBothTargets);
    static int GetCurrentTargetLocationOfQuest(const SideQuestData& data);
    static bool IsMissionTypeWithoutTargetShips(eSideQuestMissionType type);
    static bool IsMissionTypeResetingPirateStatus(eSideQuestMissionType type);

    static void ResetForTests();
    static void Describe(TypeBuilder<SideQuestsManager>& type);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static inline std::vector<SideQuestsGiverParams> giversParams;
    static inline std::vector<SideQuestsMissionParams> missionParams;
    static inline const std::string tagSaveQuests = "!@#SIDEQUEST!%^";
    static constexpr int32_t currentSaveVersion = 1;
    static inline eParty merchantTownParty = eParty::p15;
    static constexpr std::array<int, 3> completedQuestsCountForAchievements = {20, 50, 200};
    static constexpr int encounterShipsCntMin = 2;
    static constexpr int encounterShipsCntMax = 5;
    static inline Ref<SideQuestsManager> instance;
    static inline eSideQuestsGiver lastMessageGiver = eSideQuestsGiver::none;
    static inline int32_t lastMessageArea = -1;
    static inline std::vector<std::shared_ptr<SideQuestData>> questsData;
    static inline std::shared_ptr<SideQuestData> currentMission;
    static inline int32_t currentBreakingByEncounterArea = -1;
    static inline eSideQuestsGiver currentBreakingByEncounterGiver = eSideQuestsGiver::none;
    // Fields after the last one this version knows, written back unchanged (each with its
    // closing ',').
    static inline std::string unknownRestOfRecord;

    // The sea scene's mission ships: the current mission's targets and the ships of a
    // broken voyage's encounter (none when there is no such list).
    std::optional<std::vector<Ref<Ship>>> targetShips;
    int targetShipsLeft = -1;
    Ref<GameObject> targetCircle;
    // Game time of the last victory or defeat dialogue; 0 = none.
    float lastMissionDisplayedFinishDlgTime = 0;
    float startTime = 0;
    std::optional<std::vector<Ref<Ship>>> encounteredShips;
    int currentLocationArea = -1;
    int prevLocationArea = -1;

private:
    // The steps of GenerateMission, in order: the type drawn by the giver's weights, its
    // targets, whether it has them, the record set up with its seed and reward, the targets
    // shown on the map, and the mission started at sea.
    struct MissionTargets {
        int target = -1;
        eParty party = eParty::num;
        int target2 = -1;
        eParty party2 = eParty::num;
    };
    static eSideQuestMissionType DrawMissionType(const SideQuestsGiverParams& giver, const SideQuestData& data);
    static MissionTargets PickMissionTargets(eSideQuestMissionType type);
    static bool HasMissionTargets(eSideQuestMissionType type, const MissionTargets& targets);
    static void SetUpMission(SideQuestData& data, eSideQuestMissionType type, const MissionTargets& targets);
    static void ShowMissionTargets(const SideQuestData& data);
    static void StartMissionAtSea(SideQuestData& data);

    Routine UnlockGivers();
    Routine InviteRoutine();
    Routine StartMissionDestroyShips(std::shared_ptr<SideQuestData> data);
    Routine StartMissionCaptureShip(std::shared_ptr<SideQuestData> data);
    Routine CreateMissionSmugglerShip(std::shared_ptr<SideQuestData> data);
    Routine CreateMissionEscortShip(std::shared_ptr<SideQuestData> data);
    Routine SetDoneActiveQuest(std::shared_ptr<SideQuestData> data, float delayMsg);
    Routine SetFailedActiveQuest(std::shared_ptr<SideQuestData> data, float delayMsg);
    Routine ShowFinishDialogue(std::shared_ptr<SideQuestData> data, std::string text, float delayMsg);
    Routine StartBreakingByEncounterMission();
    Routine ShowWhenHudVisible(std::string text, float delay);
    Routine PassengerPickup(std::shared_ptr<SideQuestData> data, std::string text, int town);
    void EncounterBookkeeping();
    void WalkTargetShips(SideQuestData& mission);
    static std::shared_ptr<SideQuestData> Shared(const SideQuestData& data);
};

#pragma once
// The side-quest controller of the sea scene. Its state (the givers' records, the last
// message and the pending encounter) is static and lives for the process; it is saved as
// one field of the player's save record.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "quests/SideQuestData.h"
#include "quests/eSideQuestsGiver.h"
#include "state/eParty.h"

class Ship;

class SideQuestsManager : public Component {
public:
    // Forgets all giver data, the last message, the current mission and the encounter.
    static void ClearAllMembers();
    // The side-quest record: ','-terminated fields beginning with the tag; never ';'.
    static std::string GetSaveString();
    // Clears the state and reads a record; an empty text or a wrong tag loads nothing.
    // False when the text could not be read whole (what could be read is kept).
    static bool LoadFromString(const std::string& s);
    // The map marker (an eParticleSelection value) of the location of an area.
    static int GetLocationSelectionOnMap(int area);
    // The giver has a record, no mission, and its next offer day has come.
    static bool IsGiverReadyForMission(eSideQuestsGiver giver);
    static SideQuestData* GetQuestData(eSideQuestsGiver giver);
    // Whether area is a target of the record's mission (both locations when allowed).
    static bool IsAreaTargetLocationOfQuest(int area, const SideQuestData& data,
                                            bool allowBothTargets);
    // The first record with a mission whose target is area (running only when asked).
    static SideQuestData* GetActiveMissionOnLocation(int area, bool checkDoneOrFailed,
                                                     bool allowBothTargets);
    // The index in questsData of the mission that interrupts a voyage to areaTo, or -1:
    // a running trade, transport, smuggler, escort or delivery mission (a delivery also
    // once its capture is done) not interrupted before, whose destination is areaTo and,
    // with checkRnd, whose type's encounter chance wins a draw. areaFrom is not used.
    static int GetBreakMapSailingByEncounter(int areaFrom, int areaTo, bool checkRnd);
    // Records that the mission at idx is interrupted in area inArea (nothing for an index
    // out of range or a mission that could not be interrupted).
    static void SetBreakingByEncounter(int idx, int inArea);
    // The percent chance that a voyage of a mission of this type is interrupted.
    static int EncounterChance(eSideQuestMissionType type);
    // The giver's dock button may show: the giver has a record and was not the last to
    // speak in the player's area.
    static bool CanShowClickOnGiverButton(eSideQuestsGiver giver);
    // A side-quest encounter is breaking the current voyage.
    static bool IsCurrentBreakingByEncounter() { return currentBreakingByEncounterArea >= 0; }
    // The open sea stays free of other ships, crates, survivors and wrecks: while the
    // current mission's target ships are out in the player's area (until its finish
    // dialogue was shown), while a broken voyage's encounter ships are present, and for
    // 30 s of game time after a finish dialogue.
    static bool AreOpenSeaShipRestrictedInCurrentMission();
    static void ResetForTests();

    void Awake() override;
    void OnDestroy() override;

    static inline const std::string tagSaveQuests = "!@#SIDEQUEST!%^";
    static constexpr int32_t currentSaveVersion = 1;
    static inline eParty merchantTownParty = eParty::p15;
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
    std::optional<std::vector<Ref<Ship>>> encounteredShips;
    // Game time of the last victory or defeat dialogue; 0 = none.
    float lastMissionDisplayedFinishDlgTime = 0;
};

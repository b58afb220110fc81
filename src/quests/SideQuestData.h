#pragma once
// The saved state of one side-quest giver: its progress and its current mission. Owned by
// SideQuestsManager::questsData, one record per unlocked giver.
#include <cstdint>
#include <string>
#include <vector>

#include "quests/eSideQuestMissionType.h"
#include "quests/eSideQuestRewardType.h"
#include "quests/eSideQuestsGiver.h"
#include "state/eParty.h"

class SideQuestData {
public:
    // A mission is set and neither done nor failed.
    bool IsRunning() const {
        return currentMissionType != eSideQuestMissionType::none && !currentMissionDone &&
               !currentMissionFailed;
    }

    eSideQuestsGiver giver = eSideQuestsGiver::none;
    bool shownIntroduce = false;
    int32_t completedQuestsCount = 0;
    eSideQuestMissionType prevMissionType = eSideQuestMissionType::none;
    int32_t nextQuestDay = 0;
    bool currentMissionInvited = false;
    eSideQuestMissionType currentMissionType = eSideQuestMissionType::none;
    int32_t currentMissionTargetLocation = -1;
    eParty currentMissionTargetParty = eParty::num;
    int32_t currentMissionRandSeed = 0;
    eSideQuestRewardType currentMissionRewardType = eSideQuestRewardType::none;
    int32_t currentMissionRewardValue = 0;
    std::string currentMissionDialogStorySuffix;
    bool currentMissionDone = false;
    bool currentMissionFailed = false;
    // Not saved.
    bool currentMissionDisplayedFinishDlg = false;
    // Each the mission type number, ':' and the story suffix (e.g. "7:B").
    std::vector<std::string> usedStoriesTexts;
    int32_t currentMissionTarget2Location = -1;
    eParty currentMissionTarget2Party = eParty::num;
    int32_t currentMissionProgressParam1 = 0;
    int32_t currentMissionProgressParam2 = 0;
    bool currentMissionWasBrakenByEncounter = false;
};

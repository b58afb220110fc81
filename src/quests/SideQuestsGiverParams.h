#pragma once
// The fixed row of one side-quest giver: the party that takes over ships handed to it, the
// main-quest action that unlocks it, the delay between offers and the mission types it
// offers in pick order. Held in SideQuestsManager::giversParams.
#include <cstdint>
#include <vector>

#include "quests/eSideQuestMissionType.h"
#include "quests/eSideQuestsGiver.h"
#include "state/eParty.h"

struct SideQuestsGiverParams {
    eSideQuestsGiver giver = eSideQuestsGiver::none;
    eParty giverParty = eParty::num;
    // 0 or less: unlocked from the start.
    int32_t startQuestUID = 0;
    // Game days; the next offer comes after a uniform draw from min to max inclusive.
    int32_t delayDaysMin = 0;
    int32_t delayDaysMax = 0;
    std::vector<eSideQuestMissionType> missionTypes;
};

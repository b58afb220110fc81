#pragma once
// The fixed row of one side-quest mission type: its weight in the offer's pick, the chance
// that its voyage is interrupted by an encounter, and six numbers whose meaning depends on
// the type (counts, reward parts). Held in SideQuestsManager::missionParams.
#include <cstdint>

#include "quests/eSideQuestMissionType.h"

struct SideQuestsMissionParams {
    eSideQuestMissionType mission = eSideQuestMissionType::none;
    int32_t selectWeight = 0;
    // Percent.
    int32_t encounterChance = 0;
    int32_t paramI1 = 0;
    int32_t paramI2 = 0;
    float paramF3 = 0;
    int32_t paramI4 = 0;
    int32_t paramI5 = 0;
    float paramF6 = 0;
};

#pragma once
// Test fixture for the world map's registry: the engine's objects, the map and its
// locations, the player, the quests and the smugglers' meetings (every registered static)
// back at their process-start state before and after each test.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/TestResets.h"
#include "quests/Mission_Smuggler.h"
#include "quests/QuestsManager.h"
#include "state/Player.h"
#include "world/Location.h"
#include "world/Map.h"

class MapFixture : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() { TestResets::RunAll(); }
};

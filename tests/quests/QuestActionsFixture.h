#pragma once
// Test fixture for the quest actions: the fleet fixture with the test project of grant,
// map and dialogue actions loaded as the campaign, its items started and stepped one by
// one as the quest engine does, and the player's active ship at sea on demand.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/TestResets.h"
#include "quests/Project.h"
#include "quests/QAction.h"
#include "quests/QuestsManager.h"
#include "ships/Kraken.h"
#include "state/CargoHold.h"
#include "support/FleetFixture.h"
#include "support/QuestTestProject.h"
#include "world/TreasureIsland.h"

// The test project loaded as the campaign, and its items run one by one.
class QuestActionsTest : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        Kraken::ResetForTests();
        ASSERT_TRUE(LoadQuestTestProject("GrantsAndMapActions.xml"));
    }
    void TearDown() override {
        TestResets::RunAll();
        FleetFixture::TearDown();
    }

    static std::unique_ptr<QAction> Start(int uid) { return StartQuestItem(uid); }
    // Starts the item and steps it once; true when it finished.
    static bool Run(int uid) {
        std::unique_ptr<QAction> action = Start(uid);
        return action && action->Step();
    }

    // The player's active ship at sea, with a hold of 100.
    Ship* ActiveShip() {
        auto record = Record(0);
        record->hold = std::make_shared<CargoHold>();
        record->hold->Init(100);
        Ship* ship = record->SpawnShip(0, 0, 0, 0);
        ShipControl* c = Controls({ship});
        c->ship = ship;
        return ship;
    }
};


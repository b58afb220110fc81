#pragma once
// Test fixture for the quest actions: the fleet fixture with the test project of grant,
// map and dialogue actions loaded as the campaign, its items started and stepped one by
// one as the quest engine does, and the player's active ship at sea on demand.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "quests/Project.h"
#include "quests/QAction.h"
#include "quests/QuestsManager.h"
#include "ships/Kraken.h"
#include "state/CargoHold.h"
#include "support/FleetFixture.h"
#include "world/TreasureIsland.h"

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The test project loaded as the campaign, and its items run one by one.
class QuestActionsTest : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        Kraken::ResetForTests();
        QuestsManager::project = std::make_unique<Qorquest::Project>();
        ASSERT_TRUE(QuestsManager::project->LoadText(
            ReadFile(std::string(GALEBORN_TEST_DATA_DIR) + "/Quests/GrantsAndMapActions.xml")));
        QuestsManager::initialized = true;
        QuestsManager::FillActionObjectTypes();
        QuestsManager::FillQuestItems(QuestsManager::project->root.get());
    }
    void TearDown() override {
        Kraken::ResetForTests();
        TreasureIsland::ResetForTests();
        FleetFixture::TearDown();
    }

    // A fresh object of the item's class, started with it.
    static std::unique_ptr<QAction> Start(int uid) {
        const Qorquest::ProjectItem* item = QuestsManager::FindProjectItemByUID(uid);
        EXPECT_NE(item, nullptr) << uid;
        if (!item) return nullptr;
        const QuestsManager::ActionType* type = QuestsManager::GetActionObjectType(item->id);
        EXPECT_NE(type, nullptr) << item->id;
        if (!type) return nullptr;
        std::unique_ptr<QAction> action = type->create();
        action->Start(item);
        return action;
    }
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


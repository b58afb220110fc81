#pragma once
// Test fixture for the campaign state: a fresh data folder with its own preferences store,
// the game's assets (translations), a small ship catalogue with the first ship's type, and
// every registered static back at its process-start value, before and after.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "frame/DevConsole.h"
#include "frame/Trl.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "platform/core/TestResets.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/io/Resources.h"
#include "quests/Mission_Smuggler.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "quests/Tutorial.h"
#include "ships/ShipControl.h"
#include "shop/DailyReward.h"
#include "state/Economy.h"
#include "state/GameDate.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "support/SmallShipCatalogue.h"
#include "ui/MUI_data.h"
#include "world/Fleet.h"
#include "world/FleetManager.h"
#include "world/Map.h"

class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("galeborn-player-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        Paths::SetDataDir(dir_);
        Prefs::Reset();
        Resources::SetRoot(GALEBORN_ASSETS_DIR);
        ResetStatics();
        MakeSmallShipCatalogue();
        // The first ship of a new campaign.
        AddShipType(ShipData::inst->gameObject(), 653, eShipType::brig, 300, 200, 120, 800, {8, 8, 2, 2}, {}, {});
        ShipData::inst->InitiateData();
    }

    void TearDown() override {
        ResetStatics();
        Prefs::Reset();
        Paths::SetDataDir("");
        Resources::SetRoot("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Every static of the engine and the game back at its process-start value (each class
    // registers its reset beside its definition).
    static void ResetStatics() { TestResets::RunAll(); }

    std::filesystem::path dir_;
};

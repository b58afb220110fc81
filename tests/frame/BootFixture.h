#pragma once
// Shared set-up of the frame tests: a fresh engine, a data folder of its own (preferences,
// the developer-mode file), the game's assets (or a copy with extra scenes), every static
// of the frame back at its start, and the log lines collected.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/DevConsole.h"
#include "frame/FPSSetup.h"
#include "frame/FontManager.h"
#include "frame/GameConfig.h"
#include "frame/KeyboardShortcuts.h"
#include "frame/LoadingLevel.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "frame/Window_KeyboardCustomization.h"
#include "multiplayer/MultiplayerConfig.h"
#include "net/NetConfig.h"
#include "online/CloudSave_Controller.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TestResets.h"
#include "platform/http/Http.h"
#include "platform/input/InputInjector.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "shop/AdsManager.h"
#include "shop/ShowRewardedInterstitialAd.h"
#include "state/Player.h"
#include "ui/MUI_Fade.h"
#include "ui/MUI_Input.h"
#include "ui/MUI_data.h"
#include "ui/MUI_setup_LineBreak.h"
#include "world/TreasureIsland.h"

namespace fs = std::filesystem;

class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir_ = fs::temp_directory_path() /
               ("galeborn-boot-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        // The configuration download goes to a closed port on loopback, never out.
        ::setenv("GALEBORN_SERVER_HOST", "127.0.0.1:9", 1);
        Log::SetEchoToStderr(false);
        sink_ = Log::AddSink([this](Log::Level level, std::string_view line) {
            (level == Log::Level::Error ? errors : level == Log::Level::Warning ? warnings : infos)
                .emplace_back(line);
        });
        ResetStatics();
        Paths::SetDataDir(dir_ / "data");
        Prefs::Reset();
        Resources::SetRoot(GALEBORN_ASSETS_DIR);
    }

    void TearDown() override {
        TestResets::RunAll();
        Http::Shutdown();
        ResetStatics();
        Prefs::Reset();
        Paths::SetDataDir("");
        Resources::SetRoot("");
        Log::RemoveSink(sink_);
        Log::SetEchoToStderr(true);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    static void ResetStatics() {
        TestResets::RunAll();
    }

    // A copy of the game's assets with extra scene files: {name, document}.
    void UseAssetsWith(const std::vector<std::pair<std::string, std::string>>& scenes) {
        fs::path root = dir_ / "assets";
        fs::copy(GALEBORN_ASSETS_DIR, root, fs::copy_options::recursive);
        for (auto& [name, text] : scenes) std::ofstream(root / "Scenes" / (name + ".scene.json")) << text;
        Resources::SetRoot(root);
    }

    // A scene with no objects, for tests that need a scene but none of the game's (the
    // main menu, for one, asks the platform and logs on its first frame).
    void LoadEmptyScene() {
        UseAssetsWith({{"empty", R"({"objects": []})"}});
        Engine::Get().LoadSceneNow("empty");
    }

    // The copy's English translation text replaced by `text` (the translation table is
    // loaded afresh on its next lookup).
    void UseEnglishText(const std::string& text) {
        std::ofstream(Resources::Root() / "Localization" / "locEN.txt", std::ios::binary) << text;
        Trl::ResetForTests();
    }

    void WriteDataFile(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "data" / name, std::ios::binary) << text;
    }

    static void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(dt);
    }
    static std::string SceneName() { return SceneManager::GetActiveScene().name(); }

    bool Logged(const std::string& part) const {
        for (auto* list : {&infos, &warnings, &errors})
            for (auto& line : *list)
                if (line.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path dir_;
    std::vector<std::string> infos, warnings, errors;

private:
    int sink_ = 0;
};

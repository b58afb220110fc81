#pragma once
// Test fixture of the configuration and translation tests: a throw-away folder with its
// own assets (Localization texts written by each test), data folder and preferences file,
// the system language chosen through the locale environment, and every static of the
// classes involved put back to its start. Restart() plays a new process start that keeps
// the preferences, as the next run of the game would.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "frame/DevConsole.h"
#include "frame/FontManager.h"
#include "frame/GameConfig.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/io/PrefsStore.h"
#include "platform/io/Resources.h"
#include "quests/Window_Quest.h"
#include "ui/MUI_data.h"
#include "ui/MUI_setup_LineBreak.h"

// The configuration most tests start from: this game, version 1.0, English and French.
inline const char* baseConfig =
    "GameID = Saltmere2\n"
    "ConfigVersion = 1.0\n"
    "ApplicationVersion = 2.3.4\n"
    "MultiplayerEnabled = 1\n"
    "MultiplayerDiscoverUPnPOnStart = 0\n"
    "loc = locEN.txt 1.0 English Switch to English?\n"
    "loc = locFR.txt 1.0 Français Passer au français ?\n";

class ConfigTestEnv : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("galeborn-config-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "assets" / "Localization");
        std::filesystem::create_directories(root_ / "data");
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            savedLocale_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        SetSystemLocale("en_US.UTF-8");
        Resources::SetRoot(root_ / "assets");
        Paths::SetDataDir(root_ / "data");
        auto store = std::make_unique<PrefsStore>(root_ / "prefs.sqlite");
        store->Open();
        Prefs::UseStore(std::move(store));
        ResetStatics();
        WriteAsset("Localization/GameConfig.txt", baseConfig);
    }

    void TearDown() override {
        ResetStatics();
        Prefs::Reset();
        Resources::SetRoot({});
        Paths::SetDataDir({});
        for (const auto& [name, value] : savedLocale_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // A new start of the process: every static and object is gone, the stored
    // preferences stay.
    void Restart() { ResetStatics(); }

    static void ResetStatics() {
        Engine::Get().ResetForTests();
        GameConfig::ResetForTests();
        Trl::ResetForTests();
        Platform::ResetForTests();
        DevConsole::ResetForTests();
        CloudSave_UserSession::ResetForTests();
        Window_Quest::ResetForTests();
        MUI_data::lineBreakCH = false;
        MUI_setup_LineBreak::dontRemoveLineBreaks = false;
        FontManager::ResetForTests();
    }

    // The system language as the locale environment gives it (LANGUAGE comes first).
    static void SetSystemLocale(const std::string& locale) { ::setenv("LANGUAGE", locale.c_str(), 1); }

    void WriteAsset(const std::string& relative, const std::string& text) {
        WriteFile(root_ / "assets" / relative, text);
    }
    void RemoveAsset(const std::string& relative) { std::filesystem::remove(root_ / "assets" / relative); }
    void WriteDataFile(const std::string& name, const std::string& text) { WriteFile(root_ / "data" / name, text); }

    // A configuration component whose six channel addresses point at base + "/" + channel;
    // it is set up before it wakes, so its start-up download goes there.
    static GameConfig* CreateConfig(const std::string& base) {
        GameObject* go = GameObject::Create("GameConfig");
        go->SetActive(false);
        GameConfig* config = go->AddComponent<GameConfig>();
        config->serverUrl = base + "/Android";
        config->serverUrl_iOS = base + "/iOS";
        config->serverUrl_OSX = base + "/OSX";
        config->serverUrl_Vexmart = base + "/Vexmart";
        config->serverUrl_WindowsStore = base + "/WindowsStore";
        config->serverUrl_Steam = base + "/Steam";
        go->SetActive(true);
        return config;
    }

    // Runs frames until the condition holds (true) or 10 s of wall time pass (false).
    static bool RunFramesUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Engine::Get().RunFrame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(1.0f / 60);
    }

    std::filesystem::path root_;

private:
    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> savedLocale_;
};

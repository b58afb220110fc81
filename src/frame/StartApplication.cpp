/*
 * Takes the game from its first scene to the next one. Awake does the set-up that needs no
 * waiting; Start then launches a coroutine that sets up the frame rate one frame later, waits by
 * time or by frames, and loads either the main menu or the cloud-save scene.
 */
#include "frame/StartApplication.h"

#include <string>

#include "frame/DevConsole.h"
#include "frame/FPSSetup.h"
#include "frame/GameConfig.h"
#include "frame/KeyboardShortcuts.h"
#include "frame/LoadingLevel.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerConfig.h"
#include "online/CloudSave_Config.h"
#include "online/CloudSave_Game.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "state/Player.h"

REGISTER_COMPONENT(StartApplication, Component)

void StartApplication::Awake() {
    Trl::InitCalendars();
    MultiplayerConfig::StartupIninitialize();
    KeyboardShortcuts::Init();
    Platform::CheckDevMode();
}

void StartApplication::Start() { StartCoroutine(StartYielded()); }

Routine StartApplication::StartYielded() {
    co_await NextFrame{};
    FPSSetup::Init();
    // The timed wait needs all four conditions. They are tested left to right, so the
    // configuration value is read only on Android, with ads in the build and not removed by the
    // player.
    if (Platform::android && !Platform::noAds && !Player::HasRemovedAds() &&
        GameConfig::GetConfigValueAsBool("ShowBannerInMainMenu")) {
        DevConsole::Log("StartApplication: waiting 2.5 s");
        co_await WaitForSeconds{2.5f};
    } else {
        DevConsole::Log("StartApplication: waiting 10 frames");
        // Counted in frames, so its length follows the frame rate: about 0.17 s at 60 frames a
        // second.
        co_await WaitFrames{10};
    }
    // Loaded directly, not through LoadingLevel, so without the advertisement hook.
    std::string next = LoadingLevel::levelMainMenu;
    if (CloudSave_Game::IsCloudEnabled()) {
        // A build whose content has no cloud scene would stay on the start screen for
        // good: it goes on to the main menu instead.
        if (Resources::Resolve("Scenes/" + CloudSave_Config::cloudSaveSceneName, {".scene.json"}))
            next = CloudSave_Config::cloudSaveSceneName;
        else
            Log::Warning("StartApplication: this build has no scene " + CloudSave_Config::cloudSaveSceneName +
                         ", going on to " + next);
    }
    DevConsole::Log("StartApplication: loading " + next);
    SceneManager::LoadScene(next);
}

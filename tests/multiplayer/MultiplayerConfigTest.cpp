/*
 * Runs multiplayer start-up on a temporary preference store, then calls the networking library's
 * hooks and checks that their effects reach the engine's log and Prefs. The store must be in use
 * before start-up, and the hooks, configuration and Prefs are reset at the end because they are
 * static state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "multiplayer/MultiplayerConfig.h"
#include "net/NetConfig.h"
#include "net/NetHooks.h"
#include "platform/io/Prefs.h"
#include "platform/io/PrefsStore.h"
#include "support/LogCapture.h"

// Start-up connects the stand-alone networking library to the engine's log and store.
TEST(MultiplayerConfig, StartupConnectsTheNetworkingLibrary) {
    // The process id keeps test processes running side by side off each other's file.
    auto path = std::filesystem::temp_directory_path() / ("galeborn-mpconfig-" + std::to_string(::getpid()) + ".sqlite");
    std::filesystem::remove(path);
    auto store = std::make_unique<PrefsStore>(path);
    ASSERT_TRUE(store->Open());
    Prefs::UseStore(std::move(store));

    MultiplayerConfig::StartupIninitialize();
    EXPECT_EQ(Velmora::NetConfig::debugLevel, Velmora::DebugLevel::None);
    ASSERT_TRUE(Velmora::NetHooks::writeErrorLog);
    {
        LogCapture log;
        Velmora::NetHooks::writeErrorLog("#Velmora ERROR test line");
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(log.errors[0], "#Velmora ERROR test line");
    }
    Velmora::NetHooks::setStoredString("Net_LastServiceUrl", "http://192.0.2.1:5000/ctl");
    EXPECT_EQ(Velmora::NetHooks::getStoredString("Net_LastServiceUrl"), "http://192.0.2.1:5000/ctl");
    // Reading through Prefs too shows that the hook wrote to the engine's store.
    EXPECT_EQ(Prefs::GetString("Net_LastServiceUrl"), "http://192.0.2.1:5000/ctl");

    Velmora::NetHooks::ResetForTests();
    MultiplayerConfig::ResetForTests();
    Prefs::Reset();
    std::filesystem::remove(path);
}

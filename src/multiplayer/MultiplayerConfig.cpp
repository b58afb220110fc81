#include "multiplayer/MultiplayerConfig.h"

#include "frame/DevConsole.h"
#include "multiplayer/QorNetOwner.h"
#include "net/NetConfig.h"
#include "net/NetHooks.h"
#include "net/VelmoraInitialize.h"
#include "platform/core/TestResets.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"

namespace {
// The networking library stands alone; it reaches the engine's log, the preferences store
// and the developer console through these hooks, and its facade is stepped by an owner
// object of the engine. Its threads log too, so the log hooks
// only use the platform log, which is safe from any thread.
void ConnectNetworkingLibrary() {
    using Velmora::NetHooks;
    NetHooks::writeLog = [](const std::string& line) { Log::Info(line); };
    NetHooks::writeErrorLog = [](const std::string& line) { Log::Error(line); };
    NetHooks::getStoredString = [](const std::string& key) { return Prefs::GetString(key); };
    NetHooks::setStoredString = [](const std::string& key, const std::string& value) {
        Prefs::SetString(key, value);
    };
    NetHooks::saveStored = [] { Prefs::Save(); };
    NetHooks::setDevConsoleLogLine = [](const std::string& line) { DevConsole::SetLogLine(line); };
    // The facade lives on a scene object of its own that steps it every frame.
    QorNetOwner::Install();
}
}  // namespace

void MultiplayerConfig::StartupIninitialize() {
    if (testStrongAIHit) aiEnemiesPvECount = {1, 2, 2, 2, 2};
    ConnectNetworkingLibrary();
    Velmora::VelmoraInitialize::Initialize();  // the socket and thread factories
    Velmora::NetConfig::Initialize();
    Velmora::NetConfig::debugLevel = Velmora::DebugLevel::None;
    Velmora::NetConfig::debugInternalLog = true;
    Velmora::NetConfig::outputToDefaultLog = true;
}

void MultiplayerConfig::ResetForTests() {
    hitCannonsChance = 5;
    testStrongAIHit = false;
    addDebugAmmo = false;
    aiEnemiesPvECount = {4, 5, 6, 8, 10};
}

REGISTER_TEST_RESET(MultiplayerConfig)

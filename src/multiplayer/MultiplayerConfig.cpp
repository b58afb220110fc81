#include "multiplayer/MultiplayerConfig.h"

#include <string_view>
#include <vector>

#include "frame/DevConsole.h"
#include "frame/GameConfig.h"
#include "multiplayer/QorNetOwner.h"
#include "net/NetAddress.h"
#include "net/NetConfig.h"
#include "net/NetHooks.h"
#include "net/VelmoraInitialize.h"
#include "platform/core/TestResets.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "state/Player.h"

namespace {

constexpr int16_t lowFairnessVersionBit = 0x4000;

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

// The chat server "host:port,name,port,name...": the host and the rooms, pair by pair; a
// port that is no integer reads as 0 and an odd last item is ignored. Nothing changes
// unless the part splits into exactly two pieces at ':'.
void SetChatServer(const std::string& part) {
    const std::vector<std::string> pieces = StringUtil::Split(part, ':');
    if (pieces.size() != 2) return;
    Velmora::NetConfig::chatHost = pieces[0];
    const std::vector<std::string> items = StringUtil::Split(pieces[1], ',');
    const size_t rooms = items.size() / 2;
    Velmora::NetConfig::chatRoomPorts.assign(rooms, 0);
    Velmora::NetConfig::chatRoomNames.assign(rooms, std::string());
    for (size_t i = 0; i < rooms; ++i) {
        Velmora::NetConfig::chatRoomPorts[i] = Invariant::ParseIntOr(items[2 * i], 0);
        Velmora::NetConfig::chatRoomNames[i] = items[2 * i + 1];
    }
}

void SetMasterServers(const std::string& value) {
    const std::vector<std::string> parts = StringUtil::Split(value, ';');
    if (parts.size() != 4) return;
    using Velmora::NetAddress;
    using Velmora::NetConfig;
    NetAddress::GetIPPortFromString(parts[0], NetConfig::masterIPReplyHost, NetConfig::masterIPReplyPort);
    NetAddress::GetIPPortFromString(parts[1], NetConfig::masterIPReplySecondHost, NetConfig::masterIPReplySecondPort);
    NetAddress::GetIPPortFromString(parts[2], NetConfig::masterSessionsHost, NetConfig::masterSessionsPort);
    SetChatServer(parts[3]);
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

void MultiplayerConfig::SetupVelmoraConfig() {
    Velmora::NetConfig::gameID = gameID;
    SetupVelmoraProtocolVersion();
    const std::vector<std::string> servers = GameConfig::GetConfigValues("MultiplayerServer");
    if (!servers.empty()) SetMasterServers(servers[size_t(Random::Range(0, int(servers.size())))]);
    Velmora::NetConfig::defaultLanDiscoveryTimeoutMs = lanDiscoveryTimeoutMs;
    if (GameConfig::HaveConfigValue("MultiplayerPsitionPacketDelayedJumpTime"))
        positionPacketDelayedJumpTime = GameConfig::GetConfigValueAsInt("MultiplayerPsitionPacketDelayedJumpTime");
    if (GameConfig::HaveConfigValue("MultiplayerHitCannonsChance"))
        hitCannonsChance = GameConfig::GetConfigValueAsInt("MultiplayerHitCannonsChance");
}

void MultiplayerConfig::SetupVelmoraProtocolVersion() {
    const int16_t v = GameConfig::GetVersionNumberShort(GameConfig::GetApplicationVersion());
    int16_t internet = v;
    if (Player::IsLowLevelMultiplayerFairnessRating())
        internet = (v & lowFairnessVersionBit) ? int16_t(v + 1) : int16_t(v | lowFairnessVersionBit);
    Velmora::NetConfig::gameProtocolVersion = internet;
    Velmora::NetConfig::gameProtocolVersionOnLAN = v;
}

const std::array<int32_t, 5>& MultiplayerConfig::GetPlayersCount(eMultiGameType gameType) {
    if (gameType == eMultiGameType::eMultiGameTypePvE) return playersCountPvE;
    if (gameType == eMultiGameType::eMultiGameTypePvP) return playersCountPvP;
    return playersCountRacing;
}

bool MultiplayerConfig::IsPlayersInOneTeamGameType(eMultiGameType gameType) {
    return gameType == eMultiGameType::eMultiGameTypePvE || gameType == eMultiGameType::eMultiGameTypeRacing;
}

int32_t MultiplayerConfig::GetMaxClanMembersCount() {
    return GameConfig::GetConfigValueAsInt("MultiplayerMaxClanMembersCount");
}

std::string MultiplayerConfig::ClanTag(const std::string& tag) {
    return std::string(clanTagMarkBeg) + tag + clanTagMarkEnd;
}

std::string MultiplayerConfig::AddClanToName(const std::string& name, const std::string& tag) {
    return tag.empty() ? name : name + ClanTag(tag);
}

void MultiplayerConfig::ResetForTests() {
    positionPacketDelayedJumpTime = 1300;
    hitCannonsChance = 5;
    testStrongAIHit = false;
    addDebugAmmo = false;
    useTestMap = -1;
    aiEnemiesPvECount = {4, 5, 6, 8, 10};
}

REGISTER_TEST_RESET(MultiplayerConfig)
// The networking library's settings, which the game fills from its configuration.
REGISTER_TEST_RESET_AS(NetConfig, Velmora::NetConfig::ResetForTests)

// Finding a match by hand between four game processes and the test master server on
// 127.0.0.1, in a network namespace of the test's own: three processes host sessions with
// different settings, which register on the master server beside nine more; the fourth
// opens the sessions list with the start screen's join button, holds the down arrow to
// page through the twelve in its eight lines (the last two come with the second page),
// goes back up, clicks the line of the first host, picks its ship and is ready; the host
// is ready too and starts, and both load the match. Each process reports what it saw.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "MasterServer.h"
#include "frame/LoadingLevel.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerManualSessionLine.h"
#include "multiplayer/MultiplayerManualSessionsListScreen.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/MultiplayerShipInfo.h"
#include "multiplayer/QorNetOwner.h"
#include "multiplayer/eMultiGameType.h"
#include "net/NetConfig.h"
#include "net/NetUdpSocket.h"
#include "net/VelmoraInitialize.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "support/GameProcess.h"
#include "support/GameProcessLog.h"
#include "support/PlayerFixture.h"
#include "ui/MUI_click_Effect.h"

namespace {

using Clock = std::chrono::steady_clock;
using UI = MultiplayerSession::UIState;
constexpr int runSeconds = 150;
constexpr float frame = 1.0f / 60;
constexpr int otherSessions = 9;

struct MasterPorts {
    int address = 0, second = 0, sessions = 0;
};

// The lobby of one process: its data folder, the master server's ports, the player's name.
void OpenLobby(int out, const std::filesystem::path& dataDir, const std::string& name) {
    ReportGameLog(out, dataDir, {"Net: created session", "Net: Session received Event_joinSessionCompleted",
                                   "Net: info ", "Match started, players:", "Lobby: screen ",
                                   "Net: Session received Event_finished", "QorNet", "NetMasterQuery"},
                  {"Net"});
    Velmora::VelmoraInitialize::Initialize();
    Velmora::NetConfig::defaultSessionGamePort = GameProcess::FreeUdpPort();
    Velmora::NetUdpSocket::getPrivateIPFun = [] { return std::string("127.0.0.1"); };
    QorNetOwner::Install();
    Player::Init();
    CloudSave_UserSession::logged_player_name = name;
    LoadingLevel::LoadLevel(LoadingLevel::levelMultiplayer, false);
}

// The lobby's scene start reads the configured master servers; these replace them.
void UseMaster(const MasterPorts& m) {
    using Velmora::NetConfig;
    NetConfig::masterIPReplyHost = NetConfig::masterIPReplySecondHost = NetConfig::masterSessionsHost = "127.0.0.1";
    NetConfig::masterIPReplyPort = m.address;
    NetConfig::masterIPReplySecondPort = m.second;
    NetConfig::masterSessionsPort = m.sessions;
}

void Click(const std::string& path) {
    if (GameObject* go = GameObject::Find(path)) go->SendMessage("Click");
}

// Runs frames until `done` holds or the time is up; false then.
bool RunUntil(const std::function<bool()>& done, int seconds = 60) {
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        Engine::Get().RunFrame(frame);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

MultiplayerSession* Lobby() { return MultiplayerSession::instance.get(); }

bool LobbyUp() {
    return Lobby() && Lobby()->GetCurrentUIState() == UI::startScreen && Lobby()->startScreen &&
           Lobby()->startScreen->activeInHierarchy();
}

std::shared_ptr<MultiplayerShipInfo> FirstShip() {
    const auto ships = Player::GetShipsManifestsAvailableForMultiplayer();
    if (ships.empty()) return nullptr;
    auto ship = std::make_shared<MultiplayerShipInfo>();
    ship->id = ships[0]->typeID;
    ship->localIndex = 0;
    ship->uid = ships[0]->uid;
    ship->save = ships[0]->GetSaveString();
    return ship;
}

// A host: its session with `config`; once a second player is in and ready, it is ready too
// and starts the match from the room.
int RunHost(int out, const std::filesystem::path& dataDir, const MasterPorts& m, MultiplayerGameConfig config) {
    OpenLobby(out, dataDir, config.localPlayerName);
    if (!RunUntil(LobbyUp)) return 9;
    UseMaster(m);
    config.localPlayerShip = FirstShip();
    if (!config.localPlayerShip) return 8;
    Lobby()->StartGame(config);
    bool started = false;
    RunUntil([&] {
        MultiplayerGame* game = MultiplayerGame::instance.get();
        if (!game || started || game->GetPlayers().size() < 2) return false;
        const auto local = game->GetLocalPlayer();
        for (const auto& p : game->GetPlayers())
            if (p != local && !p->isReady) return false;
        if (local && !local->isReady) Click("Screens/Session/Ready");
        if (Lobby()->AreAllPlayersReadyToStart()) {
            Click("Screens/Session/Start");
            started = true;
        }
        return false;
    }, runSeconds);
    return 0;
}

MultiplayerManualSessionsListScreen* List() {
    GameObject* go = GameObject::Find("Screens/SessionsList");
    return go ? go->GetComponent<MultiplayerManualSessionsListScreen>() : nullptr;
}

void ReportLines(int out, const std::string& what) {
    const MultiplayerManualSessionsListScreen* list = List();
    std::string line = what + " first=" + std::to_string(list->GetFirstHostIndex()) +
                       " hosts=" + std::to_string(list->GetHosts().size());
    for (const MultiplayerManualSessionLine* l : list->Lines())
        if (l && l->gameObject()->activeSelf())
            line += " | " + l->line1->text() + " / " + l->line2->text() + " / " + l->line3->text();
    GameProcess::Report(out, line);
}

// Holds an arrow of the list until `done` holds.
bool HoldArrow(const std::string& arrow, const std::function<bool()>& done) {
    GameObject* go = GameObject::Find("Screens/SessionsList/" + arrow);
    auto* effect = go ? go->GetComponent<MUI_click_Effect>() : nullptr;
    if (!effect) return false;
    effect->Down();
    const bool reached = RunUntil(done, 30);
    effect->Up();
    return reached;
}

// The player who looks for a match by hand.
int RunSeeker(int out, const std::filesystem::path& dataDir, const MasterPorts& m) {
    OpenLobby(out, dataDir, "Seeker");
    if (!RunUntil(LobbyUp)) return 9;
    UseMaster(m);
    Click("Screens/Start/JoinSession");
    if (!RunUntil([] { return Lobby()->GetCurrentUIState() == UI::manualSessionsListScreen && List() &&
                              !Lobby()->IsGettingHostsFromMaster(); }))
        return 10;
    ReportLines(out, "list");
    // The arrow is off while the next page is out: it is pressed again once it came.
    const bool paged = HoldArrow("ScrollDown", [] { return List()->GetHosts().size() == 12; }) &&
                       HoldArrow("ScrollDown", [] { return List()->GetFirstHostIndex() == 4; });
    if (!paged) ReportLines(out, "stuck");
    ReportLines(out, "paged");
    HoldArrow("ScrollUp", [] { return List()->GetFirstHostIndex() == 0; });
    // The first host's line, as the player finds it.
    int line = -1;
    const auto lines = List()->Lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i]->line1->text().find("Host: Alpha ") == 0) line = int(i);
    if (line < 0) return 11;
    Click("Screens/SessionsList/Line" + std::to_string(line));
    // Joined, the ship is picked as the fleet list limited to the session's tiers picks it
    // (the lobby scene holds no fleet list of its own yet).
    if (!RunUntil([] { return MultiplayerGame::instance.get() != nullptr; })) return 12;
    if (!Lobby()->HasTierLimit()) return 14;
    const auto ships = Player::GetShipsManifestsAvailableForMultiplayer();
    Lobby()->SetSelectedShip(true, ships[0], 0);
    Lobby()->OnBackFromSelectShipsScreen();
    if (!RunUntil([] { return Lobby()->manualLaunchSessionScreen->activeInHierarchy(); }, 10)) return 13;
    RunUntil([] { return false; }, 1);
    Click("Screens/Session/Ready");
    GameProcess::Report(out, "ready");
    RunUntil([] { return false; }, runSeconds);
    return 0;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

class SessionsListProcessTest : public PlayerFixture {};

TEST_F(SessionsListProcessTest, AFourthPlayerPagesThroughTheListJoinsAHostByAClickAndTheMatchStarts) {
    VelmoraMaster::MasterServerOptions options;
    options.pageSize = 10;
    VelmoraMaster::MasterServer master(options);
    ASSERT_TRUE(master.Start());
    const MasterPorts ports{master.AddressPort(), master.SecondAddressPort(), master.SessionsPort()};

    MultiplayerGameConfig alpha, beta, gamma;
    alpha.localPlayerName = "Alpha";
    alpha.playersCount = 2;
    beta.localPlayerName = "Beta";
    beta.playersCount = 2;
    beta.gameType = eMultiGameType::eMultiGameTypePvE;
    beta.timeLimit = 10;
    gamma.localPlayerName = "Gamma";
    gamma.playersCount = 4;
    gamma.useMortars = true;
    gamma.reservedGame = true;
    std::vector<std::unique_ptr<GameProcess>> hosts;
    int n = 0;
    for (const MultiplayerGameConfig& c : {alpha, beta, gamma}) {
        const auto dir = dir_ / ("host" + std::to_string(n++));
        hosts.push_back(std::make_unique<GameProcess>([&, c, dir](int out) { return RunHost(out, dir, ports, c); }));
    }
    const auto registered = Clock::now() + std::chrono::seconds(60);
    while (master.Sessions().size() < 3 && Clock::now() < registered)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(master.Sessions().size(), 3u) << "the three hosts registered";
    const auto first = master.Sessions().front();
    for (int i = 0; i < otherSessions; ++i) {
        Velmora::NetSessionInfo info = first.info;
        info.customParams[0] = "Skipper" + std::to_string(i);
        master.AddSession(first.gameID, first.protocolVersion, info);
    }

    GameProcess seeker([&](int out) { return RunSeeker(out, dir_ / "seeker", ports); });
    const std::string list = seeker.WaitFor("list ", 60000);
    ASSERT_FALSE(list.empty()) << "the list did not open:\n" << Joined(seeker.Lines());
    EXPECT_EQ(list.rfind("list first=0 hosts=10 | ", 0), 0u) << list;
    EXPECT_NE(list.find("Host: Alpha  -  Ship: "), std::string::npos) << list;
    EXPECT_NE(list.find("Game: Players against players 1 vs 1  -  mortars off / Time limit: No limit  -  Players: 1/2"),
              std::string::npos) << list;
    EXPECT_NE(list.find("Host: Beta  -  "), std::string::npos) << list;
    EXPECT_NE(list.find("Game: Players against the computer 2 vs 4  -  mortars off / Time limit: 10 min"),
              std::string::npos) << list;
    EXPECT_NE(list.find("Game: Players against players 2 vs 2  -  reserved, mortars on / Time limit: No limit  -  "
                        "Players: 1/4"),
              std::string::npos) << list;
    const std::string paged = seeker.WaitFor("paged ", 60000);
    EXPECT_EQ(paged.rfind("paged first=4 hosts=12 | Host: Skipper1  -  ", 0), 0u) << paged;
    EXPECT_NE(paged.find("Host: Skipper8  -  "), std::string::npos) << "the second page's last: " << paged;
    EXPECT_TRUE(seeker.WaitFor("stuck", 0).empty());

    EXPECT_FALSE(seeker.WaitFor("Net: Session received Event_joinSessionCompleted", 30000).empty());
    EXPECT_FALSE(seeker.WaitFor("ready", 30000).empty()) << "the seeker did not get to the room";
    const std::string started = hosts[0]->WaitFor("Match started, players:", 60000);
    ASSERT_FALSE(started.empty()) << "the first host did not start the match:\n"
                                  << Joined(hosts[0]->Lines()) << "seeker:\n" << Joined(seeker.Lines());
    EXPECT_NE(started.find("name=Seeker"), std::string::npos) << started;
    EXPECT_EQ(seeker.WaitFor("Match started, players:", 20000), started);
    for (auto& h : hosts)
        for (const std::string& l : h->Lines()) EXPECT_EQ(l.rfind("error ", 0), std::string::npos) << l;
    for (const std::string& l : seeker.Lines()) EXPECT_EQ(l.rfind("error ", 0), std::string::npos) << l;
}

}  // namespace

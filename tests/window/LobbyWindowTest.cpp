// The match lobby's screens drawn in a window for a player logged in to the local online
// service: a first run registers the account from the main menu's Cloud button, a second
// logs in with the stored account and goes on to the lobby, where the start screen, the
// set-up form of a new session, the choice of its ship and the session room that hosting it
// opens (the host marked ready) are kept as screenshots/lobby_start.png, lobby_setup.png,
// lobby_ships.png and lobby_room.png; the room's chat with a line typed, in both its
// variants, as lobby_chat.png and lobby_chat_input.png. Against a master server of our own,
// the list of the sessions it gives and the quick-play waiting screen are kept as
// lobby_sessions.png and lobby_waiting.png. The scripts check the texts each screen shows,
// and the screenshots differ where the screens differ.
#include <gtest/gtest.h>


#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "CloudService.h"
#include "MasterServer.h"
#include "app/CampaignRun.h"
#include "platform/http/TestCertificates.h"
#include "window/ScreenshotGrey.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* hashCode = "LobbyHashCode0123456789abcdefghijklmnopqrstuvwxyzABCDEFG";
constexpr const char* salt = "LobbySaltLobbySaltLobbySaltLobby";
// The account's player name is the address's part before "@".
constexpr const char* mail = "marin@harbour.org";

int Differing(const std::vector<float>& a, const std::vector<float>& b) {
    int n = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += std::abs(a[i] - b[i]) > 0.1f;
    return n;
}

std::string TypeInto(const std::string& field, const std::string& text) {
    return "click Login/" + field + "\nwait 2\ntype " + text + "\nwait 2\n";
}

// Clicks on the on-screen keys below `keys`, one a character.
std::string Keys(const std::string& keys, const std::string& text) {
    std::string out;
    for (char c : text) out += "click " + keys + "/" + c + "\nwait 3\n";
    return out;
}

// Each text the script expects on a screen: "expecttext PATH TEXT" lines under `root`.
std::string Expect(const std::string& root, const std::vector<std::pair<std::string, std::string>>& texts) {
    std::string out;
    for (const auto& [path, text] : texts) out += "expecttext " + root + "/" + path + " " + text + "\n";
    return out;
}

// A data folder whose stored account is registered with the local online service, and the
// command that runs the game with it.
struct LoggedInGame {
    TestCertificates certificates;
    campaign::TempFolder folder{"galeborn-window-lobby"};
    std::unique_ptr<CloudService> service;
    fs::path data;
    std::string env;

    // Registers the account; `devMode` goes to the developer-mode file after the service's lines.
    ::testing::AssertionResult Register(const std::string& devMode = "") {
        if (!certificates.ok()) return ::testing::AssertionFailure() << "no test certificates";
        service = std::make_unique<CloudService>(CloudService::Options{(folder.path() / "service.sqlite").string(),
                                                                        certificates.server().cert,
                                                                        certificates.server().key, hashCode, salt, 0});
        if (!service->Start()) return ::testing::AssertionFailure() << service->error();
        data = folder.path() / "data";
        fs::create_directories(data);
        std::ofstream(data / "dev_mode") << "CloudSaveServerUrl = " << service->endpoint() << "\nCloudSaveHashCode = "
                                         << hashCode << "\nCloudSaveMd5Salt = " << salt << "\n" << devMode;
        env = "env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR GALEBORN_SERVER_HOST=127.0.0.1:9 "
              "GALEBORN_CA_FILE=" + certificates.caFile() + " " + GALEBORN_EXE + " --data-dir " + data.string();
        std::ofstream(folder.path() / "register.txt")
            << "waitfor Scene loaded: mainmenu 900\nwait 2\nclick Main/Cloud\nwaitfor Scene loaded: CloudSave 300\n"
               "wait 3s\n"
            << TypeInto("Email", mail) << TypeInto("Password", "Tide-Harbour-42")
            << TypeInto("Repeat", "Tide-Harbour-42")
            << "click Login/Login\nwait 10\nclick TermsOfUse/Yes\nwaitfor CloudSave: Login succeeded 900\nwait 10\n"
               "quit\n";
        const campaign::GameRun registered =
            campaign::Run(env + " --headless --speed 1 --script " + (folder.path() / "register.txt").string() + " 2>&1");
        if (registered.code != 0) return ::testing::AssertionFailure() << registered.out;
        return ::testing::AssertionSuccess();
    }
};

TEST(LobbyWindow, TheStartScreenTheSetUpFormAndTheSessionRoomAreDrawn) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (scripts/test.sh runs these tests under Xvfb)";
    LoggedInGame game;
    ASSERT_TRUE(game.Register());
    const fs::path& folder = game.folder.path();
    const std::string& env = game.env;

    const fs::path shots = fs::path(GALEBORN_BINARY_DIR) / "screenshots";
    fs::create_directories(shots);
    const fs::path start = shots / "lobby_start.png", setup = shots / "lobby_setup.png",
                   ships = shots / "lobby_ships.png", room = shots / "lobby_room.png";
    const fs::path chat = shots / "lobby_chat.png", chatInput = shots / "lobby_chat_input.png";
    for (const fs::path& p : {start, setup, ships, room, chat, chatInput}) fs::remove(p);
    std::ofstream(folder / "lobby.txt")
        << "waitfor CloudSave: Login succeeded 900\nwaitfor Scene loaded: MultiStart 900\nwait 30\n"
        << Expect("Screens/Start", {{"Title", "Sea battles between players"},
                                    {"QuickPlay/Label", "Quick play"},
                                    {"CreateSession/Label", "Create a session"},
                                    {"JoinSession/Label", "Join a session"},
                                    {"PlayerScore/Label", "My score"},
                                    {"Leaderboards/Label", "Leaderboards"},
                                    {"Tournaments/Label", "Tournaments"},
                                    {"Settings/Label", "Settings"},
                                    {"GlobalChat/Label", "Chat"},
                                    {"GameRules/Label", "Rules"},
                                    {"Clan/Label", "Clan"},
                                    {"Back/Label", "Back"}})
        << "screenshot " << start.string() << "\n"
        << "click Screens/Start/CreateSession\nwait 20\n"
        // To a reserved match of 4 players and 10 minutes.
        << "click Screens/StartGame/PlayersCountNext\nwait 5\n"
        << "click Screens/StartGame/TimeLimitNext\nwait 5\nclick Screens/StartGame/TimeLimitNext\nwait 5\n"
        << "click Screens/StartGame/Reserved\nwait 10\n"
        << Expect("Screens/StartGame", {{"Title", "Set up a match"},
                                        {"ShipLabel", "Ship"},
                                        // A new campaign's first ship, which the lobby takes.
                                        {"ShipButton/Label", "Sea Swallow - Brig"},
                                        {"PlayersCountLabel", "Players"},
                                        {"PlayersCountValue", "2 vs 2"},
                                        {"GameTypeLabel", "Game"},
                                        {"GameTypeValue", "Players against players"},
                                        {"TimeLimitLabel", "Time limit"},
                                        {"TimeLimitValue", "10 min"},
                                        {"Reserved/Label", "Reserved session"},
                                        {"Mortars/Label", "Mortars"},
                                        {"Start/Label", "Create the session"}})
        << "screenshot " << setup.string() << "\n"
        // The fleet's one ship, picked from the list.
        << "click Screens/StartGame/ShipButton\nwait 20\n"
        << Expect("Screens/Ships", {{"Title", "Ship"},
                                    {"Scroll/Line0/Name", "Sea Swallow"},
                                    {"Scroll/Line0/Type", "Brig"},
                                    {"Scroll/Line0/Tier", "Tier 3"},
                                    {"Scroll/Line0/Select/Label", "Select"},
                                    {"Back/Label", "Back"}})
        << "screenshot " << ships.string() << "\n"
        << "click Screens/Ships/Scroll/Line0/Select\nwaitfor Fleet list: picked ship 60\nwait 5\n"
        << "click Screens/Ships/Back\nwait 10\n"
        << Expect("Screens/StartGame", {{"ShipButton/Label", "Sea Swallow - Brig"}})
        << "click Screens/StartGame/Start\nwaitfor Net: created session 600\nwait 20\n"
        << Expect("Screens/Session",
                  {{"Title", "Session"},
                   {"GameInfo", "Players against players - 2 vs 2 - Players 1/4 - Time 10 min"},
                   {"Name0", "marin"},
                   {"TeamA0/Label", "Team A"},
                   {"Ships0", "Ships: Brig - Tier 3"},
                   {"Ready/Label", "Ready"},
                   {"Start/Label", "Start the match"},
                   {"Chat/Label", "Chat"}})
        << "click Screens/Session/Ready\nwait 10\n"
        << Expect("Screens/Session", {{"Name0", "marin (ready)"}})
        << "screenshot " << room.string() << "\n"
        // The room's chat: a line typed on its keys (a lone host's own line does not come
        // back here: its address in this run leads nowhere), then the input-line-only variant.
        << "click Screens/Session/Chat\nwait 10\n" << Keys("Screens/SessionChat/Keys", "ahoy")
        << Expect("Screens/SessionChat", {{"Title", "Chat"}, {"Keys/Input", "ahoy"}, {"Close/Label", "Close"}})
        << "screenshot " << chat.string() << "\nclick Screens/SessionChat/Keys/ENTER\nwait 10\n"
        << "click Screens/SessionChat/Switch\nwait 10\ntype fair winds\nwait 5\n"
        << Expect("Screens/SessionChatInput", {{"Input", "fair winds"}, {"ENTER/Label", "Send"}})
        << "screenshot " << chatInput.string() << "\nkey Return\nwait 5\nclick Screens/SessionChatInput/Close\nwait 10\n"
        << Expect("Screens/Session", {{"Name0", "marin (ready)"}}) << "quit\n";
    const campaign::GameRun run = campaign::Run(env + " --window 1280x720 --scene MultiStart --script " +
                                                (folder / "lobby.txt").string() + " 2>&1");
    ASSERT_EQ(run.code, 0) << run.out;

    int w1 = 0, w2 = 0, w3 = 0, w4 = 0;
    const std::vector<float> a = Grey(start, w1), b = Grey(setup, w2), c = Grey(room, w3), d = Grey(ships, w4);
    for (int w : {w1, w2, w3, w4}) ASSERT_EQ(w, 1280);
    for (const std::vector<float>* shot : {&a, &b, &c, &d}) {
        const auto [lo, hi] = std::minmax_element(shot->begin(), shot->end());
        EXPECT_GT(*hi - *lo, 0.2f) << "frames and texts are drawn";
    }
    EXPECT_GT(Differing(a, b), 50) << "the set-up form replaced the start screen";
    EXPECT_GT(Differing(b, d), 50) << "the ship list replaced the set-up form";
    EXPECT_GT(Differing(b, c), 50) << "the session room replaced the set-up form";
    int w5 = 0;
    EXPECT_GT(Differing(c, Grey(chat, w5)), 50) << "the chat replaced the session room";
}

// Twelve sessions on the master server, registered once the game first asks for the list
// (so that they carry its game id and version): the first search finds none, search again
// lists them, the down arrow held pages to the last of them; then quick play finds nothing
// that fits, hosts, and waits.
TEST(LobbyWindow, TheSessionsListPagesThroughTwelveHostsAndQuickPlayWaitsForAPlayer) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (scripts/test.sh runs these tests under Xvfb)";
    VelmoraMaster::MasterServerOptions options;
    options.pageSize = 10;
    VelmoraMaster::MasterServer master(options);
    ASSERT_TRUE(master.Start());
    const std::string at = "127.0.0.1:";
    LoggedInGame game;
    ASSERT_TRUE(game.Register("MultiplayerServer = " + at + std::to_string(master.AddressPort()) + ";" + at +
                              std::to_string(master.SecondAddressPort()) + ";" + at +
                              std::to_string(master.SessionsPort()) + ";" + at + "9\n"));
    std::atomic<bool> stop{false};
    std::thread hosts([&] {
        while (!stop && master.ListRequests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (stop) return;
        const auto first = master.ListRequests().front();
        for (int i = 0; i < 12; ++i) {
            // Brigs (type 650, session tier 3) for 2 players, PvP; every other one with a
            // 10-minute limit and mortars, every third reserved.
            Velmora::NetSessionInfo info;
            info.maxPlayersCount = 2;
            info.playersCount = 1;
            const bool odd = i % 2 == 1;
            info.customParams = {"Skipper" + std::to_string(i),
                                 std::string("650,0,2,0,3,0,0,1,0,") + (odd ? "10" : "0") + "," +
                                     (i % 3 == 1 ? "1" : "0") + ",0,0,," + (odd ? "1" : "0"),
                                 "0", ""};
            master.AddSession(first.gameID, first.protocolVersion, info);
        }
    });
    struct Joiner {
        std::atomic<bool>& stop;
        std::thread& thread;
        ~Joiner() {
            stop = true;
            thread.join();
        }
    } joiner{stop, hosts};

    const fs::path shots = fs::path(GALEBORN_BINARY_DIR) / "screenshots";
    fs::create_directories(shots);
    const fs::path list = shots / "lobby_sessions.png", waiting = shots / "lobby_waiting.png";
    for (const fs::path& p : {list, waiting}) fs::remove(p);
    const std::string brig = "  -  Ship: Brig - Tier 3";
    std::ofstream(game.folder.path() / "sessions.txt")
        << "waitfor CloudSave: Login succeeded 900\nwaitfor Scene loaded: MultiStart 900\nwait 30\n"
        << "click Screens/Start/JoinSession\nwaitfor Lobby: screen manualSessionsListScreen 1200\nwait 10\n"
        << Expect("Screens/SessionsList", {{"NoSession", "No session is open at the moment."},
                                           {"SearchAgain/Label", "Search again"}})
        << "click Screens/SessionsList/SearchAgain\nwaitfor Lobby: screen waitingForSessionsListInfo 300\n"
        // The first page of the new list: ten of twelve, more to come.
        << "waitfor haveMoreSessions=True 1200\nwait 20\n"
        << Expect("Screens/SessionsList", {{"Title", "Sessions"},
                                           {"Line0/Line1", "Host: Skipper0" + brig},
                                           {"Line0/Line2", "Game: Players against players 1 vs 1  -  mortars off"},
                                           {"Line0/Line3", "Time limit: No limit  -  Players: 1/2"},
                                           {"Line1/Line2", "Game: Players against players 1 vs 1  -  reserved, mortars on"},
                                           {"Line1/Line3", "Time limit: 10 min  -  Players: 1/2"},
                                           {"Line7/Line1", "Host: Skipper7" + brig}})
        // Held, the arrow scrolls line by line; at the end of the first page the next is asked
        // for and the arrow is off until it comes: it is pressed again.
        << "touch 0 down Screens/SessionsList/ScrollDown\nwait 15s\ntouch 0 up\nwait 2s\ntouch 0 down Screens/SessionsList/ScrollDown\nwait 15s\ntouch 0 up\nwait 20\n"
        << Expect("Screens/SessionsList", {{"Line0/Line1", "Host: Skipper4" + brig},
                                           {"Line7/Line1", "Host: Skipper11" + brig}})
        << "screenshot " << list.string() << "\n"
        << "click Screens/SessionsList/Back\nwait 20\nclick Screens/Start/QuickPlay\nwait 20\n"
        << "click Screens/StartGame/Start\nwaitfor Lobby: screen waitForQuickStartScreen 300\n"
        << "waitfor Net: waiting screen: Your ship: Brig - Tier 3 | Searching for a match 300\n"
        << "waitfor Net: created session 1200\n"
        << "waitfor Net: waiting screen: Your ship: Brig - Tier 3 | Waiting for one more player 600\nwait 20\n"
        << Expect("Screens/WaitForQuickStart", {{"Title", "Quick play"},
                                                {"GameInfo", "Players against players - 1 vs 1 - Players 1/2 - Time No limit"},
                                                {"Chat/Label", "Chat"}})
        << "screenshot " << waiting.string() << "\nquit\n";
    const campaign::GameRun run = campaign::Run(game.env + " --window 1280x720 --scene MultiStart --script " +
                                                (game.folder.path() / "sessions.txt").string() + " 2>&1");
    ASSERT_EQ(run.code, 0) << run.out;
    int w1 = 0, w2 = 0;
    const std::vector<float> a = Grey(list, w1), b = Grey(waiting, w2);
    ASSERT_EQ(w1, 1280);
    ASSERT_EQ(w2, 1280);
    EXPECT_GT(Differing(a, b), 50) << "the waiting screen replaced the list";
}

}  // namespace

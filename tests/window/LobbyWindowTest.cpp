// The match lobby's screens drawn in a window for a player logged in to the local online
// service: a first run registers the account from the main menu's Cloud button, a second
// logs in with the stored account and goes on to the lobby, where the start screen, the
// set-up form of a new session and the session room that hosting it opens (the host marked
// ready) are kept as
// screenshots/lobby_start.png, lobby_setup.png and lobby_room.png; the room's chat with a
// line typed, in both its variants, as lobby_chat.png and lobby_chat_input.png. The script
// checks the texts each screen shows, and the screenshots differ where the screens differ.
#include <gtest/gtest.h>


#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CloudService.h"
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

TEST(LobbyWindow, TheStartScreenTheSetUpFormAndTheSessionRoomAreDrawn) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (scripts/test.sh runs these tests under Xvfb)";
    TestCertificates certificates;
    ASSERT_TRUE(certificates.ok());
    campaign::TempFolder folder("galeborn-window-lobby");
    CloudService service({(folder.path() / "service.sqlite").string(), certificates.server().cert,
                          certificates.server().key, hashCode, salt, 0});
    ASSERT_TRUE(service.Start()) << service.error();
    const fs::path data = folder.path() / "data";
    fs::create_directories(data);
    std::ofstream(data / "dev_mode") << "CloudSaveServerUrl = " << service.endpoint() << "\nCloudSaveHashCode = "
                                     << hashCode << "\nCloudSaveMd5Salt = " << salt << "\n";
    const std::string env = "env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR GALEBORN_SERVER_HOST=127.0.0.1:9 "
                            "GALEBORN_CA_FILE=" + certificates.caFile() + " " + GALEBORN_EXE + " --data-dir " +
                            data.string();

    std::ofstream(folder.path() / "register.txt")
        << "waitfor Scene loaded: mainmenu 900\nwait 2\nclick Main/Cloud\nwaitfor Scene loaded: CloudSave 300\nwait 3s\n"
        << TypeInto("Email", mail) << TypeInto("Password", "Tide-Harbour-42") << TypeInto("Repeat", "Tide-Harbour-42")
        << "click Login/Login\nwait 10\nclick TermsOfUse/Yes\nwaitfor CloudSave: Login succeeded 900\nwait 10\nquit\n";
    const campaign::GameRun registered =
        campaign::Run(env + " --headless --speed 1 --script " + (folder.path() / "register.txt").string() + " 2>&1");
    ASSERT_EQ(registered.code, 0) << registered.out;

    const fs::path shots = fs::path(GALEBORN_BINARY_DIR) / "screenshots";
    fs::create_directories(shots);
    const fs::path start = shots / "lobby_start.png", setup = shots / "lobby_setup.png", room = shots / "lobby_room.png";
    const fs::path chat = shots / "lobby_chat.png", chatInput = shots / "lobby_chat_input.png";
    for (const fs::path& p : {start, setup, room, chat, chatInput}) fs::remove(p);
    std::ofstream(folder.path() / "lobby.txt")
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
                                                (folder.path() / "lobby.txt").string() + " 2>&1");
    ASSERT_EQ(run.code, 0) << run.out;

    int w1 = 0, w2 = 0, w3 = 0;
    const std::vector<float> a = Grey(start, w1), b = Grey(setup, w2), c = Grey(room, w3);
    for (int w : {w1, w2, w3}) ASSERT_EQ(w, 1280);
    for (const std::vector<float>* shot : {&a, &b, &c}) {
        const auto [lo, hi] = std::minmax_element(shot->begin(), shot->end());
        EXPECT_GT(*hi - *lo, 0.2f) << "frames and texts are drawn";
    }
    EXPECT_GT(Differing(a, b), 50) << "the set-up form replaced the start screen";
    EXPECT_GT(Differing(b, c), 50) << "the session room replaced the set-up form";
    int w4 = 0;
    EXPECT_GT(Differing(c, Grey(chat, w4)), 50) << "the chat replaced the session room";
}

}  // namespace

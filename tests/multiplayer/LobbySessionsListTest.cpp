// The manual sessions list and the quick-play waiting screen as the shipped lobby scene lays
// them out: the list's lines and their texts, the sessions it leaves out, paging at the end
// of the list one page at a time, a click that joins, and the waiting screen's status texts
// while searching, hosting alone with other sessions to offer, and with a joined player.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/Trl.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerManualSessionLine.h"
#include "multiplayer/MultiplayerManualSessionsListScreen.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/MultiplayerShipInfo.h"
#include "multiplayer/MultiplayerWaitForQuickStartScreen.h"
#include "net/NetConfig.h"
#include "net/NetSessionInfo.h"
#include "net/VelmoraInitialize.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/TextMesh.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "support/GameProcess.h"
#include "support/LogCapture.h"
#include "support/PlayerFixture.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_click_Effect.h"

namespace {

using UI = MultiplayerSession::UIState;
using State = MultiplayerSession::MultiSessionState;
using List = MultiplayerManualSessionsListScreen;
// Frame time passed to RunFrame throughout, so waits in these tests count frames rather than wall
// time: 60 frames are one second for the lobby.
constexpr float frame = 1.0f / 60;
// Number of session lines the list shows at once. The furthest first index is the host count less
// this: 10 hosts stop at 2, 12 hosts at 4.
constexpr int lines = 8;

// Loads the lobby scene for each test and plays the master server by calling the lobby's event
// methods directly. Tests queue sessions with these helpers, run a frame so that the screens catch
// up, and then read the texts and the active flags of the scene's objects.
class LobbySessionsListTest : public PlayerFixture {
protected:
    // The order matters: the base fixture prepares the player state, the name and the manifest are
    // in place before the scene loads, and one frame runs before the lobby instance is read.
    void SetUp() override {
        PlayerFixture::SetUp();
        CloudSave_UserSession::logged_player_name = "Sailor";
        if (!Player::manifest) PlayerWrite(Player::manifest).emplace();
        // Loading a scene destroys the objects of the previous one. ShipData is still needed
        // afterwards for the ship's name and tier, so its object is taken out of that.
        Object::DontDestroyOnLoad(ShipData::inst->gameObject());
        ASSERT_TRUE(Engine::Get().LoadSceneNow("MultiStart"));
        Engine::Get().RunFrame(frame);
        lobby = MultiplayerSession::instance.get();
        ASSERT_NE(lobby, nullptr);
        shipID = ShipData::GetIDByIndex(0);
    }

    // A session as the master server lists it: hosted by `host` with `config`.
    Velmora::NetSessionInfo Session(const std::string& host, MultiplayerGameConfig config, int players = 1,
                                    uint32_t masterID = 0) const {
        // The config is a by-value copy, so filling in defaults here does not change the caller's
        // config. One config can therefore describe several hosts.
        config.localPlayerName = host;
        if (config.playersCount == 0) config.playersCount = 2;
        if (!config.localPlayerShip) {
            config.localPlayerShip = std::make_shared<MultiplayerShipInfo>();
            config.localPlayerShip->id = shipID;
        }
        Velmora::NetSessionInfo s;
        s.customParams = MultiplayerSession::GetSessionCustomParamsList(config, false);
        // Slot 0 holds the host's name. The failed join test reads it back to check which session
        // has left the list.
        s.customParams[0] = host;
        s.playersCount = static_cast<uint8_t>(players);
        s.maxPlayersCount = static_cast<uint8_t>(config.playersCount);
        s.masterServerSessionID = masterID;
        return s;
    }
    // A query's sessions arriving, then its end.
    void Arrive(int from, int count, bool more) {
        // Names and master IDs follow the running index, the ID being one higher, so pages do not
        // collide: Arrive(10, 2, false) delivers Host10 and Host11 with IDs 11 and 12, after a
        // first page with IDs 1 to 10.
        for (int i = from; i < from + count; ++i)
            lobby->Event_receivedMasterServerSession(Session("Host" + std::to_string(i), {}, 1, uint32_t(i + 1)));
        lobby->Event_finishedReceiveMasterServerSessions(false, more, 0);
    }
    // The join button's search: the list screen once the first page is in.
    List& OpenList(int count, bool more) {
        lobby->OnJoinSessionFromStartScreen();
        Arrive(0, count, more);
        Engine::Get().RunFrame(frame);
        // EXPECT is used because gtest's ASSERT macros need a function returning void, and this
        // one returns the list.
        EXPECT_EQ(lobby->GetCurrentUIState(), UI::manualSessionsListScreen);
        return *lobby->manualSessionsListScreen->GetComponent<List>();
    }
    // Gives the first text of the active lines, from top to bottom. Null and hidden lines are
    // skipped, so the size of the result is the number of sessions on show.
    static std::vector<std::string> ShownFirstTexts(const List& list) {
        std::vector<std::string> out;
        for (const MultiplayerManualSessionLine* l : list.Lines())
            if (l && l->gameObject()->activeSelf()) out.push_back(l->line1->text());
        return out;
    }
    // An arrow can be visible and yet disabled, so this looks at the click effect and not at
    // activeSelf. A null arrow or one without the effect counts as disabled.
    static bool Enabled(const Ref<GameObject>& arrow) {
        auto* effect = arrow ? arrow->GetComponent<MUI_click_Effect>() : nullptr;
        return effect && effect->IsEnabled();
    }
    // Builds the expected text from ShipData, so the tests do not depend on which ship has index
    // 0. The civil label follows the tier only when that tier is a civil one.
    std::string HostLine(const std::string& host) const {
        return "Host: " + host + "  -  Ship: " + ShipData::GetTypeName(shipID) + " - Tier " +
               std::to_string(ShipData::GetTierByID(shipID)) +
               (MultiplayerSession::IsCivilTier(shipID) ? " " + Trl::Get("tNetCivilShipLabel") : "");
    }

    // Not owned: the loaded scene holds the lobby object.
    MultiplayerSession* lobby = nullptr;
    // Used both for the sessions made here and for the expected texts, so the two agree.
    int shipID = 0;
};

TEST_F(LobbySessionsListTest, TwelveHostsInTwoPagesScrollOnePageAtATimeAndTheArrowsFollow) {
    // Ten hosts on eight lines leave two steps of scrolling before the known hosts run out, and
    // the true flag says that the server has another page.
    List& list = OpenList(10, true);
    ASSERT_EQ(list.Lines().size(), size_t(lines)) << "the lines are made from the template";
    EXPECT_FALSE(list.firstLine->activeSelf()) << "the template stays hidden";
    std::vector<std::string> shown = ShownFirstTexts(list);
    ASSERT_EQ(shown.size(), size_t(lines));
    EXPECT_EQ(shown[0], HostLine("Host0"));
    EXPECT_EQ(list.Lines()[0]->line2->text(), "Game: Players against players 1 vs 1  -  mortars off");
    EXPECT_EQ(list.Lines()[0]->line3->text(), "Time limit: No limit  -  Players: 1/2");
    EXPECT_TRUE(list.buttonScrollUp->activeSelf());
    EXPECT_FALSE(Enabled(list.buttonScrollUp));
    EXPECT_TRUE(Enabled(list.buttonScrollDown));

    // After two steps hosts 2 to 9 fill the eight lines. This is the last position that the ten
    // known hosts allow.
    for (int i = 0; i < 2; ++i) list.ScrollLines(1);
    EXPECT_EQ(list.GetFirstHostIndex(), 2);
    EXPECT_FALSE(lobby->IsGettingHostsFromMaster()) << "no page is asked for before the end";
    EXPECT_TRUE(Enabled(list.buttonScrollDown)) << "the master server has more";
    // A step past the last position becomes a request for the next page, and the first index stays
    // at 2 until the reply.
    list.ScrollLines(1);
    EXPECT_TRUE(lobby->IsGettingHostsFromMaster()) << "the next page is asked for at the end";
    EXPECT_FALSE(lobby->HaveMoreHostsFromMaster());
    list.ScrollLines(1);
    Engine::Get().RunFrame(frame);
    EXPECT_EQ(list.GetFirstHostIndex(), 2) << "nothing moves while the page is out";

    // The reply raises the total to 12 and also carries out the step that asked for it, which
    // takes the first index from 2 to 3.
    Arrive(10, 2, false);
    Engine::Get().RunFrame(frame);
    EXPECT_EQ(list.GetHosts().size(), 12u);
    EXPECT_EQ(list.GetFirstHostIndex(), 3) << "the list moved down one line";
    // The limit is now 12 - 8 = 4, so the first of these steps reaches it and the other two change
    // nothing.
    for (int i = 0; i < 3; ++i) list.ScrollLines(1);
    EXPECT_EQ(list.GetFirstHostIndex(), 4) << "hosts 4 to 11 fill the lines";
    EXPECT_EQ(ShownFirstTexts(list).back(), HostLine("Host11"));
    EXPECT_TRUE(Enabled(list.buttonScrollUp));
    EXPECT_FALSE(Enabled(list.buttonScrollDown)) << "the master server has no more";
    EXPECT_FALSE(lobby->IsGettingHostsFromMaster());
}

TEST_F(LobbySessionsListTest, AReplyBeyondThePageAskedForDoesNotGrowTheList) {
    lobby->OnJoinSessionFromStartScreen();
    // A server that answers a page of 10 with 40 sessions.
    Arrive(0, 40, true);
    // ASSERT stops the test here if there is no list, as the next line dereferences it.
    ASSERT_TRUE(lobby->GetListHostsFromMaster());
    EXPECT_EQ(lobby->GetListHostsFromMaster()->size(), 10u);
}

TEST_F(LobbySessionsListTest, FullBarredAndUndescribedSessionsAreNotOffered) {
    // This ID appears in the "12;77" of the BarsMe session below, which is how a host bars the
    // local player.
    CloudSave_UserSession::logged_account_id = 77;
    // The opposite direction: the local player bars ID 500, which BarredHost carries in slot 2.
    Player::AddNetBannedPlayerID(500, "Barred");
    lobby->OnJoinSessionFromStartScreen();
    MultiplayerGameConfig two;
    lobby->Event_receivedMasterServerSession(Session("Open", two, 1, 1));
    // Two players in a session for two leave no free place.
    lobby->Event_receivedMasterServerSession(Session("Full", two, 2, 2));
    Velmora::NetSessionInfo bannedHost = Session("BarredHost", two, 1, 3);
    bannedHost.customParams[2] = "500";
    lobby->Event_receivedMasterServerSession(bannedHost);
    Velmora::NetSessionInfo barsMe = Session("BarsMe", two, 1, 4);
    barsMe.customParams[3] = "12;77";
    lobby->Event_receivedMasterServerSession(barsMe);
    Velmora::NetSessionInfo bare = Session("Bare", two, 1, 5);
    // Only the host's name remains, so there is nothing from which to describe the game. Such a
    // session is still copied to the list, but gets no line and an error in the log.
    bare.customParams.resize(1);
    lobby->Event_receivedMasterServerSession(bare);
    // The capture has to exist before the query ends, because the error is logged while the list
    // is taken over and its lines are filled.
    LogCapture log;
    lobby->Event_finishedReceiveMasterServerSessions(false, false, 0);
    Engine::Get().RunFrame(frame);
    const List& list = *lobby->manualSessionsListScreen->GetComponent<List>();
    ASSERT_EQ(list.GetHosts().size(), 2u) << "only the open session and the undescribed one are copied";
    EXPECT_EQ(ShownFirstTexts(list), std::vector<std::string>{HostLine("Open")});
    EXPECT_NE(std::find(log.errors.begin(), log.errors.end(), "Invalid customParams in host"), log.errors.end());
    EXPECT_FALSE(list.infoNoSession->activeSelf());
}

TEST_F(LobbySessionsListTest, AnEmptyListOffersTheSearchAgainButtonOnceTheQueryEnded) {
    lobby->OnJoinSessionFromStartScreen();
    lobby->Event_finishedReceiveMasterServerSessions(false, false, 0);
    Engine::Get().RunFrame(frame);
    const List& list = *lobby->manualSessionsListScreen->GetComponent<List>();
    EXPECT_TRUE(list.infoNoSession->activeSelf());
    EXPECT_TRUE(list.buttonSearchAgain->activeSelf());
    EXPECT_FALSE(list.buttonScrollUp->activeSelf());
    // Goes through the button's own message instead of calling the lobby, so the button's wiring
    // is tested too.
    list.buttonSearchAgain->SendMessage("Click");
    EXPECT_EQ(lobby->GetCurrentUIState(), UI::waitingForSessionsListInfo);
    EXPECT_TRUE(lobby->IsGettingHostsFromMaster());
}

TEST_F(LobbySessionsListTest, AClickOnALineJoinsItsSessionAndAFailedJoinLeadsBackToTheRestOfTheList) {
    List& list = OpenList(10, false);
    list.ScrollLines(2);
    // No session can be reached here: the join fails at once, as for a session that has gone.
    list.Lines()[3]->gameObject()->SendMessage("Click");
    const int tier = MultiplayerSession::GetSessionTier(shipID);
    EXPECT_EQ(lobby->selectShipsTierMax, tier + MultiplayerConfig::shipsTierAllowedDifference) << "host 5's tiers";
    // The session's description supplies the match settings, but the name stays that of the local
    // player and does not become Host5.
    EXPECT_EQ(lobby->GetGameConfig().localPlayerName, "Sailor");
    EXPECT_EQ(lobby->GetCurrentUIState(), UI::failedInfo);
    EXPECT_EQ(lobby->GetInfoTextKey(), "tNetError_FailedJoinServer");

    lobby->OnBackFromInfoScreen();
    Engine::Get().RunFrame(frame);
    EXPECT_EQ(lobby->GetCurrentUIState(), UI::manualSessionsListScreen) << "back to the list";
    ASSERT_EQ(list.GetHosts().size(), 9u) << "without the session that failed";
    for (const auto& h : list.GetHosts()) EXPECT_NE(h.customParams[0], "Host5");
    // A second click checks that the failed join left nothing behind that blocks the next one.
    list.Lines()[0]->gameObject()->SendMessage("Click");
    EXPECT_EQ(lobby->GetCurrentUIState(), UI::failedInfo) << "another line joins again";
}

TEST_F(LobbySessionsListTest, AnArrowHeldBrieflyDoesNotScrollAndHeldLongerDoes) {
    List& list = OpenList(10, false);
    auto* down = list.buttonScrollDown->GetComponent<MUI_click_Effect>();
    // Down without Up keeps the arrow pressed over the frames that follow.
    down->Down();
    for (int i = 0; i < 10; ++i) Engine::Get().RunFrame(frame);
    EXPECT_EQ(list.GetFirstHostIndex(), 0) << "held for a sixth of a second";
    for (int i = 0; i < 120; ++i) Engine::Get().RunFrame(frame);
    down->Up();
    // Ten hosts allow two steps at most, so the test asks only for some movement and does not fix
    // the repeat rate.
    EXPECT_GT(list.GetFirstHostIndex(), 0) << "held for two seconds";
}

// ---- The quick-play waiting screen ----

class LobbyWaitingScreenTest : public LobbySessionsListTest {
protected:
    MultiplayerWaitForQuickStartScreen& Waiting() {
        return *lobby->waitForQuickStartScreen->GetComponent<MultiplayerWaitForQuickStartScreen>();
    }
    // Returns a copy of the text as it is now, so it must be called again after more frames have
    // run.
    std::string Status() { return Waiting().textSession->text(); }
    MultiplayerGameConfig QuickConfig() const {
        MultiplayerGameConfig config;
        config.localPlayerName = "Sailor";
        config.localPlayerShip = std::make_shared<MultiplayerShipInfo>();
        config.localPlayerShip->id = shipID;
        config.localPlayerShip->uid = 1;
        return config;
    }
};

TEST_F(LobbyWaitingScreenTest, SearchingShowsTheShipAndTheSearchWithDotsAndNoSessionButtons) {
    // Set before StartGame, which then leads to the quick-play waiting screen.
    lobby->isCurrQuickStartGameMode = true;
    lobby->StartGame(QuickConfig());
    Engine::Get().RunFrame(frame);
    EXPECT_EQ(lobby->GetCurrentUIState(), UI::waitForQuickStartScreen);
    const std::string head = "Your ship: " + ShipData::GetTypeName(shipID) + " - Tier " +
                             std::to_string(ShipData::GetTierByID(shipID)) +
                             (MultiplayerSession::IsCivilTier(shipID) ? " " + Trl::Get("tNetCivilShipLabel") : "");
    EXPECT_EQ(Status(), head + "\nSearching for a match .");
    // With the frame before, this makes 46 frames or about 0.77 s: past the first step of the
    // dots, but short of a second.
    for (int i = 0; i < 45; ++i) Engine::Get().RunFrame(frame);
    EXPECT_EQ(Status(), head + "\nSearching for a match ..") << "a dot more after 0.7 s";
    // The list holds the buttons' texts; the button that is shown or hidden is the text's parent.
    for (const auto& b : Waiting().sessionsButtonsTexts) EXPECT_FALSE(b->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(Waiting().textTips->gameObject()->activeSelf());
}

TEST_F(LobbyWaitingScreenTest, HostingAloneOffersTheSessionsReceivedAndSaysHowManyPlayersAreMissing) {
    // This test hosts a real session, so the network library must be initialized and a free UDP
    // port chosen before the game starts.
    Velmora::VelmoraInitialize::Initialize();
    Velmora::NetConfig::defaultSessionGamePort = GameProcess::FreeUdpPort();
    lobby->isCurrQuickStartGameMode = true;
    MultiplayerGameConfig config = QuickConfig();
    // Four places with only the host present give the 3 missing players in the status and the 1/4
    // in the game info.
    config.playersCount = 4;
    config.onlyLANSession = true;
    lobby->StartGame(config);
    // The search finds nothing and the lobby hosts; two sessions that do not fit the
    // player's filter were received from the master server before.
    MultiplayerGameConfig other;
    // Six players against the four asked for keep these sessions from being a match. They appear
    // on the buttons as 3 vs 3 and 10 min.
    other.playersCount = 6;
    other.timeLimit = 10;
    lobby->listHostsFromMaster.emplace();
    lobby->listHostsFromMaster->push_back(Session("Far", other, 1, 1));
    lobby->listHostsFromMaster->push_back(Session("Near", other, 1, 2));
    // Ends the LAN search without a result, which makes the lobby host its own session.
    lobby->Event_lanDiscoveryTimeout(0, false);
    ASSERT_TRUE(MultiplayerGame::instance) << "quick play hosts after an empty search";
    Engine::Get().RunFrame(frame);
    const std::string status = Status();
    EXPECT_NE(status.find("Waiting for 3 more players ."), std::string::npos) << status;
    EXPECT_NE(status.find("\n\nOther players wait in these sessions: join one with your ship."), std::string::npos)
        << status;
    const auto& buttons = Waiting().sessionsButtonsTexts;
    // Index 2 is read below: two sessions fill buttons 0 and 1, and the third must stay hidden.
    ASSERT_GE(buttons.size(), 3u);
    const std::string expected = ShipData::GetTypeName(shipID) + " - Tier " +
                                 std::to_string(ShipData::GetTierByID(shipID)) +
                                 (MultiplayerSession::IsCivilTier(shipID) ? " " + Trl::Get("tNetCivilShipLabel") : "") +
                                 " - Players against players - 3 vs 3 - 10 min";
    EXPECT_EQ(buttons[0]->text(), expected);
    EXPECT_TRUE(buttons[1]->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(buttons[2]->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(Waiting().gameInfoText->text(), "Players against players - 2 vs 2 - Players 1/4 - Time No limit");

    // After 30 s they are offered no more.
    for (int i = 0; i < 31 * 60; ++i) Engine::Get().RunFrame(frame);
    // The loop above runs 31 s of frames, one second past the limit.
    EXPECT_FALSE(buttons[0]->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(Status().find("Other players"), std::string::npos);
}

}  // namespace

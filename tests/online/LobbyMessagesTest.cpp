// The lobby's player messages and clan invitations against the local online service: the
// messages are fetched at most every two minutes, shown one at a time only on the idle
// start screen and marked received; an invitation is answered only when the service
// delivered it, and the answer's outcome is told in the message box. What a message
// carries is outside input: shown bounded, without markup, and filtered.
#include <gtest/gtest.h>

#include <string>

#include "CloudScreensFixture.h"
#include "frame/ProfanityFilter.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerSession.h"
#include "online/MultiplayerWWW.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "platform/text/DateTime.h"
#include "platform/text/Utf16.h"

namespace {

using Session = CloudSave_UserSession;
using UI = MultiplayerSession::UIState;
using State = MultiplayerSession::MultiSessionState;

constexpr const char* player = "ann@example.org";
constexpr const char* inviter = "bo@example.org";
constexpr const char* password = "Tide-42";

// Gives each test a lobby that has finished its first fetch and is parked away from the start
// screen, so a message appears only when the test calls for it.
class LobbyMessagesTest : public CloudScreensFixture {
protected:
    void SetUp() override {
        CloudScreensFixture::SetUp();
        // The inviter is registered first, so that the player's registration comes last and leaves
        // the player as the logged-in account.
        ASSERT_TRUE(Register(inviter, password));
        inviterId = Session::logged_account_id;
        ASSERT_TRUE(Register(player, password));
        Session::logged_email = player;
        Session::logged_password = password;
        Session::logged_player_name = "Ann";
        lobby = GameObject::Create("Lobby")->AddComponent<MultiplayerSession>();
        // The box and its texts are attached before the first frame, in which the lobby starts and
        // may already use them.
        lobby->messageBoxScreen = GameObject::Create("MessageBox");
        lobby->messageBoxScreen->SetActive(false);
        lobby->messageBoxText = Text("MessageText", lobby->messageBoxScreen.get());
        // Each text gets a parent button of its own, because the lobby hides or shows a button
        // through the parent of its text. With a shared parent the three could not be told apart.
        for (auto* text : {&lobby->messageBoxTextOK, &lobby->messageBoxTextCancel, &lobby->messageBoxTextClose}) {
            GameObject* button = GameObject::Create("Button");
            button->transform()->SetParent(lobby->messageBoxScreen->transform());
            *text = Text("ButtonText", button);
        }
        lobby->infoBoxScreen = GameObject::Create("InfoBox");
        lobby->infoBoxText = Text("InfoText", lobby->infoBoxScreen.get());
        Engine::Get().RunFrame(0.02f);  // the lobby starts on its start screen and fetches
        ASSERT_TRUE(RunFramesUntil([&] { return !lobby->requestMessages; }));
        // Elsewhere than the start screen until a test shows a message.
        lobby->currUIState = UI::manualSessionsListScreen;
    }
    static GameObject* Text(const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<TextMesh>();
        go->transform()->SetParent(parent->transform());
        return go;
    }
    bool BoxShown() const { return lobby->messageBoxScreen->activeSelf(); }
    std::string BoxText() const { return lobby->messageBoxText->GetComponent<TextMesh>()->text(); }
    // Tells the button's own state only. A button can count as shown while the whole box is
    // hidden, so tests check BoxShown as well.
    bool ButtonShown(const Ref<GameObject>& text) const { return text->transform()->parent()->gameObject()->activeSelf(); }
    // A fetch now, after the one still out.
    bool FetchNow() {
        // The lobby keeps one request at a time in requestMessages, so an earlier one has to
        // finish before a new fetch can start.
        if (!RunFramesUntil([&] { return !lobby->requestMessages; })) return false;
        // Ten minutes back is well past the two-minute interval, so the next update may fetch
        // without the clock being moved.
        lobby->lastRequestPlayerMessages = DateTime::Now().addSeconds(-600);
        lobby->UpdateGetPlayerMessages();
        // True only if a request really went out; a fetch held back by the lobby fails the test
        // here and not in a later wait.
        return static_cast<bool>(lobby->requestMessages);
    }
    // Frames until the fetched messages are in.
    bool Fetched(size_t count) {
        // The message count alone is not enough, since messages kept from before could satisfy it
        // while the request is still out.
        return RunFramesUntil([&] { return !lobby->requestMessages && lobby->playerMessages.size() >= count; });
    }
    // The box closed, one frame on the idle start screen: the next message shows.
    void ShowNext() {
        lobby->messageBoxScreen->SetActive(false);
        lobby->currUIState = UI::startScreen;
        Engine::Get().RunFrame(0.02f);
        // Leaving the start screen again keeps the following message in the queue while a test
        // runs more frames to wait for the service.
        lobby->currUIState = UI::manualSessionsListScreen;
    }

    MultiplayerSession* lobby = nullptr;
    long long inviterId = 0;
};

TEST_F(LobbyMessagesTest, MessagesComeOnceEveryTwoMinutesAndShowOneByOneOnTheIdleStartScreen) {
    // The first number is the message's kind: 4 tells of a removal from a clan, 3 answers an
    // invitation and 9 is a kind the lobby has no text for. For an answer the second parameter is
    // the outcome, 1 for accepted and -1 for one that cannot be accepted.
    const long long removed = service->AddPlayerMessage(player, 4, inviterId, "Bo", "5;SEA");
    service->AddPlayerMessage(player, 3, inviterId, "Bo", "5;1");
    service->AddPlayerMessage(player, 3, inviterId, "Bo", "5;-1");
    service->AddPlayerMessage(player, 9, inviterId, "Bo", "");
    ASSERT_TRUE(removed > 0);
    ASSERT_TRUE(FetchNow());
    ASSERT_TRUE(Fetched(4));
    ASSERT_EQ(lobby->playerMessages.size(), 4u);

    // A second fetch within two minutes sends nothing; the same message delivered again
    // is kept once.
    const int requests = service->RequestCount();
    // FetchNow has just renewed the time of the last fetch, so this call falls inside the two
    // minutes and has to leave the request count alone.
    lobby->UpdateGetPlayerMessages();
    Engine::Get().RunFrame(0.02f);
    EXPECT_EQ(service->RequestCount(), requests);
    std::vector<PlayerMessage> again(1);
    // Only the id and the kind are filled in, so the lobby has to recognise the message by these
    // and not by its text or sender.
    again[0].id = static_cast<int32_t>(removed);
    again[0].type = 4;
    lobby->GetPlayerMessagesCallbackResult(again);
    EXPECT_EQ(lobby->playerMessages.size(), 4u);

    // Not while the player is elsewhere or the network is busy.
    for (auto [screen, state] : {std::pair{UI::manualSessionsListScreen, State::nothing},
                                 std::pair{UI::startScreen, State::joiningToSession}}) {
        lobby->currUIState = screen;
        lobby->currSessionState = state;
        Engine::Get().RunFrame(0.02f);
        EXPECT_FALSE(BoxShown());
        EXPECT_EQ(lobby->playerMessages.size(), 4u);
    }
    lobby->currSessionState = State::nothing;

    struct Shown {
        const char* key;
        std::string formatted;
    };
    const Shown expected[] = {
        {"removed from the clan", Trl::GetFormat("tNetRemoveFromClanByLeader", "[SEA]", "Bo")},
        {"an accepted invitation", Trl::GetFormat("tNetInviteToClanReplyAccepted", "Bo")},
        {"one that cannot be accepted", Trl::GetFormat("tNetInviteToClanReplyCannotBeAccepted", "Bo")},
    };
    // The expected texts stand in the order in which the messages were added, so this also checks
    // that the queue is shown oldest first.
    for (const Shown& e : expected) {
        ShowNext();
        EXPECT_TRUE(BoxShown()) << e.key;
        EXPECT_EQ(BoxText(), e.formatted) << e.key;
        EXPECT_TRUE(ButtonShown(lobby->messageBoxTextClose)) << e.key;
        EXPECT_FALSE(ButtonShown(lobby->messageBoxTextOK)) << e.key;
        // The next one waits while the box is open.
        lobby->currUIState = UI::startScreen;
        Engine::Get().RunFrame(0.02f);
        lobby->currUIState = UI::manualSessionsListScreen;
        EXPECT_EQ(BoxText(), e.formatted) << e.key;
    }
    ShowNext();
    EXPECT_FALSE(BoxShown()) << "another kind is only marked received";
    EXPECT_TRUE(lobby->playerMessages.empty());
    EXPECT_TRUE(RunFramesUntil([&] { return service->PendingMessages(player).empty(); }))
        << "every message shown, or not, is marked received";

    // Two minutes on, the next fetch goes out.
    ASSERT_TRUE(RunFramesUntil([&] { return !lobby->requestMessages; }));
    // 121 seconds is just past the limit of 120. The override applies to the whole process and is
    // taken back at the end; the check between is an EXPECT, so a failure there still reaches that
    // line.
    DateTime::SetNowOverride(DateTime::Now().addSeconds(121));
    lobby->UpdateGetPlayerMessages();
    EXPECT_TRUE(RunFramesUntil([&] { return service->RequestCount() > requests; }));
    DateTime::SetNowOverride(std::nullopt);
}

TEST_F(LobbyMessagesTest, AnInvitationIsAnsweredOnceAndItsOutcomeIsTold) {
    const long long clan = service->AddClan("SEA", "Sea Wolves", inviter);
    ASSERT_TRUE(clan > 0);
    const std::string params = std::to_string(clan) + ";SEA";
    struct Case {
        const char* name;
        bool accept;
        int maxMembers;
        long long clanAfter;
        std::string box;  // empty: no box
    };
    // The acceptance has to come last: it gives the player a clan, and from then on an invitation
    // is consumed without a box. The full clan and the refusal both leave the player without one.
    const Case cases[] = {
        {"a full clan", true, 1, 0,
         Trl::GetFormat("tNetMessageCantAcceptInviteMaxPlayersReached",
                        std::to_string(MultiplayerConfig::GetMaxClanMembersCount()))},
        {"a refusal", false, 30, 0, ""},
        {"an acceptance", true, 30, clan, Trl::Get("tNetWWWRequestResultGenericOK")},
    };
    for (const Case& c : cases) {
        service->SetMaxClanMembers(c.maxMembers);
        service->AddPlayerMessage(player, 2, inviterId, "Bo", params);
        ASSERT_TRUE(FetchNow()) << c.name;
        ASSERT_TRUE(Fetched(1)) << c.name;
        ShowNext();
        ASSERT_TRUE(BoxShown()) << c.name;
        EXPECT_EQ(BoxText(), Trl::GetFormat("tNetInviteToClanReceivedMessage", "[SEA]", "Bo")) << c.name;
        EXPECT_TRUE(ButtonShown(lobby->messageBoxTextOK) && ButtonShown(lobby->messageBoxTextCancel)) << c.name;
        EXPECT_FALSE(ButtonShown(lobby->messageBoxTextClose)) << c.name;
        // Taken once the box is open, so it leaves out the fetch and counts just what the answer
        // causes.
        const int before = service->RequestCount();
        if (c.accept)
            lobby->OnMessageBoxOK();
        else
            lobby->OnMessageBoxCancel();
        // A second press answers nothing more.
        lobby->OnMessageBoxOK();
        // Called directly as well, since the callback itself has to ignore a repeated answer and
        // not rely on the box being closed.
        lobby->InviteToClanReceivedMessageCallback(true);
        EXPECT_TRUE(lobby->infoBoxScreen->activeSelf()) << c.name << ": the notice while the answer goes";
        // Both have to be empty: the request shows that the service has answered, the stored
        // invitation that the lobby is done with it. Checking earlier could see the notice still
        // open.
        ASSERT_TRUE(RunFramesUntil([&] { return !lobby->requestMessages && !lobby->inviteToClanMessage; })) << c.name;
        Engine::Get().RunFrame(0.02f);
        EXPECT_LE(service->RequestCount(), before + 2) << c.name << ": one answer and its marking";
        EXPECT_FALSE(lobby->infoBoxScreen->activeSelf()) << c.name;
        EXPECT_EQ(service->ClanOf(player), c.clanAfter) << c.name;
        EXPECT_EQ(BoxShown(), !c.box.empty()) << c.name;
        if (!c.box.empty()) EXPECT_EQ(BoxText(), c.box) << c.name;
        // Closed by hand, because an open box would hold back the invitation of the next case.
        lobby->messageBoxScreen->SetActive(false);
    }
    EXPECT_EQ(Session::logged_clan_id, clan) << "the accepted clan is the account's now";
    // The inviter heard each answer that went through.
    const auto answers = service->PendingMessages(inviter);
    // Three invitations were answered but two answers arrive: the attempt to join the full clan
    // leaves none. The 0 is the refusal and the 1 the acceptance, in that order.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].second, std::to_string(clan) + ";0");
    EXPECT_EQ(answers[1].second, std::to_string(clan) + ";1");

    // With a clan now, a further invitation is consumed without a box.
    service->AddPlayerMessage(player, 2, inviterId, "Bo", params);
    ASSERT_TRUE(FetchNow());
    ASSERT_TRUE(Fetched(1));
    ShowNext();
    // The message is taken off without a question, and no invitation is left behind that a later
    // press could answer.
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(lobby->inviteToClanMessage);
}

TEST_F(LobbyMessagesTest, OnlyAnInvitationTheServiceDeliveredIsAnswered) {
    // No invitation stored: a stray answer sends nothing.
    const int before = service->RequestCount();
    lobby->InviteToClanReceivedMessageCallback(true);
    Engine::Get().RunFrame(0.02f);
    EXPECT_EQ(service->RequestCount(), before);

    // An invitation whose clan id is not a number, or out of range, is dropped unsent.
    for (const char* params : {"sea;SEA", "-4;SEA", "99999999999;SEA"}) {
        PlayerMessage forged;
        forged.id = 900;
        forged.type = 2;
        forged.sender_id = static_cast<uint32_t>(inviterId);
        forged.parameters = {"", "SEA"};
        // Keeps what stands before the semicolon, so "sea;SEA" gives the id "sea"; the tag stays
        // valid in all three.
        forged.parameters[0] = std::string(params).substr(0, std::string(params).find(';'));
        // Stored directly, past the fetch and the box, so that the check made when answering is
        // what gets tested.
        lobby->inviteToClanMessage = forged;
        lobby->InviteToClanReceivedMessageCallback(true);
        Engine::Get().RunFrame(0.02f);
        EXPECT_EQ(service->RequestCount(), before) << params;
        // The invitation also has to be forgotten, or every further press would take it up again.
        EXPECT_FALSE(lobby->inviteToClanMessage) << params;
    }

    // The service itself refuses an answer to an invitation it never delivered.
    const long long clan = service->AddClan("SEA", "Sea Wolves", inviter);
    PlayerMessage invented;
    invented.id = 901;
    invented.type = 2;
    invented.sender_id = static_cast<uint32_t>(inviterId);
    invented.parameters = {std::to_string(clan), "SEA"};
    lobby->inviteToClanMessage = invented;
    lobby->InviteToClanReceivedMessageCallback(true);
    ASSERT_TRUE(RunFramesUntil([&] { return !lobby->requestMessages && !lobby->inviteToClanMessage; }));
    EXPECT_EQ(service->ClanOf(player), 0);
    // The player is told of the failure, unlike with the forged ids above, where nothing was sent.
    EXPECT_EQ(BoxText(), Trl::Get("tNetWWWRequestResultGenericError"));
}

TEST_F(LobbyMessagesTest, WhatAMessageCarriesIsShownBoundedAsPlainFilteredText) {
    // The word list is shared by the whole process, so it is emptied again at the end and does not
    // reach into other tests.
    ProfanityFilter::SetWordLists({"scurvy"});
    const std::string longName(400, 'x');
    service->AddPlayerMessage(player, 3, inviterId, "<color=red>Bo</color>", "5;1");
    service->AddPlayerMessage(player, 3, inviterId, longName, "5;0");
    // The clan tag is a size tag followed by 200 letters, so it tests markup and length together,
    // while the sender's name tests the filter.
    service->AddPlayerMessage(player, 4, inviterId, "Scurvy Bo", "5;<size=90>" + std::string(200, 'T'));
    ASSERT_TRUE(FetchNow());
    ASSERT_TRUE(Fetched(3));

    ShowNext();
    TextMesh* text = lobby->messageBoxText->GetComponent<TextMesh>();
    // With rich text off the colour tag appears as ordinary characters, which is why the whole
    // name can be found in the text below.
    EXPECT_FALSE(text->richText()) << "markup in a name is shown as it stands";
    EXPECT_NE(BoxText().find("<color=red>Bo</color>"), std::string::npos);

    ShowNext();
    // The two checks fix the cut exactly: 33 letters in a row may not appear, but 32 must.
    EXPECT_EQ(BoxText().find(std::string(33, 'x')), std::string::npos) << "the name is cut";
    EXPECT_NE(BoxText().find(std::string(32, 'x')), std::string::npos);

    ShowNext();
    EXPECT_EQ(BoxText().find("Scurvy"), std::string::npos) << "a listed word is hidden on the receiver too";
    // The list holds "scurvy" in small letters and the name has a capital, so the match ignores
    // case. Each of the six letters becomes an asterisk and the rest of the name stays.
    EXPECT_NE(BoxText().find("****** Bo"), std::string::npos);
    // Fewer than nine of the 200 letters may be left.
    EXPECT_EQ(BoxText().find("TTTTTTTTT"), std::string::npos) << "the tag is cut to a tag's length";
    ProfanityFilter::SetWordLists({});
}

}  // namespace

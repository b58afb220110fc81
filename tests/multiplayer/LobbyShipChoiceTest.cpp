// The lobby's side of the match ship: without a tier limit the set-up form keeps the
// choice; joining a particular session limits the fleet list to the session's tiers, the
// lobby keeps the pick and hands it to the match, and leaving the list without one goes
// back as the mode asks. And the profanity filter's checks that the lobby offers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/ProfanityFilter.h"
#include "multiplayer/LobbyShipChoice.h"
#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/MultiplayerShipInfo.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "state/Manifest.h"
#include "support/PlayerFixture.h"

namespace {

using UI = MultiplayerSession::UIState;

// A set-up form that keeps the pick it is given.
class FormStandIn : public Component, public LobbyShipChoice {
public:
    // Both the ship and its index must agree, so the same ship type at another index does not
    // count as picked.
    bool IsShipSelected(int id, int localIndex) const override { return id == pickedId && localIndex == pickedIndex; }
    // Unpicking and a null manifest are ignored, so the last pick stays on record.
    void SetSelectedShip(bool selected, const std::shared_ptr<Manifest>& m, int idx) override {
        if (!selected || !m) return;
        pickedId = m->typeID;
        pickedIndex = idx;
    }
    std::shared_ptr<Manifest> GetSelectedShipManifestForShop() const override { return nullptr; }
    // -1 stands for no pick. The tier limit test relies on it to show that the form was never
    // given one.
    int pickedId = -1, pickedIndex = -1;
};

// Builds a bare lobby by hand, without loading the scene: empty objects stand for the screens and
// FormStandIn for the set-up form, so the tests see only which screen is shown and who keeps the
// pick.
class LobbyShipChoiceTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        CloudSave_UserSession::logged_player_name = "Sailor";
        lobby = GameObject::Create("Lobby")->AddComponent<MultiplayerSession>();
        // The loop goes over the addresses of the lobby's references, so each one receives its own
        // object. The screens start inactive, so one that is active later was shown by the lobby.
        for (auto* ref : {&lobby->startGameScreen, &lobby->selectShipsScreen, &lobby->waitForQuickStartScreen,
                          &lobby->manualLaunchSessionScreen, &lobby->manualSessionsListScreen, &lobby->startScreen}) {
            *ref = GameObject::Create("Screen");
            (*ref)->SetActive(false);
        }
        // The form sits on the start game screen, and the lobby reaches it there through the
        // LobbyShipChoice interface.
        form = lobby->startGameScreen->AddComponent<FormStandIn>();
        Engine::Get().RunFrame(1.0f / 60);
        ship = std::make_shared<Manifest>();
        // The type ID and the uid differ on purpose: selection is asked by type and index, while
        // the match config is checked for the uid.
        ship->typeID = 42;
        ship->uid = 77;
    }
    MultiplayerSession* lobby = nullptr;
    FormStandIn* form = nullptr;
    std::shared_ptr<Manifest> ship;
};

TEST_F(LobbyShipChoiceTest, WithoutALimitTheFormKeepsThePickAndTheListReturnsToIt) {
    lobby->OnSelectShip();
    EXPECT_TRUE(lobby->selectShipsScreen->activeSelf());
    lobby->SetSelectedShip(true, ship, 3);
    EXPECT_EQ(form->pickedId, 42);
    // The lobby has no pick of its own here; its answer agrees with what the form recorded, index
    // included.
    EXPECT_TRUE(lobby->IsShipSelected(42, 3));
    EXPECT_FALSE(lobby->IsShipSelected(42, 4));
    EXPECT_TRUE(lobby->selectedShipInShipsScreen);
    lobby->OnBackFromSelectShipsScreen();
    EXPECT_TRUE(lobby->startGameScreen->activeSelf());
    EXPECT_FALSE(lobby->selectShipsScreen->activeSelf());
}

TEST_F(LobbyShipChoiceTest, WithASessionsTierLimitTheLobbyKeepsThePickAndLeavingTheListFollowsTheMode) {
    struct Case {
        const char* name;
        bool quickPlay, picked;
        // A pointer to member lets the table name the expected screen before there is a lobby to
        // take it from.
        Ref<GameObject> MultiplayerSession::*shown;
        UI screenState;
        // Tells whether the received host list survives leaving the ship list. It is dropped only
        // when a listed session is left without a pick.
        bool keepsSession;
    };
    const Case cases[] = {
        {"quick play with a pick", true, true, &MultiplayerSession::waitForQuickStartScreen,
         UI::waitForQuickStartScreen, true},
        {"quick play without a pick", true, false, &MultiplayerSession::waitForQuickStartScreen,
         UI::waitForQuickStartScreen, true},
        {"a listed session with a pick", false, true, &MultiplayerSession::manualLaunchSessionScreen,
         UI::manualLaunchSessionScreen, true},
        {"a listed session without a pick", false, false, &MultiplayerSession::manualSessionsListScreen,
         UI::startScreen, false},
    };
    // All cases share one lobby, so the state is set anew each time. The second case follows one
    // with a pick and expects none, so the earlier pick must be forgotten by then.
    for (const Case& c : cases) {
        lobby->haveGameConfig = true;
        // A fresh ship record keeps the uid of an earlier case from satisfying the check for 77.
        lobby->gameConfig.localPlayerShip = std::make_shared<MultiplayerShipInfo>();
        lobby->isCurrQuickStartGameMode = c.quickPlay;
        lobby->currUIState = UI::joiningToSession;
        lobby->listHostsFromMaster.emplace();
        // Setting limits is what moves the pick from the form to the lobby; the test without
        // limits shows the other path.
        lobby->SetShipsTierLimits(2, 4);
        lobby->ShowScreen(lobby->selectShipsScreen.get());
        if (c.picked) {
            lobby->SetSelectedShip(true, ship, 5);
            lobby->SetSelectedShip(false, ship, 5);  // unpicking keeps the record
        }
        EXPECT_EQ(lobby->IsShipSelected(42, 5), c.picked) << c.name;
        EXPECT_EQ(form->pickedId, -1) << c.name << ": the form is not asked";
        // The pick reaches the match config at once, before the ship list is left.
        if (c.picked) EXPECT_EQ(lobby->gameConfig.localPlayerShip->uid, 77) << c.name;
        lobby->OnBackFromSelectShipsScreen();
        EXPECT_TRUE((lobby->*c.shown)->activeSelf()) << c.name;
        EXPECT_FALSE(lobby->selectShipsScreen->activeSelf()) << c.name;
        // Checked apart from the screen because the two can differ: leaving a listed session
        // without a pick shows the sessions list while the state is startScreen.
        EXPECT_EQ(lobby->GetCurrentUIState(), c.screenState) << c.name;
        EXPECT_EQ(lobby->listHostsFromMaster.has_value(), c.keepsSession) << c.name;
    }
}

TEST(ProfanityFilter, WordsMatchWholeWithoutCaseAndHidingBehindMarksFailsTheNameChecks) {
    // Neither case nor surrounding spaces in the list matter: "Scurvy" catches "scurvy dog", and
    // the indented "bilge" catches "Bilge-rat".
    ProfanityFilter::SetWordLists(ProfanityFilter::ParseWordLists("# pirates\nScurvy\n\n  bilge \n# end\n"));
    struct Case {
        const char* text;
        // nameOk is the answer expected for both player names and clan tags, linkOk the one for
        // the clan's web address.
        bool nameOk, linkOk;
        // Chat is never refused. A listed word is replaced by one star per letter, so the six
        // letters of "scurvy" become six stars and the rest of the text stays.
        const char* chat;
    };
    // Dots or underscores between the letters fail only the name checks, while links and chat pass
    // unchanged. A space does not count as such a mark, so "sc urvy" passes everywhere, and
    // "scurvyness" passes because only whole words match.
    const Case cases[] = {
        {"Sailor", true, true, "Sailor"},
        {"scurvy dog", false, false, "****** dog"},
        {"SCURVY", false, false, "******"},
        {"Bilge-rat", false, false, "*****-rat"},
        {"scurvyness", true, true, "scurvyness"},
        {"s.c.u.r.v.y", false, true, "s.c.u.r.v.y"},
        {"b_i_l_g_e", false, true, "b_i_l_g_e"},
        {"sc urvy", true, true, "sc urvy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MultiplayerSession::FilterBadWordPlayerName(c.text), c.nameOk) << c.text;
        EXPECT_EQ(MultiplayerSession::FilterBadWordClanTag(c.text), c.nameOk) << c.text;
        EXPECT_EQ(MultiplayerSession::FilterBadWordClanWWW(c.text), c.linkOk) << c.text;
        EXPECT_EQ(MultiplayerSession::FilterBadWordChat(c.text), c.chat) << c.text;
    }
    // The shipped lists load from the content.
    ProfanityFilter::SetWordLists({});
    // Neither word was in the test's own list, so a refusal here shows that other lists are now in
    // use; the accepted name below shows that they do not refuse everything.
    EXPECT_FALSE(MultiplayerSession::FilterBadWordClanName("Fuck Off"));
    EXPECT_TRUE(MultiplayerSession::FilterBadWordClanName("Sea Wolves"));
}

}  // namespace

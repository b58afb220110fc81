// The end of a mission in the sea scene as the content wires it: the victory window with
// its sound and the map button, whose button returns to the campaign; the defeat window
// (also for a draw) with the failure sound, whose button leads back to the saved game
// through the one way out of the scene; end calls refused while the scene is being left;
// and a quest failure shown through the defeat window.
#include <gtest/gtest.h>

#include <string>

#include "frame/LoadingLevel.h"
#include "frame/SceneBuilder.h"
#include "frame/SoundManager.h"
#include "frame/SoundPack.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerGameConfig.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerShipInfo.h"
#include "online/CloudSave_UserSession.h"
#include "looks/CloudSystem.h"
#include "looks/Weather.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "quests/QuestsManager.h"
#include "screens/Message.h"
#include "screens/Mission_UI.h"
#include "state/ShipData.h"
#include "support/LogCapture.h"
#include "support/PlayerFixture.h"
#include "ui/game/IngameUI.h"
#include "ui/MUI_Fade.h"
#include "ui/MUI_data.h"
#include "world/OpenWorld.h"

namespace {

// The tests load the real sea scene, end a mission through the static Mission_UI calls and read
// the windows, sounds and scene requests that follow. Buttons are pressed by sending them "Click",
// so the scene's own wiring is exercised too. Without a MultiplayerGame the campaign's windows
// answer; once a test creates one, the same calls open the match's finish window. Leaving the
// scene takes about a second of fade, which the tests pass by running frames of 1/60 s.
class EndOfMissionTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        MUI_data::Init();  // sounds on
        ASSERT_TRUE(Engine::Get().LoadSceneNow("sea"));
        // A few frames let the scene's objects start up before the controller is looked up.
        Frames(10);
        ui = Mission_UI::Instance();
        ASSERT_NE(ui, nullptr);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(1.0f / 60);
    }
    // The path is relative to the parent. A missing child gives null, which the tests assert on
    // before they press it.
    static GameObject* Child(GameObject* parent, const std::string& path) {
        Transform* t = parent->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // The sound last started, as the sound manager's voices tell.
    static bool Played(eSoundFX fx) {
        // Every voice is searched and an entry counts for as long as its pack stays in the list,
        // so a test that ends a mission twice has to empty the list in between.
        if (!SoundManager::instance) return false;
        for (const auto& pack : SoundManager::instance->spInSource)
            if (pack && pack->type == fx) return true;
        return false;
    }
    Mission_UI* ui = nullptr;
};

TEST_F(EndOfMissionTest, VictoryShowsItsWindowTheMapButtonAndItsSoundAndReturnsToTheCampaign) {
    ASSERT_NE(ui->VictoryWindow.get(), nullptr);
    EXPECT_FALSE(ui->VictoryWindow->activeSelf()) << "hidden until the end";
    // The button is a plain object made here. HideMap must really switch it off first, or the
    // later check would pass without Victory doing anything.
    ui->mapButton = GameObject::Create("MapButton");
    Mission_UI::HideMap();
    ASSERT_FALSE(ui->mapButton->activeSelf());

    Mission_UI::SetVictoryText("tMissionVictoryText");
    EXPECT_EQ(ui->victoryText->text(), "tMissionVictoryText");
    Mission_UI::Victory();
    EXPECT_TRUE(ui->VictoryWindow->activeSelf());
    EXPECT_TRUE(ui->mapButton->activeSelf()) << "shown again although the mission hid it";
    EXPECT_FALSE(ui->DefeatWindow->activeSelf());
    EXPECT_TRUE(Played(eSoundFX::mission_succeed));

    GameObject* button = Child(ui->VictoryWindow.get(), "ButtonClose");
    ASSERT_NE(button, nullptr);
    button->SendMessage("Click");
    // Ninety frames are 1.5 s, time enough for the window to close.
    Frames(90);
    EXPECT_FALSE(ui->VictoryWindow->activeSelf());
    // This is what sets the campaign's victory apart from a defeat: the close button neither marks
    // the game as closing nor asks for a level.
    EXPECT_FALSE(ui->closingGame) << "the campaign goes on in this scene";
    EXPECT_TRUE(LoadingLevel::levelToLoad.empty());
}

TEST_F(EndOfMissionTest, DefeatAndDrawShowTheDefeatWindowWithTheFailureSound) {
    // Both calls must give the same result. The window is hidden and the voices are emptied before
    // each one, because what Defeat leaves behind would otherwise satisfy the checks for Draw.
    for (void (*end)() : {&Mission_UI::Defeat, &Mission_UI::Draw}) {
        ui->DefeatWindow->SetActive(false);
        if (SoundManager::instance)
            for (auto& pack : SoundManager::instance->spInSource) pack = nullptr;
        end();
        EXPECT_TRUE(ui->DefeatWindow->activeSelf());
        EXPECT_FALSE(ui->VictoryWindow->activeSelf());
        EXPECT_TRUE(Played(eSoundFX::mission_failed));
    }
}

TEST_F(EndOfMissionTest, TheDefeatButtonLeadsBackToTheSavedGameOnceAndEndCallsAreRefusedOnTheWay) {
    // The save holds 123 gold and memory then gets 5, so reading 123 after the click can only come
    // from loading the save.
    Player::SetGold(123);
    ASSERT_TRUE(Player::StoreGameSave(Player::GetSaveString()));
    Player::SetGold(5);
    Mission_UI::Defeat();
    GameObject* button = Child(ui->DefeatWindow.get(), "ButtonClose");
    ASSERT_NE(button, nullptr);
    button->SendMessage("Click");
    // No frame has run since the click, so the closing mark and the reload both belong to the
    // click itself, before the fade is over.
    EXPECT_TRUE(ui->closingGame);
    EXPECT_EQ(Player::GetGold(), 123) << "the save is loaded again";

    // During the fade: a second way out ends at once, a victory shows nothing.
    Player::SetGold(7);
    // Gold was set to 7 as a marker: another load of the save would bring it back to 123. The
    // routine must see that the scene is already closing and stop before it loads.
    ui->StartCoroutine(ui->BackFromMissionToBase(eBackFromMulti::Victory));
    EXPECT_EQ(Player::GetGold(), 7) << "the second way out loads nothing";
    Mission_UI::Victory();
    EXPECT_FALSE(ui->VictoryWindow->activeSelf());
    EXPECT_TRUE(MUI_Fade::IsFading());
    EXPECT_TRUE(LoadingLevel::levelToLoad.empty()) << "not before the fade";
    // Thirty frames are half a second, still inside the fade. The forty after them bring the total
    // to about 1.17 s, past its end, so the level must be requested between the two checks.
    Frames(30);
    EXPECT_TRUE(LoadingLevel::levelToLoad.empty());
    Frames(40);
    EXPECT_EQ(LoadingLevel::levelToLoad, "sea") << "after a second of fade";
}

TEST_F(EndOfMissionTest, AQuestFailureShowsTheDefeatWindow) {
    // The manager is the one the scene created, so its link to the mission window is tested along
    // with the failure itself.
    QuestsManager* qm = QuestsManager::instance.get();
    ASSERT_NE(qm, nullptr);
    qm->QuestFailed();
    EXPECT_TRUE(ui->DefeatWindow->activeSelf());
    EXPECT_TRUE(qm->gameDefeat);
}

TEST_F(EndOfMissionTest, InAMatchTheEndShowsTheFinishWindowWithTheMatchsLines) {
    // The existence of this object is what turns the following end calls into the end of a match.
    // Its round figures are filled in directly, with no hits exchanged.
    auto* game = GameObject::Create("MultiplayerGame")->AddComponent<MultiplayerGame>();
    game->round.totalDealtDamage_hull = 12.5f;
    game->round.totalDealtDamage_sail = 3;
    game->round.totalDealtDamage_crew = 2;
    game->round.totalReceivedDamage_hull = 7;
    game->round.totalReceivedDamage_sail = 1.5f;
    game->round.totalReceivedDamage_crew = 4;
    game->round.finishMissionDamageRewardGold = 40;
    game->round.finishMissionVictoryRewardGold = 100;
    game->round.finishMissionTotalRewardGold = 140;
    // The fixed indices below follow the order in which the scene wires the labels, so the sizes
    // are asserted before any label is read. This is a reference: the labels are read live after
    // each end call.
    const auto& lines = ui->MultiplayerFinishMissionTexts;
    ASSERT_EQ(lines.size(), 14u);
    ASSERT_EQ(ui->MultiplayerFinishMissionVictoryLabels.size(), 3u);
    // Taken before any end call, so that the dimming after a draw is measured against the label's
    // own alpha.
    const float alpha = lines[9]->color().a;

    Mission_UI::Victory();
    GameObject* window = ui->MultiplayerFinishMissionWindow.get();
    ASSERT_TRUE(window->activeSelf());
    EXPECT_FALSE(ui->VictoryWindow->activeSelf()) << "not the campaign's window";
    EXPECT_EQ(lines[0]->text(), "Victory");
    EXPECT_EQ(lines[1]->text(), "");
    EXPECT_EQ(lines[9]->color().a, alpha);

    // Hidden again so that the draw has to open the window itself.
    window->SetActive(false);
    Mission_UI::Draw();
    EXPECT_TRUE(window->activeSelf());
    EXPECT_FALSE(ui->DefeatWindow->activeSelf());
    EXPECT_EQ(lines[0]->text(), "Draw");
    EXPECT_EQ(lines[1]->text(), "The time limit has passed.");
    EXPECT_EQ(lines[2]->text(), "12.5");
    EXPECT_EQ(lines[5]->text(), "7") << "the damage received, from the match's hit exchange";
    EXPECT_EQ(lines[6]->text(), "1.5");
    EXPECT_EQ(lines[7]->text(), "4");
    EXPECT_EQ(lines[10]->text(), "140");
    // The three dealt figures add up to 12.5 + 3 + 2 = 17.5, and the fraction is dropped, not
    // rounded up to 18.
    EXPECT_EQ(lines[11]->text(), "17") << "the damage dealt, cut to a whole number";
    EXPECT_FLOAT_EQ(lines[9]->color().a, alpha * 0.5f) << "the victory's gold at half alpha";
    // The alpha is set even on a line that stays hidden, as the next check shows for this same
    // line.
    EXPECT_FLOAT_EQ(lines[12]->color().a, alpha * 0.5f);
    // No score to send (no master-server session): neither the score nor the tournament.
    EXPECT_FALSE(lines[12]->gameObject()->activeSelf());
    EXPECT_FALSE(ui->MultiplayerFinishMissionVictoryLabels[1]->gameObject()->activeSelf());
    EXPECT_FALSE(lines[13]->gameObject()->activeSelf());
    EXPECT_TRUE(ui->MultiplayerFinishButtonClose->activeSelf());
    EXPECT_FALSE(ui->MultiplayerFinishButtonRevenge->activeSelf());

    // Its close button: back to the lobby with the draw (this build has no lobby scene yet).
    ui->MultiplayerFinishButtonClose->SendMessage("Click");
    EXPECT_TRUE(ui->closingGame);
    // Seventy frames are about 1.17 s, which outlasts the fade of one second.
    Frames(70);
    EXPECT_EQ(LoadingLevel::levelToLoad, "MultiStart");
    Object::DestroyImmediate(game->gameObject());
}

TEST_F(EndOfMissionTest, TheTournamentLineShowsWhenTheSavedTournamentHoldsTheShipsTier) {
    auto* game = GameObject::Create("MultiplayerGame")->AddComponent<MultiplayerGame>();
    MultiplayerGameConfig config;
    config.gameType = eMultiGameType::eMultiGameTypePvP;
    config.localPlayerShip = std::make_shared<MultiplayerShipInfo>();
    config.localPlayerShip->id = 653;
    game->SetGameConfig(config);
    game->masterServerSessionID = 9;  // registered: the score is sent
    // The tier is looked up from the ship's id, so the ranges below stay right if the ship table
    // moves that ship to another tier.
    const int tier = ShipData::GetTierByID(653);
    const auto& lines = ui->MultiplayerFinishMissionTexts;
    // For a ship of tier t, the range t to t + 1 contains it, as the lower bound is inclusive. The
    // range t + 1 to t + 2 begins just above it and hides the line, as do an empty text and a text
    // without the block.
    const struct {
        std::string saved;
        bool shown;
    } cases[] = {
        {"", false},
        {"<TOURNAMENT>TYPE=1,ID=4,MIN_TYPE=" + std::to_string(tier) + ",MAX_TYPE=" + std::to_string(tier + 1) +
             "</TOURNAMENT>",
         true},
        {"<TOURNAMENT>TYPE=1,ID=4,MIN_TYPE=" + std::to_string(tier + 1) + ",MAX_TYPE=" + std::to_string(tier + 2) +
             "</TOURNAMENT>",
         false},
        {"no tournament block", false},
    };
    for (const auto& c : cases) {
        CloudSave_UserSession::active_tournament_info_saved = c.saved;
        // Closed before each case so that every Victory call opens and fills the window anew.
        ui->MultiplayerFinishMissionWindow->SetActive(false);
        Mission_UI::Victory();
        EXPECT_TRUE(lines[12]->gameObject()->activeSelf()) << "the score line: " << c.saved;
        EXPECT_EQ(lines[13]->gameObject()->activeSelf(), c.shown) << c.saved;
        EXPECT_EQ(ui->MultiplayerFinishMissionVictoryLabels[2]->gameObject()->activeSelf(), c.shown) << c.saved;
    }
    // The saved text is static and outlives the test, so it is emptied for the tests that follow.
    CloudSave_UserSession::active_tournament_info_saved.clear();
    Object::DestroyImmediate(game->gameObject());
}

TEST_F(EndOfMissionTest, AClansOnlyMatchsTitleNamesBothClans) {
    auto* game = GameObject::Create("MultiplayerGame")->AddComponent<MultiplayerGame>();
    game->GetLocalPlayer()->clanTag = "OAK";
    // This player shares the local player's tag but is a different object. The search for the
    // opposing clan therefore has to compare tags: it passes over both OAK players and takes ASH.
    // When no other tag is found, the second pair of brackets stays empty.
    auto sameClan = std::make_shared<MultiplayerPlayer>();
    sameClan->clanTag = "OAK";
    auto otherClan = std::make_shared<MultiplayerPlayer>();
    otherClan->clanTag = "ASH";
    const struct {
        bool clansOnly;
        std::vector<std::shared_ptr<MultiplayerPlayer>> atStart;
        const char* title;
    } cases[] = {
        {false, {sameClan, otherClan}, "Victory"},
        {true, {game->GetLocalPlayer(), sameClan, otherClan}, "[OAK] vs [ASH]  -  Victory"},
        {true, {game->GetLocalPlayer(), sameClan}, "[OAK] vs []  -  Victory"},
    };
    for (const auto& c : cases) {
        game->gameConfig.clansOnlyGame = c.clansOnly;
        game->allPlayersOnStart = c.atStart;
        // The window is filled directly, without going through Victory. Each call rewrites the
        // title, so the window need not be closed between cases.
        Mission_UI::ShowMultiplayerFinishMissionWindow(true, false);
        EXPECT_EQ(ui->MultiplayerFinishMissionTexts[0]->text(), c.title);
    }
    Object::DestroyImmediate(game->gameObject());
}

TEST_F(EndOfMissionTest, ALostSessionsMessageLeadsBackToTheLobbyWhenClosed) {
    auto* game = GameObject::Create("MultiplayerGame")->AddComponent<MultiplayerGame>();
    // The handler for the closed message is called directly, so no message box has to be opened
    // first. It marks the game as closing at once, and the lobby is requested only after the fade.
    game->OnClosedDisconnectedMessage(true);
    EXPECT_TRUE(ui->closingGame);
    Frames(70);
    EXPECT_EQ(LoadingLevel::levelToLoad, "MultiStart");
    Object::DestroyImmediate(game->gameObject());
}

}  // namespace

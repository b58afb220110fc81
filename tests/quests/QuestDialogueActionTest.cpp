// Tests of the quest line's dialogue action: its text formatted with the item's typed
// parameters, and its showing in the sea HUD's or the treasure island's dialogue window,
// waiting for the HUD and finishing once the player has closed the window.
#include <gtest/gtest.h>

#include <string>

#include "QuestActionsFixture.h"
#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/render/TextMesh.h"
#include "quests/QAction_ShowDialog.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "ships/Ship.h"
#include "support/LogCapture.h"
#include "ui/game/IngameUI.h"
#include "ui/MUI_multipage_text.h"
#include "ui/MUI_setup_LineBreak.h"

namespace {

constexpr const char* textsSource =
    "tTestOne = [{0}]\n"
    "tTestTwo = {0} and {1}\n"
    "tTestSix = {0}|{1}|{2}|{3}|{4}|{5}\n"
    "tGold = Gold\n"
    "tParty_french = French\n"
    "tParty_british = British\n"
    "tPartyOf_spain = Spanish\n"
    "tCargo_rum = Rum\n"
    "tCargoOf_rum = of rum\n"
    "tTavern = Tavern\n"
    "tCharacterName_Bosun = Boatswain\n"
    "tQD_7_2_Start = Start\n"
    "tQD_7_2_Extra = Extra\n";

class QuestDialogueTest : public QuestActionsTest {
protected:
    void SetUp() override {
        QuestActionsTest::SetUp();
        Trl::Has("tGold");  // the game's table first, the test texts over it
        Trl::SetLanguageFromText(textsSource, false);
    }
    void TearDown() override {
        TestResets::RunAll();
        QuestActionsTest::TearDown();
    }
    static std::string Formatted(int uid) {
        return QAction_ShowDialog::GetFormattedText(*QuestsManager::FindProjectItemByUID(uid));
    }
    // A dialogue window (closed) whose texts are shown whole.
    static Window_Quest* Window(const std::string& name, TextMesh*& text) {
        GameObject* go = GameObject::Create(name);
        GameObject* area = GameObject::Create("Text");
        area->transform()->SetParent(go->transform(), false);
        text = area->AddComponent<TextMesh>();
        area->AddComponent<MUI_setup_LineBreak>()->wantedWidth = 1000;
        area->AddComponent<MUI_multipage_text>()->maxLines = 100;
        auto* w = go->AddComponent<Window_Quest>();
        w->dialogText = w->dialogTextFullWidth = text;
        go->SetActive(false);
        return w;
    }
    // The sea HUD with its dialogue window (closed), shown or hidden.
    void SeaHud(bool shown) {
        hud = GameObject::Create("HUD");
        hud->AddComponent<IngameUI>();
        hud->SetActive(shown);
        ui = GameObject::Create("Mission_UI")->AddComponent<Mission_UI>();
        ui->windowQuest = Window("Window_Quest", text);
        window = ui->windowQuest->gameObject();
    }
    GameObject* hud = nullptr;
    GameObject* window = nullptr;
    TextMesh* text = nullptr;
    Mission_UI* ui = nullptr;
};

TEST_F(QuestDialogueTest, ParametersAreFormattedInTheirOrderByTheirTypes) {
    LogCapture log;
    Map::locations.reset();
    const struct {
        int uid;
        const char* text;
    } cases[] = {
        {60, "3 and Gold"},          // a number, and a String key translated
        {61, "[French]"},            // no "tPartyOf_french": the party's plain name
        {62, "[[unknown]]"},         // no location of that area
        {63, "Rum and of rum"},      // the unknown type is left out, the rest move up
        {64, "{0} and {1}"},         // ten parameters: unformatted
        {66, "2.5|British|Spanish|Tavern|Boatswain|plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(Formatted(c.uid), c.text) << c.uid;
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(log.errors[0], "Invalid dialog param type Param_double");
    EXPECT_EQ(log.errors[1], "GetFormattedText- unsupported number of parameters ten parameters");
}

TEST_F(QuestDialogueTest, AtSeaTheTextWaitsForTheHudAndTheActionEndsWhenTheWindowCloses) {
    SeaHud(false);
    Ship* ship = ActiveShip();
    ship->FullSail();
    std::unique_ptr<QAction> action = Start(60);
    EXPECT_FALSE(action->Step());
    EXPECT_FALSE(window->activeSelf()) << "the HUD is hidden";
    hud->SetActive(true);
    EXPECT_FALSE(action->Step());
    ASSERT_TRUE(window->activeSelf());
    EXPECT_EQ(text->text(), "3 and Gold");
    EXPECT_EQ(QuestsManager::logTextActionUID, 60) << "SetAsLogText";
    EXPECT_EQ(ship->GetSailState(), eSailState::none) << "StopShip";
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(action->Step()) << "the window is open";
    // The window gives the HUD back as it closes.
    EXPECT_FALSE(hud->activeSelf());
    ui->windowQuest->OnClose();
    for (int i = 0; i < 5; ++i) Engine::Get().RunFrame(1.0f / 60);
    ASSERT_FALSE(window->activeSelf());
    EXPECT_TRUE(action->Step());
}

TEST_F(QuestDialogueTest, TheExtendedTextGetsItsSecondLineAtSeaOnly) {
    SeaHud(true);
    std::unique_ptr<QAction> atSea = Start(65);
    atSea->Step();
    EXPECT_EQ(text->text(), "Start\nExtra");
    window->SetActive(false);

    // The treasure island: its own window, once its start window is closed.
    auto* island = GameObject::Create("Island")->AddComponent<TreasureIsland>();
    island->windowStart = GameObject::Create("Start");
    TextMesh* islandText = nullptr;
    island->windowQuest = Window("IslandWindow", islandText);
    GameObject* islandWindow = island->windowQuest->gameObject();
    std::unique_ptr<QAction> onIsland = Start(65);
    EXPECT_FALSE(onIsland->Step());
    EXPECT_FALSE(islandWindow->activeSelf()) << "the start window is shown";
    island->windowStart->SetActive(false);
    EXPECT_FALSE(onIsland->Step());
    ASSERT_TRUE(islandWindow->activeSelf());
    EXPECT_EQ(islandText->text(), "Start");
    EXPECT_FALSE(window->activeSelf()) << "not the sea window";
    islandWindow->SetActive(false);
    EXPECT_TRUE(onIsland->Step());
}

}  // namespace

// Tests of the HUD controller's message box (buttons, the one pending answer, waiting for
// the plain sea view, size and place), its speaker message, its one-line notice, its
// world-map button lock and the match time-limit label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "quests/QuestsManager.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "state/Player.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"
#include "ui/game/IngameUI.h"
#include "ui/MUI_effect_Pulse.h"
#include "ui/MUI_data.h"
#include "ui/game/ShowMessaageBox.h"

namespace {

// Names of the button objects under MessageBox. SetUp builds one child with a Text label for each
// name, and ShownButtons walks them in this order, so an expected list in a test must keep the
// same order.
const char* const buttonNames[] = {"ButtonYes", "ButtonNo",  "ButtonClose", "ButtonYes2",
                                "ButtonNo2", "ButtonClose2", "ButtonYes3", "ButtonNo3"};

class Mission_UITest : public ::testing::Test {
protected:
    // Builds a small scene by hand: the HUD, the controller, a message box with its buttons and
    // texts, one other window and the dialogue window. Reset runs first, so static state left by
    // an earlier test can't decide which controller or locks this one sees.
    void SetUp() override {
        Reset();
        hud = GameObject::Create("HUD");
        hud->AddComponent<IngameUI>();
        GameObject* go = GameObject::Create("Mission_UI");
        // The controller's object stays inactive while its fields are filled in, because its
        // start-up code runs on activation and reads them. SetActive(true) therefore has to stay
        // the last step of SetUp.
        go->SetActive(false);
        ui = go->AddComponent<Mission_UI>();
        box = Child(go, "MessageBox");
        box->SetActive(false);
        for (const char* b : buttonNames) Child(Child(box, b), "Text")->AddComponent<TextMesh>();
        Child(box, "Text")->AddComponent<TextMesh>();
        Child(box, "Text_LeftAligned")->AddComponent<TextMesh>();
        Child(box, "Bkg");
        other = GameObject::Create("OtherWindow");
        quest = Child(go, "Window_Quest");
        quest->SetActive(false);
        ui->MessageBoxWindow = box;
        // The null entry stands for an empty slot in the list, which the controller has to step
        // over when a box hides the other windows.
        ui->windowsToHide = {other, nullptr};
        ui->windowQuest = quest->AddComponent<Window_Quest>();
        go->SetActive(true);
    }
    void TearDown() override { Reset(); }
    // Called before and after each test because the controller, the quests' map locks and the UI
    // scale are static and outlive a test. Player::level is not covered here, so a test that
    // changes it has to put it back itself.
    static void Reset() {
        Engine::Get().ResetForTests();
        Mission_UI::ResetForTests();
        IngameUI::ResetForTests();
        QuestsManager::ResetForTests();
        MUI_data::ResetForTests();
    }
    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    // Reads each button's own active flag, so the result doesn't depend on whether the box itself
    // is open. The result of Find is used unchecked: each name in buttonNames must exist under the
    // box.
    std::vector<std::string> ShownButtons() const {
        std::vector<std::string> shown;
        for (const char* b : buttonNames)
            if (box->transform()->Find(b)->gameObject()->activeSelf()) shown.emplace_back(b);
        return shown;
    }
    // The path is relative to the box and may go deeper, as in "ButtonClose/Text".
    TextMesh* Text(const char* path) const { return box->transform()->Find(path)->GetComponent<TextMesh>(); }

    GameObject* hud = nullptr;
    GameObject* box = nullptr;
    GameObject* other = nullptr;
    GameObject* quest = nullptr;
    Mission_UI* ui = nullptr;
};

TEST_F(Mission_UITest, ButtonGroupsByTheBoxsOptions) {
    using V = std::vector<std::string>;
    struct Case {
        bool yesno, hide, replaced, textok;
        V shown;
    };
    // yesno chooses a pair of buttons or a single one, and hide chooses between the first and
    // second group. replaced selects the third pair, but only together with yesno: the last row
    // sets it without yesno and still gets the plain ButtonClose.
    for (const Case& c : {Case{true, true, false, false, V{"ButtonYes", "ButtonNo"}},
                          Case{false, true, false, false, V{"ButtonClose"}},
                          Case{true, false, false, false, V{"ButtonYes2", "ButtonNo2"}},
                          Case{false, false, false, true, V{"ButtonClose2"}},
                          Case{true, false, true, false, V{"ButtonYes3", "ButtonNo3"}},
                          Case{false, true, true, false, V{"ButtonClose"}}}) {
        SCOPED_TRACE(testing::Message() << c.yesno << c.hide << c.replaced);
        // A row with hide set leaves this window off, so it is turned on again before each row;
        // otherwise the check for a row that must not hide it would fail.
        other->SetActive(true);
        // No frame is run before the checks, so a box that doesn't wait has to be completely set
        // up within the StartCoroutine call itself.
        ui->StartCoroutine(ui->MessageBoxNoTranslate3("Plain text", c.yesno, {}, false, c.hide, c.replaced,
                                                      c.textok, true));
        EXPECT_TRUE(box->activeSelf());
        EXPECT_EQ(ShownButtons(), c.shown);
        EXPECT_EQ(other->activeSelf(), !c.hide);
        EXPECT_EQ(Text("Text")->text(), "Plain text");
        // Only the single-button rows have a label that depends on textok: the fourth row expects
        // tOK, the other two tClose.
        if (c.shown.size() == 1) {
            EXPECT_EQ(Text((c.shown[0] + "/Text").c_str())->text(), Trl::Get(c.textok ? "tOK" : "tClose"));
        }
    }
}

TEST_F(Mission_UITest, ASecondBoxReplacesThePendingAnswerAndTheAnswerComesOnce) {
    std::vector<std::string> answers;
    Mission_UI::MessageBox("tFirst", true, [&](bool a) { answers.push_back(std::string("first ") + (a ? "yes" : "no")); });
    // Created after the first box is opened, so the count covers just the warning caused by the
    // second box replacing the first one's answer.
    LogCapture log;
    Mission_UI::MessageBox("tSecond", true, [&](bool a) { answers.push_back(std::string("second ") + (a ? "yes" : "no")); });
    EXPECT_EQ(Text("Text")->text(), Trl::Get("tSecond"));
    EXPECT_EQ(log.warnings.size(), 1u) << "the first box's dropped answer is logged";
    // The No click hands false to the second callback and uses the pending answer up. The Yes
    // click right after it finds nothing left to call, so the list holds "second no" alone and
    // nothing from the first box.
    ui->OnClickMessageBoxNo();
    ui->OnClickMessageBoxYes();
    EXPECT_EQ(answers, (std::vector<std::string>{"second no"}));
    ui->OnClickMessageBoxClose();  // no pending answer: nothing
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(Mission_UITest, AWaitingBoxAppearsSoonAfterTheDialogueClosesButNeverWhileLeaving) {
    quest->SetActive(true);
    Mission_UI::MessageBoxNoTranslate("Later", false, {}, true, true);
    // Thirty frames of 0.05 s make 1.5 s, far longer than the 0.2 s allowed after the dialogue
    // closes, so the box is held back by the open dialogue and not by a slow check.
    for (int i = 0; i < 30; ++i) Engine::Get().RunFrame(0.05f);
    EXPECT_FALSE(box->activeSelf());
    quest->SetActive(false);
    for (int i = 0; i < 4; ++i) Engine::Get().RunFrame(0.05f);
    EXPECT_TRUE(box->activeSelf()) << "within 0.2 s";

    box->SetActive(false);
    Text("Text")->SetText("");
    quest->SetActive(true);
    Mission_UI::MessageBoxNoTranslate("Never", false, {}, true, true);
    // Set while the second box is still waiting: the flag must stop a box already queued, not just
    // new ones. The ten frames that follow cover 0.5 s, more than the 0.2 s in which the first box
    // appeared.
    ui->closingGame = true;
    quest->SetActive(false);
    for (int i = 0; i < 10; ++i) Engine::Get().RunFrame(0.05f);
    EXPECT_FALSE(box->activeSelf());
    Mission_UI::MessageBox("tNow");
    EXPECT_FALSE(box->activeSelf()) << "no box while the scene is being left";
}

// The last argument is false here, which puts the text in Text_LeftAligned and hides the centred
// Text. A scale of 2 makes sure that the box's place takes the scale into account.
TEST_F(Mission_UITest, TheBoxIsSizedToItsText) {
    MUI_data::scale = 2;
    ui->StartCoroutine(ui->MessageBoxNoTranslate3("A left text\nof two lines", false, {}, false, true, false, false,
                                                  false));
    TextMesh* left = Text("Text_LeftAligned");
    EXPECT_FALSE(box->transform()->Find("Text")->gameObject()->activeSelf());
    // The text's box at the box's unit scale (every parent here has scale 1).
    const Vector3 e = left->localBounds().extents;
    ASSERT_GT(e.y, 0.0f);
    // A left-aligned text starts at its position, so moving it left by half its width centres it
    // in the box.
    EXPECT_NEAR(left->transform()->localPosition().x, -e.x, 1e-4f);
    Transform* bkg = box->transform()->Find("Bkg");
    // Extents are half sizes, so 2 * e.y is the text's height. With e.y = 1 the background is 4.7
    // high and sits at y = 2.35, half its height.
    EXPECT_NEAR(bkg->localScale().y, 2 * e.y + 2.7f, 1e-4f);
    EXPECT_NEAR(bkg->localPosition().y, (2 * e.y + 2.7f) * 0.5f, 1e-4f);
    // The box moves down by half of its scaled height, text plus 3. With e.y = 1 and scale 2 that
    // is -(2 + 3) * 2 / 2 = -5.
    EXPECT_NEAR(box->transform()->localPosition().y, -(2 * e.y + 3) * 2 / 2, 1e-4f);
    EXPECT_EQ(box->transform()->localScale(), Vector3(2, 2, 2));
}

TEST_F(Mission_UITest, TheMapButtonIsLockedByTheMissionOrTheQuests) {
    GameObject* mapButton = GameObject::Create("MapButton");
    GameObject* noMapButton = GameObject::Create("NoMapButton");
    ui->mapButton = mapButton;
    ui->noMapButton = noMapButton;
    // A lock leaves the map button visible and shows noMapButton as well; only hiding takes the
    // map button away.
    Mission_UI::DisableMap();
    EXPECT_TRUE(mapButton->activeSelf());
    EXPECT_TRUE(noMapButton->activeSelf());
    Mission_UI::EnableMap();
    EXPECT_FALSE(noMapButton->activeSelf());
    // Mission and quests hold separate locks, and EnableMap releases the mission's alone. The
    // locked button goes away only when neither holds.
    QuestsManager::lockedMapUI = 1;
    Mission_UI::EnableMap();
    EXPECT_TRUE(noMapButton->activeSelf()) << "the quests' lock holds";
    QuestsManager::hiddenMapUI = 1;
    // The test writes the quests' counter directly, which tells the controller nothing, so the
    // refresh has to be called by hand.
    ui->UpdateShowMap();
    EXPECT_FALSE(mapButton->activeSelf());
    QuestsManager::hiddenMapUI = 0;
    Mission_UI::HideMap();
    EXPECT_FALSE(mapButton->activeSelf()) << "the mission hides the button";
    Mission_UI::ShowMap();
    EXPECT_TRUE(mapButton->activeSelf());
    // Drops the controller's instance, after which the static calls must do nothing. The buttons
    // are first put in the state opposite to what DisableMap and HideMap would set, so a call that
    // still got through would show.
    Mission_UI::ResetForTests();
    noMapButton->SetActive(false);
    Mission_UI::DisableMap();  // nothing without the controller
    Mission_UI::HideMap();
    EXPECT_FALSE(noMapButton->activeSelf());
    EXPECT_TRUE(mapButton->activeSelf());
}

TEST_F(Mission_UITest, TheLockedMapButtonExplainsOnlyTheMissionsLock) {
    GameObject* info = GameObject::Create("NoMapInfo");
    info->SetActive(false);
    ui->noMapInfoWindow = info;
    QuestsManager::lockedMapUI = 1;
    ui->OnClickNoMapButton();
    EXPECT_FALSE(info->activeSelf()) << "the quests' lock alone explains nothing";
    EXPECT_TRUE(hud->activeSelf());
    Mission_UI::DisableMap();
    ui->OnClickNoMapButton();
    EXPECT_TRUE(info->activeSelf());
    EXPECT_FALSE(hud->activeSelf()) << "the explanation takes the place of the HUD";
}

TEST_F(Mission_UITest, ASpeakerMessageGoesToTheDialogueWindowTranslated) {
    Mission_UI::MessageBox("tYes", eCaptain::Bosun);
    EXPECT_TRUE(quest->activeSelf());
    // The speaker's tag is the captain's name as text, and the message key is translated before it
    // reaches the dialogue window.
    EXPECT_EQ(ui->windowQuest->characterTags, (std::vector<std::string>{"Bosun"}));
    EXPECT_EQ(ui->windowQuest->characterTexts, (std::vector<std::string>{Trl::Get("tYes")}));
    EXPECT_FALSE(ui->windowQuest->showYesNo);
    EXPECT_FALSE(ui->windowQuest->fadeInOutPause);
    EXPECT_FALSE(box->activeSelf()) << "not the message box";
}

TEST_F(Mission_UITest, TheNoticeShowsForItsGameTimeOrUntilTappedWhenSkippable) {
    GameObject* notice = GameObject::Create("IngameMessage");
    GameObject* label = Child(Child(notice, "Anchor Upper_Center"), "Text");
    auto* text = label->AddComponent<TextMesh>();
    notice->SetActive(false);
    ui->IngameMessageWindow = notice;
    // Advances in frames of 0.1 s. With the time scale at 0 the same frames run but add no game
    // time, which is how the pause below is tested.
    auto run = [](float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) Engine::Get().RunFrame(0.1f);
    };

    const float start = Time::time();
    Mission_UI::MessageInfo("Land ho", 2, false);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_EQ(text->text(), "Land ho");
    EXPECT_NEAR(ui->messageInfoHideTime, start + 2, 1e-4f);
    ui->OnClickInfoMessage();
    EXPECT_TRUE(notice->activeSelf()) << "a notice that may not be skipped stays";
    Time::SetTimeScale(0);
    run(5);
    EXPECT_TRUE(notice->activeSelf()) << "a pause keeps a timed notice up";
    Time::SetTimeScale(1);
    // The pause used up none of the 2 s, so the notice still needs its whole time; 2.2 s passes
    // the end with a little to spare.
    run(2.2f);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(ui->messageInfoHideTime, 0.0f);

    Mission_UI::MessageInfo("Until tapped", 0, true);
    run(30);
    EXPECT_TRUE(notice->activeSelf()) << "showtime 0 has no timer";
    ui->OnClickInfoMessage();
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_FALSE(ui->ingameMessageCanBeSkipped);

    Mission_UI::MessageInfo("Replaced", 0, false);
    Mission_UI::MessageInfo("", 0, false);
    EXPECT_FALSE(notice->activeSelf()) << "an empty text hides it";
    ui->closingGame = true;
    Mission_UI::MessageInfo("Too late", 0, false);
    EXPECT_FALSE(notice->activeSelf()) << "ignored while the scene is being left";
}

TEST_F(Mission_UITest, TheTimeLimitLabelChangesOnlyWhatDiffers) {
    GameObject* item = Child(ui->gameObject(), "TimeLimit");
    auto* pulse = item->AddComponent<MUI_effect_Pulse>();
    ui->timeLimitItem = item;
    ui->timeLimitText = item->AddComponent<TextMesh>();
    Mission_UI::ShowTimeLimit(true, "1:00", true);
    EXPECT_TRUE(item->activeSelf());
    EXPECT_EQ(ui->timeLimitText->text(), "1:00");
    EXPECT_TRUE(pulse->blink);
    pulse->blink = false;  // a second StartBlink would set it again
    // Only the text differs from the previous call, so the label is rewritten while the blink,
    // already on, is not started again.
    Mission_UI::ShowTimeLimit(true, "0:59", true);
    EXPECT_FALSE(pulse->blink) << "no blink message after the first";
    EXPECT_EQ(ui->timeLimitText->text(), "0:59");
    Mission_UI::ShowTimeLimit(false, "0:59", false);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_FALSE(ui->timeLimitBlinking);
}

TEST_F(Mission_UITest, CreatedItHidesTheEndWindowsAndTakesTheChatColour) {
    GameObject* go = GameObject::Create("Another");
    go->SetActive(false);
    auto* other = go->AddComponent<Mission_UI>();
    GameObject* victory = GameObject::Create("Victory");
    GameObject* warning = GameObject::Create("Warning");
    other->VictoryWindow = victory;
    other->MultiplayerWarningWindow = warning;
    auto* line = GameObject::Create("Chat0")->AddComponent<TextMesh>();
    // A colour unlike a plain default, so the last check passes only if it was really read from
    // the chat line.
    line->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    other->chatLines = {line};
    go->SetActive(true);
    EXPECT_EQ(Mission_UI::Instance(), other) << "the last one created";
    EXPECT_FALSE(victory->activeSelf());
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_TRUE(other->chatTextColorNormalInitialized);
    EXPECT_EQ(other->chatTextColorNormal, Color(0.2f, 0.4f, 0.6f, 1));
}

// A scene's first hint: shown in the box after its delay to players up to its level.
TEST_F(Mission_UITest, AHintBoxGreetsLowLevelsOnlyAfterItsDelay) {
    // Saved and written back at the end, because the fixture's Reset doesn't restore the player's
    // level.
    const int before = Player::level;
    // The two levels on either side of the limit: 3 still gets the hint, 4 doesn't.
    for (int level : {3, 4}) {
        SCOPED_TRACE(level);
        PlayerWrite(Player::level) = level;
        box->SetActive(false);
        auto* hint = GameObject::Create("Hint")->AddComponent<ShowMessaageBox>();
        hint->text = "tYes";
        // Fifty frames are about 0.83 s, just short of the delay; the thirty after them bring it
        // to about 1.33 s, safely past it.
        for (int i = 0; i < 50; ++i) Engine::Get().RunFrame(1.0f / 60);
        EXPECT_FALSE(box->activeSelf()) << "not before the delay of 1 s";
        for (int i = 0; i < 30; ++i) Engine::Get().RunFrame(1.0f / 60);
        EXPECT_EQ(box->activeSelf(), level <= 3);
        if (level <= 3) {
            EXPECT_EQ(Text("Text")->text(), Trl::Get("tYes"));
        }
    }
    PlayerWrite(Player::level) = before;
}

}  // namespace

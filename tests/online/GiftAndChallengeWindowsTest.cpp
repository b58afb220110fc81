// The gift's gold window (the slider and the typed amount follow each other, never more
// than the player has, a typed amount goes on exactly) and the challenge of the day's two
// windows (the task and ruby counts; the leaderboard from the local online service with
// the account's own row marked).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CloudScreensFixture.h"
#include "frame/Trl.h"
#include "online/CloudSave_UserSession.h"
#include "online/MultiplayerWWW.h"
#include "online/Window_ChallangeLeaderboard.h"
#include "online/Window_ChallangeOfTheDay.h"
#include "online/Window_GiftGiver.h"
#include "online/Window_Gift_SelectGold.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "state/Player.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_InputText.h"
#include "ui/MUI_Slider.h"
#include "ui/MUI_data.h"

namespace {

using Session = CloudSave_UserSession;

class GiftAndChallengeWindowsTest : public CloudScreensFixture {
protected:
    // Every field gets an object of its own, so a text found in one field cannot have been written
    // through another.
    TextMesh* Text(const std::string& name) { return GameObject::Create(name)->AddComponent<TextMesh>(); }
};

TEST_F(GiftAndChallengeWindowsTest, TheGoldWindowNeverOffersMoreThanThePlayerHas) {
    PlayerWrite(Player::gold) = 100;
    GameObject* giftGo = GameObject::Create("Gift");
    // The windows are wired up while inactive and activated only once their fields are set,
    // because activation is when they read them. The gift window also has to start hidden, so that
    // finding it active at the end shows that the hand-over opened it.
    giftGo->SetActive(false);
    auto* gift = giftGo->AddComponent<Window_GiftGiver>();
    gift->infoText = Text("GiftInfo");
    GameObject* go = GameObject::Create("SelectGold");
    go->SetActive(false);
    auto* window = go->AddComponent<Window_Gift_SelectGold>();
    window->inputValue = Field("GoldInput", false);
    window->sliderValue = GameObject::Create("GoldSlider")->AddComponent<MUI_Slider>();
    window->sliderValue->val = eSlider::tmp;
    window->windowGiftGiver = gift;
    // The gold window borrows this setting for its slider. The value has to be stored before the
    // window is activated, so that the last check can tell whether the window put back what it
    // found.
    MUI_data::SetFloat(eSlider::tmp, 0.9f);
    go->SetActive(true);
    // Half of 100 and not 90, so the starting amount does not come from the 0.9 already stored in
    // the borrowed setting.
    EXPECT_EQ(window->inputValue->GetText(), "50") << "half of the gold to start";

    struct Case {
        const char* typed;
        const char* shown;
        int amount;
    };
    // The cases share one window and their order matters. 37 is typed before "abc", which then
    // falls back to it; an emptied field stays empty on screen while the amount behind it remains
    // 37.
    const Case cases[] = {
        {"150", "100", 100}, {"-5", "0", 0}, {"37", "37", 37}, {"abc", "37", 37}, {"", "", 37},
    };
    for (const Case& c : cases) {
        window->inputValue->SetText(c.typed);
        // The window gets a frame to take over the typed text before the field and the amount are
        // compared.
        Engine::Get().RunFrame(0.02f);
        EXPECT_EQ(window->inputValue->GetText(), c.shown) << c.typed;
        EXPECT_EQ(window->AmountFromSlider(), c.amount) << c.typed;
    }
    // The slider moved: the input follows it.
    window->sliderValue->SetVal(0.25f, true);
    // A quarter of 100 is 25. No frame is run here, so the input has to follow within the slider's
    // own change.
    EXPECT_EQ(window->inputValue->GetText(), "25");

    window->inputValue->SetText("73");
    Engine::Get().RunFrame(0.02f);
    PlayerWrite(Player::gold) = 60;  // spent meanwhile
    // The 73 was valid when typed, but the gold fell to 60 afterwards. The limit therefore has to
    // be applied again at the hand-over and not only while typing.
    window->OnShowGiftGiverWindow();
    EXPECT_EQ(gift->goldValue, 60) << "never more than the player has now";
    EXPECT_TRUE(giftGo->activeSelf());
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FLOAT_EQ(MUI_data::GetFloat(eSlider::tmp), 0.9f) << "the scratch setting is given back";
}

TEST_F(GiftAndChallengeWindowsTest, TheChallengeWindowsShowTheTaskRubiesAndTheBoard) {
    GameObject* go = GameObject::Create("Challenge");
    go->SetActive(false);
    auto* window = go->AddComponent<Window_ChallangeOfTheDay>();
    window->textInfo = Text("ChallengeInfo");
    window->rubyCountInfo = Text("Rubies");
    window->leaderboardButton = GameObject::Create("Board");
    Player::RestoreRubies(3);
    go->SetActive(true);
    EXPECT_EQ(window->textInfo->text(), "") << "no challenge at sea";
    EXPECT_EQ(window->rubyCountInfo->text(), Trl::GetFormat("tChallangeWindowRubyCountInfo", "3", "3"));
    EXPECT_FALSE(window->leaderboardButton->activeSelf()) << "only for a logged-in account";

    // Two accounts completed challenges; the second one looks at the board.
    ASSERT_TRUE(Register("ann@harbour.org", "Tide-42"));
    Session::logged_email = "ann@harbour.org";
    Session::logged_password = "Tide-42";
    bool done = false;
    // The two completions carry different numbers, 7 and 8, and ann's 2 points on the board come
    // from them.
    MultiplayerWWW::OnCompletedChallangeOfTheDay(7, [&](bool) { done = true; });
    MultiplayerWWW::OnCompletedChallangeOfTheDay(8, [&](bool) { done = true; });
    ASSERT_TRUE(RunFramesUntil([&] { return done; }));
    Session::clearUser();
    ASSERT_TRUE(Register("bob@harbour.org", "Tide-42"));
    Session::logged_email = "bob@harbour.org";
    Session::logged_password = "Tide-42";
    const int32_t bob = Session::logged_account_id;

    GameObject* boardGo = GameObject::Create("ChallengeBoard");
    boardGo->SetActive(false);
    auto* board = boardGo->AddComponent<Window_ChallangeLeaderboard>();
    // Three rows for two expected entries, so the last row shows what happens to one that no entry
    // fills.
    for (int i = 0; i < 3; ++i) {
        board->positionsValues.emplace_back(Text("Pos" + std::to_string(i)));
        board->playerNamesValues.emplace_back(Text("Name" + std::to_string(i)));
        board->pointsValues.emplace_back(Text("Points" + std::to_string(i)));
    }
    board->positionsValues[2]->SetText("stale");
    boardGo->SetActive(true);
    // Checked before any frame runs, so the rows are cleared on activation and not only when the
    // answer arrives.
    EXPECT_EQ(board->positionsValues[2]->text(), "") << "cleared while the board comes";
    // The second row is awaited because it holds the viewer's own entry, which follows ann's.
    ASSERT_TRUE(RunFramesUntil([&] { return !board->playerNamesValues[1]->text().empty(); }));
    EXPECT_EQ(board->playerNamesValues[0]->text(), "ann");
    EXPECT_EQ(board->positionsValues[0]->text(), Trl::GetFormat("tNetPositionValueFormat", "1"));
    EXPECT_EQ(board->pointsValues[0]->text(), "2");
    // Bob completed none: his own row is added without a position, marked.
    EXPECT_NE(board->playerNamesValues[1]->text().find("bob"), std::string::npos);
    EXPECT_NE(board->positionsValues[1]->text().find(Trl::Get("tNetScoreNoneMark")), std::string::npos);
    EXPECT_EQ(board->playerNamesValues[1]->color(), board->ourScoreFontColor);
    // The first row is compared as well, since a board that coloured every row would pass the
    // check on bob's row alone.
    EXPECT_NE(board->playerNamesValues[0]->color(), board->ourScoreFontColor);
    EXPECT_EQ(board->positionsValues[2]->text(), "");
    (void)bob;
}

}  // namespace

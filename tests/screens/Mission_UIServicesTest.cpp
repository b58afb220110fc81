// The HUD's services in the sea scene as the content wires it: the current quest
// information (the log's task under its title, speaker lines cut, the side quests one page
// each, or the HUD again when there is nothing), a rewarded video paid once whatever its
// answers, offer-wall gold paid in one box, the save deleted only after both confirmations
// with the purchases kept, and the privacy page opened only when it is an https address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/GameConfig.h"
#include "frame/LoadingLevel.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "online/CloudSave_Checkbox.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/io/Prefs.h"
#include "platform/text/DateTime.h"
#include "platform/render/TextMesh.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "shop/AdsManager.h"
#include "shop/GameAnalytics.h"
#include "shop/GameIAPShop.h"
#include "state/Player.h"
#include "support/LogCapture.h"
#include "support/PlayerFixture.h"
#include "support/QuestTestProject.h"
#include "support/ReadyAds.h"
#include "ui/game/IngameUI.h"

namespace {

// The tests load the sea scene and call the HUD's handlers as its buttons would, then read the
// message box, the player's gold, the preferences and the requested level. Questions go through
// one shared message box: a handler opens it, and the yes or no handler passes the answer on.
// Several services keep their state in statics, so tests that change those set them back.
class Mission_UIServicesTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ASSERT_TRUE(Engine::Get().LoadSceneNow("sea"));
        Frames(10);
        ui = Mission_UI::Instance();
        ASSERT_NE(ui, nullptr);
        // BoxShown reads this window without a check of its own, so a scene without it must fail
        // here.
        ASSERT_NE(ui->MessageBoxWindow.get(), nullptr);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(1.0f / 60);
    }
    bool BoxShown() const { return ui->MessageBoxWindow->activeSelf(); }
    Mission_UI* ui = nullptr;
};

TEST_F(Mission_UIServicesTest, TheQuestInformationShowsTheCurrentTaskAndTheSideQuests) {
    // This call has to come before a quest project is loaded, while there is no task to show.
    ui->OnShowCurrentQuestInfo();
    EXPECT_TRUE(IngameUI::IsVisible()) << "nothing to show: the HUD again";
    EXPECT_FALSE(ui->windowQuest->gameObject()->activeSelf());

    ASSERT_TRUE(LoadQuestTestProject("GrantsAndMapActions.xml"));
    // The log text carries a speaker line and a {0} place. The checks below expect the speaker
    // gone and the place filled with 7.
    Trl::SetLanguageFromText("tTestLog = #Bosun^Listen!^Sail {0} leagues.\ntCampaign1CurrentTaskTitle = Task\n", false);
    QuestsManager::logTextActionUID = 42;
    const std::string text = Mission_UI::CurrentQuestInfoText();
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // text begins with the title lines.
    EXPECT_EQ(text.rfind("#Varnholt\nTask\n", 0), 0u) << text;
    EXPECT_EQ(text.find("Bosun"), std::string::npos) << "speaker lines are cut";
    EXPECT_NE(text.find("Sail 7 leagues."), std::string::npos) << text;

    ui->OnShowCurrentQuestInfo();
    EXPECT_TRUE(ui->windowQuest->gameObject()->activeSelf());
    ASSERT_FALSE(ui->windowQuest->characterTexts.empty());
    EXPECT_NE(ui->windowQuest->characterTexts[0].find("Sail 7 leagues."), std::string::npos);
    // The chosen log action is static, so it is set back to none for later tests.
    QuestsManager::logTextActionUID = -1;
}

TEST_F(Mission_UIServicesTest, ARewardedVideoPaysOnceWhateverItsAnswers) {
    // The reward is set here to the 150 that the checks expect, so they do not depend on the
    // shipped configuration.
    GameConfig::configValues =
        std::make_shared<GameConfig::ConfigList>(GameConfig::ReadConfigValues("WatchRewardVideoAdGold = 150\n"));
    GameConfig::isInitialized = true;
    ASSERT_NE(MakeReadyAdsManager(), nullptr);
    Player::SetGold(0);
    const int reward = 150;
    ui->OnClickRewardForViewAds();
    Frames(1);
    EXPECT_TRUE(BoxShown()) << "the offer";
    ui->OnClickMessageBoxNo();
    // A waiting callback is the sign that a video was started, so after a refusal there must be
    // none.
    EXPECT_FALSE(AdsManager::instance->finishedRewardCallback) << "no: no video";

    // The offer's answer is given directly as a yes, without opening the box again.
    ui->OnResultRewardForViewAds(true);
    ASSERT_TRUE(AdsManager::instance->finishedRewardCallback);
    // The test works on its own copy, so it can answer twice even if the manager drops or replaces
    // its callback. Gold goes 0, 150, 150: an unfinished answer does not use up the reward, the
    // first completed one pays it, and the next adds nothing.
    auto finished = AdsManager::instance->finishedRewardCallback;
    finished(false, eVideoRewardType::normal, 0, 0);
    EXPECT_EQ(Player::gold, 0) << "an unfinished video pays nothing";
    finished(true, eVideoRewardType::normal, 0, 0);
    EXPECT_EQ(Player::gold, reward);
    finished(true, eVideoRewardType::normal, 0, 0);
    EXPECT_EQ(Player::gold, reward) << "a second answer pays nothing more";

    // The shop grants the reward: without one, a completed video pays nothing and says so.
    ui->iapShopScript = nullptr;
    // The first video's callback has already paid, so a new video is needed to reach the case
    // without a shop.
    ui->OnResultRewardForViewAds(true);
    // Capturing starts only after the video was requested, so the single error counted below comes
    // from the answer.
    LogCapture log;
    AdsManager::instance->finishedRewardCallback(true, eVideoRewardType::normal, 0, 0);
    EXPECT_EQ(Player::gold, reward);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("no shop"), std::string::npos) << log.errors[0];
}

TEST_F(Mission_UIServicesTest, OfferWallGoldEarnedTwiceIsPaidInOneBox) {
    Player::SetGold(0);
    // Both amounts arrive before a frame runs. They are equal on purpose: they must add up to 100
    // and not be taken for one reward reported twice.
    Mission_UI::AddRewardFromIronSrcOfferWall(50);
    Mission_UI::AddRewardFromIronSrcOfferWall(50);
    Frames(90);
    EXPECT_EQ(Player::gold, 100);
    EXPECT_FALSE(Prefs::HasKey("IronSrcOfferWallValue"));
    // A further 1.5 s shows that the sum is not paid again once its stored entry is gone.
    Frames(90);
    EXPECT_EQ(Player::gold, 100);
}

TEST_F(Mission_UIServicesTest, DeletingTheSaveNeedsBothConfirmationsAndKeepsThePurchases) {
    Player::Save();
    Prefs::SetString("PurchasedItems", "sku_galeborn2_remove_ads");
    ASSERT_TRUE(Player::HaveGameSave());
    struct Step {
        bool first, second;
    } refusals[] = {{false, false}, {true, false}};
    // The first row says no to the first box; the second says yes there and no to the second box.
    // Either way the save must remain and no level may be requested.
    for (const Step& s : refusals) {
        ui->OnDeleteSave();
        Frames(1);
        ASSERT_TRUE(BoxShown());
        s.first ? ui->OnClickMessageBoxYes() : ui->OnClickMessageBoxNo();
        Frames(1);
        if (s.first) {
            ASSERT_TRUE(BoxShown()) << "the second confirmation";
            ui->OnClickMessageBoxNo();
        }
        EXPECT_TRUE(Player::HaveGameSave());
        EXPECT_TRUE(LoadingLevel::levelToLoad.empty());
    }
    ui->OnDeleteSave();
    // Each box gets a frame to appear before it is answered.
    Frames(1);
    ui->OnClickMessageBoxYes();
    Frames(1);
    ui->OnClickMessageBoxYes();
    // No frame runs after the second yes, so the deletion and the request for the main menu happen
    // within the answer itself.
    EXPECT_FALSE(Player::HaveGameSave());
    EXPECT_EQ(LoadingLevel::levelToLoad, LoadingLevel::levelMainMenu);
    EXPECT_EQ(Prefs::GetString("PurchasedItems", ""), "sku_galeborn2_remove_ads") << "the store's own keys stay";
}

TEST_F(Mission_UIServicesTest, ThePrivacyPageOpensOnlyWhenItIsHttps) {
    struct Row {
        const char* url;
        bool opened;
    } rows[] = {{"https://privacy.example.org/galeborn", true},
                {"http://privacy.example.org/galeborn", false},
                {"javascript:alert(1)", false},
                {"https://", false},
                {"", false}};
    for (const Row& r : rows) {
        GameAnalytics::privacyPageUrl = r.url;
        const size_t before = Application::openedURLs().size();
        ui->OnManageAnalyticsPrivacy();
        EXPECT_EQ(Application::openedURLs().size(), before + (r.opened ? 1 : 0)) << r.url;
    }
    // The Linux desktop build of the Steam store opens nothing.
    const bool linux = Platform::linuxStandalone, steam = Platform::steam;
    // The address used here is the one that opened in the first row, so only the two platform
    // flags can keep it from opening.
    Platform::linuxStandalone = Platform::steam = true;
    GameAnalytics::privacyPageUrl = "https://privacy.example.org/galeborn";
    const size_t before = Application::openedURLs().size();
    ui->OnManageAnalyticsPrivacy();
    EXPECT_EQ(Application::openedURLs().size(), before);
    // The flags are static and would change the behaviour of later tests if they stayed set.
    Platform::linuxStandalone = linux;
    Platform::steam = steam;
}

// The settings page's newsletter box as the sea scene wires it: ticked when it shows for an
// account that takes the newsletter, left as it is otherwise; the controller's shop opens
// its screen from a box's answer.
TEST_F(Mission_UIServicesTest, TheNewsletterBoxShowsTheAccountsChoiceAndTheShopOpensFromAnAnswer) {
    GameObject* hud = GameObject::Find("MUI_Camera/HUD");
    ASSERT_NE(hud, nullptr);
    Transform* page = hud->transform()->Find("SettingsGame");
    ASSERT_NE(page, nullptr);
    Transform* newsletter = page->Find("Newsletter");
    ASSERT_NE(newsletter, nullptr);
    auto* box = newsletter->gameObject()->GetComponent<CloudSave_Checkbox>();
    ASSERT_NE(box, nullptr);
    const bool agreed = CloudSave_UserSession::newsletter_agree;
    for (const bool agree : {false, true}) {
        CloudSave_UserSession::newsletter_agree = agree;
        // The box starts unticked in both passes, so a tick in the second one can only come from
        // showing the page. Hiding the page at the end of each pass makes the next pass show it
        // anew.
        box->SetIsChecked(false);
        page->gameObject()->SetActive(true);
        EXPECT_EQ(box->isChecked(), agree) << "the account takes the newsletter: " << agree;
        page->gameObject()->SetActive(false);
    }
    // The account's own choice is static and is put back.
    CloudSave_UserSession::newsletter_agree = agreed;

    ASSERT_NE(ui->iapShopScript.get(), nullptr) << "the controller knows the shop";
    GameObject* shop = ui->iapShopScript->shopScreen.get();
    ASSERT_NE(shop, nullptr);
    shop->SetActive(false);
    // The callback is called by name with true, the way a yes from a message box reaches it. The
    // shop was hidden just before, so seeing it active proves that the callback opened it.
    ui->gameObject()->SendMessage("ShowIAPShopCallback", true);
    EXPECT_TRUE(shop->activeSelf());
    shop->SetActive(false);
}

TEST_F(Mission_UIServicesTest, TheMatchStartsOnceHoweverOftenItIsPressed) {
    ui->StartMulti();
    ui->StartMulti();
    EXPECT_TRUE(ui->startingMulti);
    // The match's scene replaces the sea's, and the HUD with it.
    Ref<Mission_UI> hud = ui;
    Frames(70);
    EXPECT_EQ(LoadingLevel::levelToLoad, LoadingLevel::levelMultiplayer);
    // The reference turns false once the HUD is destroyed with its scene, and the check is then
    // skipped. A HUD that is still there must have dropped its starting mark, so that a match can
    // be started again.
    if (hud) EXPECT_FALSE(hud->startingMulti);
    // The raw pointer may name a destroyed object by now, so the fixture must not keep it.
    ui = nullptr;
}

}  // namespace

namespace {

// The chat lines of a controller with four line widgets, outside a scene.
TEST(Mission_UIChatTest, AReceivedLineWaitsLastAndScrollsUpEveryTwoSeconds) {
    GameObject* go = GameObject::Create("UI");
    auto* ui = go->AddComponent<Mission_UI>();
    // References are kept instead of raw pointers because the controller destroys the first line's
    // object itself. The clean-up at the end destroys only those that still exist.
    std::vector<Ref<GameObject>> lineObjects;  // the first goes at start-up
    const auto line = [&] {
        lineObjects.push_back(GameObject::Create("Line"));
        return lineObjects.back()->AddComponent<TextMesh>();
    };
    ui->chatLines.emplace_back(line());
    // Start-up runs in this first frame, so the widgets for the match case have to be added after
    // it or they would be removed as well.
    Engine::Get().RunFrame(0.25f);
    EXPECT_TRUE(ui->chatLines.empty()) << "outside a match the line widgets go at start-up";
    // With no line widgets there is nowhere to show a message, so it is dropped and not kept for
    // later.
    Mission_UI::OnReceivedMultiplayerChat("Lost", false);
    EXPECT_TRUE(ui->scrolledChatLines.empty());
    // Line widgets of a match's HUD.
    for (int i = 0; i < 4; ++i) ui->chatLines.emplace_back(line());
    Mission_UI::OnReceivedMultiplayerChat("Ahoy", true);
    ASSERT_EQ(ui->scrolledChatLines.size(), 4u) << "three empty lines, then the new one";
    EXPECT_EQ(ui->scrolledChatLines[3].first, "Ahoy");
    EXPECT_TRUE(ui->scrolledChatLines[3].second);
    EXPECT_EQ(ui->scrolledChatLines[0].first, "");
    // The list keeps as many entries as there are widgets. It goes from three empty lines and
    // "Ahoy" to two empty lines, "Ahoy" and "Fire!".
    Mission_UI::OnReceivedMultiplayerChat("Fire!", false);
    ASSERT_EQ(ui->scrolledChatLines.size(), 4u) << "the oldest goes";
    EXPECT_EQ(ui->scrolledChatLines[2].first, "Ahoy");
    EXPECT_EQ(ui->scrolledChatLines[3].first, "Fire!");
    // Ten frames of 0.25 s are 2.5 s, enough for one two-second step and too short for a second.
    // The three lines left need about 6 s more, and the next forty frames give 10 s.
    for (int i = 0; i < 10; ++i) Engine::Get().RunFrame(0.25f);
    EXPECT_EQ(ui->scrolledChatLines.size(), 3u) << "one line up after two seconds";
    for (int i = 0; i < 40; ++i) Engine::Get().RunFrame(0.25f);
    EXPECT_TRUE(ui->scrolledChatLines.empty()) << "until none is left";
    Object::DestroyImmediate(go);
    for (const Ref<GameObject>& o : lineObjects)
        if (o) Object::DestroyImmediate(o.get());
}

}  // namespace

namespace {

TEST(Mission_UIFirstStartTest, TheFirstStartIsRecordedOnceAndHoldsTheBonusInformationForTwentyMinutes) {
    Prefs::DeleteAll();
    // Raising this flag is how the information is held back: it counts as already shown. It is
    // static, so it is lowered before each call whose effect is checked.
    Mission_UI::shownIAPFreeBonusItemInfo = false;
    DateTime::SetNowOverride(DateTime::FromUnixSeconds(1800000000));
    Mission_UI::NoteFirstStart();
    EXPECT_TRUE(Mission_UI::shownIAPFreeBonusItemInfo) << "not in the run that records it";
    const std::string first = Prefs::GetString("FirstStartGame", "");
    // Nineteen characters are the length of a date and time to the second, such as
    // 2026-03-01T10:00:00.
    EXPECT_EQ(first.size(), 19u) << first;
    struct Row {
        double minutes;
        bool heldBack;
    } rows[] = {{10, true}, {25, false}};
    // Ten minutes lie inside the twenty-minute wait and raise the flag; twenty-five lie beyond it
    // and leave it down. The stored start must not change, because rewriting it at each start
    // would begin the wait again.
    for (const Row& r : rows) {
        Mission_UI::shownIAPFreeBonusItemInfo = false;
        DateTime::SetNowOverride(DateTime::FromUnixSeconds(1800000000).addMinutes(r.minutes));
        Mission_UI::NoteFirstStart();
        EXPECT_EQ(Mission_UI::shownIAPFreeBonusItemInfo, r.heldBack) << r.minutes;
        EXPECT_EQ(Prefs::GetString("FirstStartGame", ""), first) << "written once";
    }
    // The value is no date, so the entry's presence alone is enough to skip the rule. One minute
    // after the first start the information would otherwise be held back.
    Prefs::SetString("Deals_LastShow", "x");
    Mission_UI::shownIAPFreeBonusItemInfo = false;
    DateTime::SetNowOverride(DateTime::FromUnixSeconds(1800000000).addMinutes(1));
    Mission_UI::NoteFirstStart();
    EXPECT_FALSE(Mission_UI::shownIAPFreeBonusItemInfo) << "the rule is skipped once the deals were shown";
    // The fixed clock and the preferences would both outlive this test, so they are cleared.
    DateTime::SetNowOverride(std::nullopt);
    Prefs::DeleteAll();
}

}  // namespace

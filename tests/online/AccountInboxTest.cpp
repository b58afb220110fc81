// The account's inbox against the local online service: delivered items granted with their
// sources (prizes, restored products, a free item of the player's choice, rubies,
// blueprints), granted once even when the service never hears that they were taken;
// promotion items; the merchant guilds' report and its hint; the tournament notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CloudScreensFixture.h"
#include "frame/Trl.h"
#include "online/AccountInbox.h"
#include "online/CloudSave_UserSession.h"
#include "online/CloudSave_Utils.h"
#include "online/MultiplayerWWW.h"
#include "platform/core/Ref.h"
#include "platform/core/Engine.h"
#include "platform/io/Crypto.h"
#include "platform/text/StringUtil.h"
#include "platform/io/Prefs.h"
#include "shop/GameIAPShop.h"
#include "shop/GameIAPShop_Callbacks.h"
#include "state/Cargo.h"
#include "state/Player.h"
#include "state/Special.h"
#include "support/PlayerWrite.h"
#include "support/SmallShipCatalogue.h"

namespace {

using Session = CloudSave_UserSession;
// Each grant of this item is expected to add exactly 1000 gold. It is a plain char pointer, so the
// tests wrap it in std::string before joining it to other text.
constexpr const char* gold1000 = "sku_galeborn2_gold_1000";

// The tests here share static state: the player, the session, the free item count and the stored
// preferences. They therefore mostly compare against a value read just before the step, such as
// gold + 1000, and not against fixed totals.
class AccountInboxTest : public CloudScreensFixture {
protected:
    void SetUp() override {
        CloudScreensFixture::SetUp();
        MakeSmallShipCatalogue();
        PlayerWrite(Player::special) = std::make_shared<Special>();
        // A game in play: the background upload of the grants sends it as it stands.
        PlayerWrite(Player::initialized) = true;
        // The count is static and outlives a test, so it is cleared here and again in TearDown. A
        // free item left over from another test would break the checks for exactly 1.
        GameIAPShop::addNextFreeBonusItemsCnt = 0;
        shop = GameObject::Create("Shop")->AddComponent<GameIAPShop_Callbacks>();
    }
    void TearDown() override {
        GameIAPShop::addNextFreeBonusItemsCnt = 0;
        CloudScreensFixture::TearDown();
    }
    // With reg true the account is registered, with false an existing one is logged in. The
    // session is cleared first, and mail and password are stored only after the request succeeded.
    // A failed ASSERT leaves only this helper, not the test that called it, so the test would run
    // on without a login.
    void LogIn(const std::string& mail, bool reg) {
        Session::clearUser();
        ASSERT_TRUE(LoginRequest(reg, mail, "Tide-42"));
        Session::logged_email = mail;
        Session::logged_password = "Tide-42";
    }
    // Sends the reset and waits for the request to end, answered or not.
    void Reset() {
        // The Ref turns false once the request object is gone, which is what the wait below looks
        // for. It must be seen set first, or a request that was never made would pass for one that
        // ended.
        const Ref<MultiplayerWWW> request(AccountInbox::ResetDeliveredItems());
        ASSERT_TRUE(request);
        ASSERT_TRUE(RunFramesUntil([&] { return !request; }));
    }
    // Each log entry is Base64 over fields parted by '|'. Only the first field, the item, and the
    // third, its source, are kept, giving for example "sku_galeborn2_gold_1000|PRIZE". An entry
    // with fewer than three fields is returned whole, so that a failed comparison shows it.
    static std::vector<std::string> LogSources() {
        std::vector<std::string> sources;
        for (const std::string& e : Player::GetInAppPurchaseLog()) {
            std::string text;
            EXPECT_TRUE(Crypto::Base64Decode(e, text));
            const std::vector<std::string> f = StringUtil::Split(text, '|');
            sources.push_back(f.size() > 2 ? f[0] + "|" + f[2] : text);
        }
        return sources;
    }
    GameIAPShop_Callbacks* shop = nullptr;
};

TEST_F(AccountInboxTest, DeliveredItemsAreGrantedWithTheirSourcesAndListed) {
    const int gold = Player::GetGold();
    // Seven entries parted by ';': four good ones, with blanks allowed around the "*", and three
    // that can't be granted. "plans=101-40" means 40 percent of the blueprint for ship type 101.
    const std::string message = AccountInbox::TakeDeliveredItems(
        std::string("(PRIZE)") + gold1000 + "; * ;rubins=5;plans=101-40;plans=101;plans=999-10;rubins=many", *shop);
    EXPECT_EQ(Player::GetGold(), gold + 1000);
    EXPECT_EQ(LogSources(), (std::vector<std::string>{std::string(gold1000) + "|PRIZE"})) << "logged as a prize";
    EXPECT_EQ(GameIAPShop::addNextFreeBonusItemsCnt, 1) << "one free item of the player's choice";
    EXPECT_EQ(Player::GetRubyCount(), 5);
    EXPECT_EQ(Player::GetShipPlansPercent(101), 40);

    const std::vector<std::string> lines = StringUtil::Split(message, '\n');
    // The header, one line for each of the seven entries and the closing hint for the free item
    // make nine. A bad entry keeps its place as an empty line. This has to be an ASSERT, since the
    // indexes below would otherwise read past the end.
    ASSERT_EQ(lines.size(), 9u) << message;
    EXPECT_EQ(lines[0], Trl::Get("tInfoTournamentPrizeFromCloud")) << "a prize came: the prize header";
    EXPECT_EQ(lines[1], Trl::Get(std::string("tName_") + gold1000));
    EXPECT_EQ(lines[2], Trl::Get("tCloudAnyPremiumItemName"));
    EXPECT_EQ(lines[3], Trl::Get("tRubiesLabel") + " 5");
    EXPECT_NE(lines[4].find("40"), std::string::npos) << lines[4];
    EXPECT_EQ(lines[5], "") << "a blueprint without its percent";
    EXPECT_EQ(lines[6], "") << "an unknown ship type";
    EXPECT_EQ(lines[7], "") << "rubies that are no number";
    EXPECT_EQ(lines[8], Trl::Get("tCloudConsumeAnyPremiumItemMessage"));

    // Restored, not a prize: the other header and source.
    const std::string restored = AccountInbox::TakeDeliveredItems(gold1000, *shop);
    EXPECT_EQ(restored.substr(0, restored.find('\n')), Trl::Get("tInfoRestoredSkuItemsFromCloud"));
    EXPECT_EQ(LogSources().back(), std::string(gold1000) + "|ADMIN_RESTORE");
}

TEST_F(AccountInboxTest, DeliveredItemsAreGrantedOnceEvenWhenTheResetFails) {
    LogIn("ann@harbour.org", true);
    // The list reaches the session with a login, so the items are delivered after the registration
    // and fetched by logging in again.
    service->DeliverItems("ann@harbour.org", std::string(gold1000) + ";rubins=2");
    LogIn("ann@harbour.org", false);
    ASSERT_EQ(Session::add_sku_items, std::string(gold1000) + ";rubins=2");
    const int gold = Player::GetGold();
    EXPECT_FALSE(AccountInbox::TakeDeliveredItems(Session::add_sku_items, *shop).empty());
    EXPECT_EQ(Player::GetGold(), gold + 1000);
    EXPECT_TRUE(Prefs::HasKey(AccountInbox::takenItemsKey)) << "noted before the reset is sent";
    // From here the service answers with an error, so the note on the device is the only record
    // that the items were taken.
    service->SetMode(CloudService::Mode::HttpError);
    Reset();
    EXPECT_TRUE(Prefs::HasKey(AccountInbox::takenItemsKey)) << "the reset failed: the note stays";

    // The next login brings the same items again, and one more: only the new one is given.
    service->SetMode(CloudService::Mode::Normal);
    service->DeliverItems("ann@harbour.org", "rubins=3");
    LogIn("ann@harbour.org", false);
    EXPECT_EQ(Session::add_sku_items, std::string(gold1000) + ";rubins=2;rubins=3");
    const int gold2 = Player::GetGold(), rubies2 = Player::GetRubyCount();
    EXPECT_EQ(gold2, gold + 1000);
    // Of the three entries two are noted, so only "rubins=3" counts: 3 rubies and not 5. The
    // skipped entries leave no line in the message either.
    const std::string again = AccountInbox::TakeDeliveredItems(Session::add_sku_items, *shop);
    EXPECT_EQ(Player::GetGold(), gold2) << "not twice";
    EXPECT_EQ(Player::GetRubyCount(), rubies2 + 3);
    EXPECT_EQ(again, Trl::Get("tInfoRestoredSkuItemsFromCloud") + "\n" + Trl::Get("tRubiesLabel") + " 3");
    // Delivered again with nothing new: nothing given, nothing shown.
    EXPECT_EQ(AccountInbox::TakeDeliveredItems(Session::add_sku_items, *shop), "");
    EXPECT_EQ(Player::GetRubyCount(), rubies2 + 3);

    // This time the service answers, and only then does the note go. Dropped any earlier, it would
    // let the next login grant the same items again.
    Reset();
    EXPECT_FALSE(Prefs::HasKey(AccountInbox::takenItemsKey)) << "the service forgot them";
    LogIn("ann@harbour.org", false);
    EXPECT_TRUE(Session::add_sku_items.empty());
    // Forgotten: the same item delivered anew is given again.
    const int gold3 = Player::GetGold();
    EXPECT_FALSE(AccountInbox::TakeDeliveredItems(gold1000, *shop).empty());
    EXPECT_EQ(Player::GetGold(), gold3 + 1000);
}

// The service may put a new item in front of those it delivered before: only the new one
// is granted, and an item delivered once more than noted is granted once more.
TEST_F(AccountInboxTest, ItemsGrantedBeforeAreKnownWhereverTheyStand) {
    LogIn("kim@harbour.org", true);
    service->DeliverItems("kim@harbour.org", "rubins=2");
    LogIn("kim@harbour.org", false);
    ASSERT_FALSE(AccountInbox::TakeDeliveredItems(Session::add_sku_items, *shop).empty());
    ASSERT_EQ(Player::GetRubyCount(), 2);

    const int gold = Player::GetGold();
    // The list becomes the gold followed by "rubins=2". Skipping as many entries as were granted
    // before would pass over the gold and pay the rubies twice, so entries have to be matched by
    // their text.
    service->DeliverItems("kim@harbour.org", gold1000, CloudService::Place::before);
    LogIn("kim@harbour.org", false);
    ASSERT_EQ(Session::add_sku_items, std::string(gold1000) + ";rubins=2");
    EXPECT_EQ(AccountInbox::TakeDeliveredItems(Session::add_sku_items, *shop),
              Trl::Get("tInfoRestoredSkuItemsFromCloud") + "\n" + Trl::Get(std::string("tName_") + gold1000));
    EXPECT_EQ(Player::GetGold(), gold + 1000);
    EXPECT_EQ(Player::GetRubyCount(), 2) << "the old item is not granted again";

    // Now "rubins=2" stands in the list twice but is noted once, so one of the two is new: 2 + 2 =
    // 4 rubies. Asking only whether the text is known would grant nothing.
    service->DeliverItems("kim@harbour.org", "rubins=2", CloudService::Place::before);
    LogIn("kim@harbour.org", false);
    AccountInbox::TakeDeliveredItems(Session::add_sku_items, *shop);
    EXPECT_EQ(Player::GetRubyCount(), 4) << "delivered a second time: granted a second time";
    EXPECT_EQ(Player::GetGold(), gold + 1000);
}

TEST_F(AccountInboxTest, PromotionItemsAreGrantedAndTheKeyGoes) {
    Player::AddPromoSku(gold1000);
    Player::AddPromoSku("*");
    const int gold = Player::GetGold();
    AccountInbox::TakePromoItems(*shop);
    EXPECT_EQ(Player::GetGold(), gold + 1000);
    // One entry only: the "*" raises the free item count but is not logged as a purchase.
    EXPECT_EQ(LogSources(), (std::vector<std::string>{std::string(gold1000) + "|PROMO"}));
    EXPECT_EQ(GameIAPShop::addNextFreeBonusItemsCnt, 1);
    // No reset request is involved here. With the key gone, the second call finds nothing to
    // grant.
    EXPECT_FALSE(Prefs::HasKey(AccountInbox::promoSkuKey));
    AccountInbox::TakePromoItems(*shop);
    EXPECT_EQ(Player::GetGold(), gold + 1000);
}

TEST_F(AccountInboxTest, TheMerchantsReportIsReadInTheTownsOfThePlayerAndResetsTheFigures) {
    constexpr int town = 12;
    // Taking a report sets these figures back to zero, so they are written anew before each
    // further report.
    const auto trade = [] {
        PlayerWrite(Player::infoMerchantsAutoGold) = 340;
        PlayerWrite(Player::infoMerchantsExtraAutoGold) = 40;
        PlayerWrite(Player::infoMerchantsAutoCargo)[4] = 7;
    };
    trade();
    PlayerWrite(Player::area) = town;
    EXPECT_EQ(AccountInbox::TakeMerchantsReport(), "") << "not a town of the player's";
    EXPECT_EQ(Player::infoMerchantsAutoGold, 340) << "the figures wait";

    Player::AddTown(town);
    const std::string report = AccountInbox::TakeMerchantsReport();
    // Only goods with a traded amount get a line, here good 4 with 7 units. The gold line takes
    // both figures, and the hint follows after an empty line.
    EXPECT_EQ(report, Trl::Get("tMerchantAutoTradedInfo") + "\n" + Cargo::GetName(4) + ": 7\n" +
                          Trl::GetFormat("tMerchantAutoGoldEarnedFormat", "340", "40") + "\n\n" +
                          Trl::Get("tMerchantAutoSettingsInfo"));
    EXPECT_EQ(Player::infoMerchantsAutoGold, 0);
    EXPECT_EQ(Player::infoMerchantsExtraAutoGold, 0);
    EXPECT_EQ(Player::infoMerchantsAutoCargo[4], 0);
    EXPECT_EQ(AccountInbox::TakeMerchantsReport(), "") << "no gold: no report";

    // The settings hint comes with the first five reports only.
    for (int i = 2; i <= 6; ++i) {
        trade();
        const std::string text = AccountInbox::TakeMerchantsReport();
        EXPECT_EQ(text.find(Trl::Get("tMerchantAutoSettingsInfo")) != std::string::npos, i <= 5) << i;
    }
}

TEST_F(AccountInboxTest, ANewTournamentIsAnnouncedOnce) {
    // The name travels as Base64 inside the block, and the notice shows it decoded.
    const std::string block = "<TOURNAMENT>TYPE=0,ID=12,NAME=" + CloudSave_Utils::EncodeBase64("Spring Cup") + "</TOURNAMENT>";
    EXPECT_EQ(AccountInbox::TakeTournamentNotice(block), Trl::GetFormat("tNetNewTournamentNoticeMessage", "Spring Cup"));
    // The tournament's ID is part of the key, so the mark for 12 silences this tournament alone.
    EXPECT_EQ(Prefs::GetInt("TournamentNotice_12"), 1);
    EXPECT_EQ(AccountInbox::TakeTournamentNotice(block), "");
    EXPECT_EQ(AccountInbox::TakeTournamentNotice(""), "");
    EXPECT_EQ(AccountInbox::TakeTournamentNotice("<NO_TOURNAMENT>"), "");
}

}  // namespace

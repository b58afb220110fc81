// Player's counters, lists and logs: rubies, the challenge of the day, the match fairness
// rating against its configuration and the clock, the purchase log, the ban list, custom
// colours, free bonus items, tutorial steps, challenge data and the promotion products.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "frame/DevConsole.h"
#include "frame/GameConfig.h"
#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/TestResets.h"
#include "platform/io/Prefs.h"
#include "platform/io/PrefsStore.h"
#include "platform/io/Resources.h"
#include "platform/io/Crypto.h"
#include "platform/text/DateTime.h"
#include "state/Player.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"

namespace {

// A throw-away assets folder (for the configuration) and preferences file.
class PlayerCountersTest : public ::testing::Test {
protected:
    // Each test gets its own folder, named by process id and a running counter, so neither
    // parallel test processes nor tests in one process share files. The folders come first because
    // the store and the configuration are written into them.
    void SetUp() override {
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("galeborn-counters-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "assets" / "Localization");
        Resources::SetRoot(root_ / "assets");
        auto store = std::make_unique<PrefsStore>(root_ / "prefs.sqlite");
        // Opened before the move, since the local pointer is empty once Prefs has taken over the
        // store.
        store->Open();
        Prefs::UseStore(std::move(store));
        // With no extra lines the file holds the GameID alone, so a test starts with the fairness
        // rating switched off.
        Config("");
        Reset();
    }
    void TearDown() override {
        Reset();
        DateTime::SetNowOverride(std::nullopt);
        // The store is let go before its folder is deleted, so the database file is no longer in
        // use by then.
        Prefs::Reset();
        Resources::SetRoot({});
        TestResets::RunAll();
        std::error_code ec;
        // The overload with an error code does not throw when deleting fails, so a leftover file
        // cannot break the teardown.
        std::filesystem::remove_all(root_, ec);
    }
    static void Reset() {
        Player::ResetForTests();
        Engine::Get().ResetForTests();
        DevConsole::ResetForTests();
    }
    // The built-in configuration in force from now on.
    void Config(const std::string& lines) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the configuration is reset. Opening it also truncates it: each call
        // replaces the earlier settings instead of adding to them.
        std::ofstream(root_ / "assets" / "Localization" / "GameConfig.txt") << "GameID = Test\n" << lines;
        GameConfig::ResetForTests();
    }
    // Because Config rewrites the whole file, the four numbers are passed together on each call.
    // The low limit is itself still a low rating, and stepMinutes is the waiting time for one
    // point of recovery.
    void Fairness(int minVal, int maxVal, int lowLimit, int stepMinutes) {
        Config("MultiplayerUseFairnessRating = 1\n"
               "MultiplayerFairnessRatingMinVal = " + std::to_string(minVal) + "\n" +
               "MultiplayerFairnessRatingMaxVal = " + std::to_string(maxVal) + "\n" +
               "MultiplayerFairnessRatingLowLimit = " + std::to_string(lowLimit) + "\n" +
               "MultiplayerFairnessRatingRaiseLowLimitTimeMin = " + std::to_string(stepMinutes) + "\n");
    }
    static DateTime At(const char* text) {
        DateTime t;
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns a DateTime. If parsing fails, the test is marked failed and goes on with
        // whatever t holds.
        EXPECT_TRUE(DateTime::TryParse(text, t)) << text;
        return t;
    }

    std::filesystem::path root_;
};

TEST_F(PlayerCountersTest, RubiesHeldAndReceived) {
    PlayerWrite(Player::currentRubyCount) = 3;
    Player::UseRuby(5);
    EXPECT_EQ(Player::GetRubyCount(), 0) << "never below zero";

    // Starts again from zero, so that the totals and the change counter below belong to the next
    // four calls only.
    Player::ResetForTests();
    Player::AddRubiesFromOtherSource(2);
    Player::PurchaseRubies(1);
    Player::RestoreRubies(1);
    Player::UseRuby(3);
    // Received are 2 + 1 + 1 = 4, and 3 are spent, which leaves 1. Spending lowers the rubies held
    // but not the total received, and each of the four calls counts as one change.
    EXPECT_EQ(Player::GetRubyCount(), 1);
    EXPECT_EQ(Player::GetTotalReceivedRubyCount(), 4);
    EXPECT_EQ(Player::changesCounter, 4);
}

TEST_F(PlayerCountersTest, ChallengeOfTheDayCountersFollowTheCurrentChallenge) {
    Player::IncreaseCurrentChallangeOfTheDayCounter(5, 1, 3);
    Player::IncreaseCurrentChallangeOfTheDayCounter(5, 2, 4);
    EXPECT_EQ(Player::GetCurrentChallangeOfTheDayCounter(5, 2), 4);
    // Only one challenge is in progress at a time. Counting for id 7 replaces id 5 and clears both
    // counters, so the old 3 and 4 are gone and a query for id 5 gives 0.
    Player::IncreaseCurrentChallangeOfTheDayCounter(7, 1, 2);
    EXPECT_EQ(Player::GetCurrentChallangeOfTheDayCounter(7, 1), 2);
    EXPECT_EQ(Player::GetCurrentChallangeOfTheDayCounter(7, 2), 0) << "a new challenge starts at 0";
    EXPECT_EQ(Player::GetCurrentChallangeOfTheDayCounter(5, 1), 0);

    LogCapture log;
    const int before = Player::changesCounter;
    // The valid counter numbers are 1 and 2. Number 3 here and 0 in the next call each log an
    // error, the read gives 0, and the stored counter 1 keeps its value of 2.
    Player::IncreaseCurrentChallangeOfTheDayCounter(7, 3, 9);
    EXPECT_EQ(Player::GetCurrentChallangeOfTheDayCounter(7, 0), 0);
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("Player.IncreaseCurrentChallangeOfTheDayCounter - invalid counterNum"),
              std::string::npos);
    EXPECT_NE(log.errors[1].find("Player.GetCurrentChallangeOfTheDayCounter - invalid counterNum"),
              std::string::npos);
    EXPECT_EQ(Player::changesCounter, before + 1) << "an invalid counter still counts as a change";
    EXPECT_EQ(Player::GetCurrentChallangeOfTheDayCounter(7, 1), 2);

    Player::ResetCurrentChallangeOfTheDay();
    EXPECT_EQ(Player::currentChallangeOfTheDayId, 0);
    EXPECT_EQ(Player::currentChallangeOfTheDayCounter1, 0);
    const int afterReset = Player::changesCounter;
    // The id is already 0 after the first reset, so the second call returns without counting a
    // change.
    Player::ResetCurrentChallangeOfTheDay();
    EXPECT_EQ(Player::changesCounter, afterReset) << "nothing in progress: no change";
}

TEST_F(PlayerCountersTest, CompletingAChallengeGivesARuby) {
    Player::IncreaseCurrentChallangeOfTheDayCounter(9, 1, 1);
    // Completion does three things: it records the id as the last completed one, clears the
    // challenge in progress, and gives one ruby that also counts as received.
    Player::OnCompletedChallangeOfTheDay(9);
    EXPECT_EQ(Player::lastCompletedChallangeOfTheDayId, 9);
    EXPECT_EQ(Player::currentChallangeOfTheDayId, 0);
    EXPECT_EQ(Player::GetRubyCount(), 1);
    EXPECT_EQ(Player::GetTotalReceivedRubyCount(), 1);

    // Both keys are planted by hand, so that their absence after the reset shows they were
    // removed.
    Prefs::SetString("ChallangeOfTheDay", "x");
    Prefs::SetString("LastNewChallangeId", "3");
    Player::AddTestRuby();
    EXPECT_EQ(Player::GetRubyCount(), 2);
    Player::TestResetChallanges();
    EXPECT_EQ(Player::lastCompletedChallangeOfTheDayId, 0);
    EXPECT_FALSE(Prefs::HasKey("ChallangeOfTheDay"));
    EXPECT_FALSE(Prefs::HasKey("LastNewChallangeId"));
}

TEST_F(PlayerCountersTest, FairnessRatingIsZeroAndNeverLowWhenNotUsed) {
    // A negative stored value shows the difference between the two readings: the getter reports 0,
    // while the stored -4 stays as it is. Starting a match neither marks it as started nor writes
    // a copy to the preferences.
    PlayerWrite(Player::netFairnessRatingVal) = -4;
    EXPECT_FALSE(Player::IsUsingMultiplayerFairnessRating());
    EXPECT_EQ(Player::GetMultiplayerFairnessRating(), 0);
    EXPECT_FALSE(Player::IsLowLevelMultiplayerFairnessRating());
    Player::UpdateFairnessRatingOnStartMultiplayerGame();
    EXPECT_EQ(Player::netFairnessRatingVal, -4);
    EXPECT_FALSE(Player::netFairnessRatingStartedGame);
    EXPECT_FALSE(Prefs::HasKey("FairnessRatingVal"));
}

TEST_F(PlayerCountersTest, AMatchCostsOneAtTheStartAndPaysTwoAtAnOrderlyEnd) {
    Fairness(0, 5, 3, 60);
    DateTime::SetNowOverride(At("2026-05-01T10:00:00"));

    // The rating starts at 0, and 0 - 1 would fall below the minimum, so it stays 0. The match is
    // still marked as started, which the later payment depends on.
    Player::UpdateFairnessRatingOnStartMultiplayerGame();
    EXPECT_EQ(Player::netFairnessRatingVal, 0) << "not below the minimum";
    EXPECT_TRUE(Player::netFairnessRatingStartedGame);
    EXPECT_TRUE(Player::netFairnessRatingChanged);
    // The default of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(Prefs::GetInt("FairnessRatingVal", -1), 0);
    EXPECT_EQ(Prefs::GetString("FairnessRatingUpdateTime"), "2026-05-01T10:00:00");
    EXPECT_NE(DevConsole::startText.find("Fairness Start -> 0"), std::string::npos);

    // From 4 the start takes one, giving 3, and the orderly end adds two, giving 5. The clock
    // moves on by 20 minutes in between, so that the new update time can be told from the one
    // saved at the start.
    PlayerWrite(Player::netFairnessRatingVal) = 4;
    Player::UpdateFairnessRatingOnStartMultiplayerGame();
    EXPECT_EQ(Player::netFairnessRatingVal, 3);
    DateTime::SetNowOverride(At("2026-05-01T10:20:00"));
    Player::UpdateFairnessRatingOnEndMultiplayerGame(false);
    EXPECT_EQ(Player::netFairnessRatingVal, 5);
    EXPECT_FALSE(Player::netFairnessRatingStartedGame);
    EXPECT_EQ(Player::netFairnessRatingUpdateTime, At("2026-05-01T10:20:00"));
    EXPECT_FALSE(Prefs::HasKey("FairnessRatingVal")) << "the copy goes once the match ended";
    EXPECT_NE(DevConsole::startText.find("Fairness End -> 5"), std::string::npos);

    // The previous end cleared the started mark, so a repeated end pays nothing.
    Player::UpdateFairnessRatingOnEndMultiplayerGame(false);
    EXPECT_EQ(Player::netFairnessRatingVal, 5) << "no match started: nothing";

    // 5 - 1 = 4, and 4 + 2 = 6 is cut to the maximum of 5.
    Player::UpdateFairnessRatingOnStartMultiplayerGame();
    Player::UpdateFairnessRatingOnEndMultiplayerGame(false);
    EXPECT_EQ(Player::netFairnessRatingVal, 5) << "not above the maximum";

    Player::UpdateFairnessRatingOnStartMultiplayerGame();
    // Passing true means the match was disconnected: the mark is cleared without the +2, so 5 - 1
    // = 4 remains.
    Player::UpdateFairnessRatingOnEndMultiplayerGame(true);
    EXPECT_EQ(Player::netFairnessRatingVal, 4) << "a disconnected match keeps the -1";
}

TEST_F(PlayerCountersTest, ALowRatingRecoversWithTimeUpToJustAboveTheLowLimit) {
    struct Case {
        int stepMinutes;
        int rating;
        int minutesLater;
        int after;
    };
    // Recovery is the number of whole steps since the last update, one point each, up to low limit
    // + 1 = 4. From rating 1, 200 minutes hold three steps of 60 and give 1 + 3 = 4, while 119
    // minutes hold one and give 2.
    const Case cases[] = {
        {.stepMinutes = 60, .rating = 1, .minutesLater = 200, .after = 4},  // three steps
        {.stepMinutes = 60, .rating = 1, .minutesLater = 119, .after = 2},  // whole steps only
        {.stepMinutes = 60, .rating = 3, .minutesLater = 60, .after = 4},  // capped at low limit + 1
        {.stepMinutes = 60, .rating = 4, .minutesLater = 600, .after = 4},  // not low: no step
        {.stepMinutes = 60, .rating = 2, .minutesLater = 59, .after = 2},
        {.stepMinutes = 60, .rating = 2, .minutesLater = -120, .after = 2},  // a time in the future
        {.stepMinutes = 0, .rating = 1, .minutesLater = 6000, .after = 1},  // no step length configured
    };
    const DateTime start = At("2026-05-01T10:00:00");
    for (const Case& c : cases) {
        // The bounds of -10 and 10 lie far from the ratings used, so only the low limit of 3 can
        // stop the recovery.
        Fairness(-10, 10, 3, c.stepMinutes);
        PlayerWrite(Player::netFairnessRatingVal) = c.rating;
        PlayerWrite(Player::netFairnessRatingUpdateTime) = start;
        // The state is static and carries over from the case before, so the mark is lowered by
        // hand to show whether this step raises it.
        PlayerWrite(Player::netFairnessRatingChanged) = false;
        const DateTime now = start.addMinutes(c.minutesLater);
        DateTime::SetNowOverride(now);
        Player::StepMultiplayerFairnessRating();
        EXPECT_EQ(Player::netFairnessRatingVal, c.after) << c.rating << " after " << c.minutesLater;
        const bool stepped = c.after != c.rating;
        EXPECT_EQ(Player::netFairnessRatingChanged, stepped);
        // A step that raises the rating sets the time to now, so the 20 minutes left over from 200
        // are dropped. Without a raise the old time stays, so a wait of 59 minutes is kept and
        // still counts towards the next step.
        EXPECT_EQ(Player::netFairnessRatingUpdateTime, stepped ? now : start);
        EXPECT_EQ(Player::IsLowLevelMultiplayerFairnessRating(), c.after <= 3);
    }
    // Once above the limit, waiting does not raise it further.
    Fairness(-10, 10, 3, 60);
    PlayerWrite(Player::netFairnessRatingVal) = 3;
    PlayerWrite(Player::netFairnessRatingUpdateTime) = start;
    DateTime::SetNowOverride(start.addMinutes(60));
    Player::StepMultiplayerFairnessRating();
    // The first step took the rating from 3 to 4, which is no longer low, so the remaining 99940
    // minutes add nothing.
    DateTime::SetNowOverride(start.addMinutes(100000));
    Player::StepMultiplayerFairnessRating();
    EXPECT_EQ(Player::netFairnessRatingVal, 4);
}

TEST_F(PlayerCountersTest, PurchaseLogCountsDecodedProductIds) {
    // A log entry is Base64 text whose decoded form is the product id, a bar and further fields.
    // Only the part before the first bar is compared.
    const auto entry = [](const std::string& text) { return Crypto::Base64Encode(text); };
    Player::AddInAppPurchaseLog(entry("sku_galeborn2_ship_frigate|2026-01-01|1"));
    Player::AddInAppPurchaseLog(entry("SKU_Galeborn2_Ship_brig|x"));
    Player::AddInAppPurchaseLog(entry("sku_galeborn2_gold1|a|b"));
    Player::AddInAppPurchaseLog(entry("sku_galeborn2_GOLD1|"));
    Player::AddInAppPurchaseLog(entry("sku_galeborn2_ship_nobar"));
    Player::AddInAppPurchaseLog("not base64 |");
    Player::AddInAppPurchaseLog(entry("sku_galeborn2_ship_|"));
    EXPECT_TRUE(Player::HaveAnyInAppPurchases());
    // Entries are stored as given, and each one counts as a change; whether they can be decoded
    // matters only when they are counted.
    EXPECT_EQ(Player::GetInAppPurchaseLog().size(), 7u);
    EXPECT_EQ(Player::changesCounter, 7);
    // The three are the frigate, the brig in mixed case, and the entry with nothing after the ship
    // prefix. The one without a bar and the one that is not Base64 are left out.
    EXPECT_EQ(Player::CountPurchasedInAppShips(), 3);
    // The comparison ignores case, so the entry with GOLD1 counts along with the one in lower
    // case.
    EXPECT_EQ(Player::CountPurchasedInApps("sku_galeborn2_gold1"), 2);
    EXPECT_EQ(Player::CountPurchasedInApps("sku_galeborn2_gold"), 0) << "the whole id must match";
    EXPECT_EQ(Player::CountPurchasedInApps(""), 0);
}

TEST_F(PlayerCountersTest, BanListKeepsIdsAndNamesSideBySide) {
    EXPECT_FALSE(Player::IsNetBannedPlayerID(17));
    Player::ClearNetBannedPlayersIDs(false);
    EXPECT_FALSE(Player::netBannedPlayersChanged) << "nothing to clear";
    EXPECT_EQ(Player::changesCounter, 0);

    Player::AddNetBannedPlayerID(17, "Ann");
    // This id is above 2147483647, the largest signed 32-bit number, so it would not survive being
    // stored as a signed int.
    Player::AddNetBannedPlayerID(4000000000u, "Bo");
    EXPECT_TRUE(Player::IsNetBannedPlayerID(17));
    EXPECT_TRUE(Player::IsNetBannedPlayerID(4000000000u));
    // A name belongs to the id at the same position, so both lists have to grow and be cleared
    // together.
    EXPECT_EQ(*Player::netBannedPlayersNames, (std::vector<std::string>{"Ann", "Bo"}));
    EXPECT_TRUE(Player::netBannedPlayersChanged);

    // Adding had already raised the mark; lowering it here shows that clearing raises it too.
    PlayerWrite(Player::netBannedPlayersChanged) = false;
    Player::ClearNetBannedPlayersIDs(false);
    // Clearing leaves the two lists absent, not just empty, which is the state the test began in.
    EXPECT_FALSE(Player::netBannedPlayersIDs.has_value());
    EXPECT_FALSE(Player::netBannedPlayersNames.has_value());
    EXPECT_TRUE(Player::netBannedPlayersChanged);
    // Two additions and one clearing make three changes; the first clearing found no list and
    // added none.
    EXPECT_EQ(Player::changesCounter, 3);

    // Cleared with saveChanges, the record is stored at once.
    EXPECT_FALSE(Prefs::HasKey("SaveGame"));
    Player::AddNetBannedPlayerID(5, "Cy");
    Player::ClearNetBannedPlayersIDs(true);
    EXPECT_FALSE(Player::netBannedPlayersIDs.has_value());
    EXPECT_TRUE(Prefs::HasKey("SaveGame"));
}

TEST_F(PlayerCountersTest, CustomColoursOnlyInsideTheirArray) {
    const Color white(1, 1, 1, 1);
    EXPECT_EQ(Player::GetCustomizedShipColor(0), white) << "no array";
    // Setting a colour does not create the array: without one the call is ignored and no change is
    // counted.
    Player::SetCustomizedShipColor(0, Color(0, 0, 0, 1));
    EXPECT_FALSE(Player::customizedShipColors.has_value());
    EXPECT_EQ(Player::changesCounter, 0);

    PlayerWrite(Player::customizedShipColors) = std::vector<Color>{Color(0.5f, 0, 0, 1), Color(0, 0.5f, 0, 1)};
    Player::SetCustomizedShipColor(1, Color(0, 0, 1, 1));
    // The array holds two colours, so index 2 is just past its end: the write is ignored and
    // reading it back gives white. Only the write to index 1 counts as a change.
    Player::SetCustomizedShipColor(2, Color(0, 0, 0, 0));
    EXPECT_EQ(Player::GetCustomizedShipColor(1), Color(0, 0, 1, 1));
    EXPECT_EQ(Player::GetCustomizedShipColor(0), Color(0.5f, 0, 0, 1));
    EXPECT_EQ(Player::GetCustomizedShipColor(-1), white);
    EXPECT_EQ(Player::GetCustomizedShipColor(2), white);
    EXPECT_EQ(Player::changesCounter, 1);
}

TEST_F(PlayerCountersTest, FreeBonusItemsTutorialStepsAndChallengeData) {
    EXPECT_FALSE(Player::HaveUsedFreeBonusItem(3));
    Player::SetUsedFreeBonusItem(3);
    // Two entries for item 3 do no harm to the query, which asks only whether the item is present.
    Player::SetUsedFreeBonusItem(3);
    EXPECT_TRUE(Player::HaveUsedFreeBonusItem(3));
    EXPECT_EQ(Player::usedFreeBonusItems->size(), 2u) << "appended also when present";

    Player::AddSolvedSpecialTutorialStep(1);
    // Unlike bonus items, a tutorial step is stored once: the repeat adds no entry and no change,
    // which is why the counter stays at 1.
    Player::AddSolvedSpecialTutorialStep(1);
    EXPECT_TRUE(Player::IsSolvedSpecialTutorialStep(1));
    EXPECT_FALSE(Player::IsSolvedSpecialTutorialStep(2));
    EXPECT_EQ(Player::solvedSpecialTutorialSteps.size(), 1u);
    EXPECT_EQ(Player::changesCounter, 1);

    Player::SetChallangesData("reward", "2026-01-01");
    // A second value for the same key replaces the first one.
    Player::SetChallangesData("reward", "2026-01-02");
    EXPECT_EQ(Player::GetChallangesData("reward"), "2026-01-02");
    Player::RemoveChallangesData("reward");
    // Removing a key that does not exist is allowed, and a missing key reads as an empty string.
    Player::RemoveChallangesData("absent");
    EXPECT_EQ(Player::GetChallangesData("reward"), "");
    EXPECT_EQ(Player::changesCounter, 1) << "challenge data and bonus items are not counted";
}

TEST_F(PlayerCountersTest, PromoProductsAreJoinedAndStored) {
    Player::AddPromoSku("promo_a");
    Player::AddPromoSku("promo_b");
    // Products are joined with a semicolon in the order they were added, without one at the end.
    EXPECT_EQ(Prefs::GetString("PromoSku"), "promo_a;promo_b");
    // Flushed: a fresh store on the same file reads it.
    auto store = std::make_unique<PrefsStore>(root_ / "prefs.sqlite");
    store->Open();
    // The new store takes the place of the one that wrote the value, so the next read can only
    // come from the file.
    Prefs::UseStore(std::move(store));
    EXPECT_EQ(Prefs::GetString("PromoSku"), "promo_a;promo_b");
}

}  // namespace

// Tests of the side-quest givers' tables and configuration, the generation of a mission and
// its seeded values across a reload, the rewards, the texts and the click on a giver.
#include <gtest/gtest.h>

#include <set>

#include "frame/GameConfig.h"
#include "frame/SRand.h"
#include "frame/Trl.h"
#include "platform/math/Random.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "state/Cargo.h"
#include "support/LogCapture.h"
#include "SideQuestsFixture.h"

namespace {

using T = eSideQuestMissionType;
using G = eSideQuestsGiver;

// The manager's tables, the player and the random state are static, so each test sets up the
// towns, islands, ship class and seeds it relies on instead of building on an earlier test. Exact
// values come from fixed seeds: a change to a table, a formula or a draw index shows up here as a
// changed number.
class SideQuestsOffersTest : public SideQuestsFixture {};

TEST_F(SideQuestsOffersTest, TablesAndConfigurationKeys) {
    const SideQuestsGiverParams* ghost = SideQuestsManager::GetGiverParams(G::Ghost);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->startQuestUID, 621);
    // The order of a giver's list matters as well as its content: the first entry wins a draw of
    // 0, and the test settings walk the list from front to back.
    EXPECT_EQ(ghost->missionTypes.front(), T::destroyOneShip);
    EXPECT_EQ(SideQuestsManager::GetGiverParams(G::Merchant)->missionTypes.back(), T::justForFun);
    // The values that bound the enums have no table row, so the lookup answers with a null pointer
    // instead of reading outside the table.
    EXPECT_EQ(SideQuestsManager::GetGiverParams(G::none), nullptr);
    EXPECT_EQ(SideQuestsManager::GetMissionParams(T::num), nullptr);
    EXPECT_EQ(SideQuestsManager::EncounterChance(T::passengerTransport), 50);
    EXPECT_EQ(SideQuestsManager::EncounterChance(T::justForFun), 0);

    GameConfig::Initialize();
    // The configuration is built from text holding three keys, so that the checks below can tell
    // overridden values from untouched ones.
    GameConfig::configValues = std::make_shared<GameConfig::ConfigList>(GameConfig::ReadConfigValues(
        "SQ_findTreasure_paramF3 = 2.5\nSQ_Ghost_days_min = 3\nSQ_captureTown_chance = 0\n"));
    SideQuestsManager::LoadParamsFromGameConfig();
    const SideQuestsMissionParams* treasure = SideQuestsManager::GetMissionParams(T::findTreasure);
    EXPECT_FLOAT_EQ(treasure->paramF3, 2.5f);
    EXPECT_EQ(treasure->paramI1, 4) << "an absent key leaves the table value";
    EXPECT_EQ(SideQuestsManager::GetMissionParams(T::captureTown)->selectWeight, 0);
    EXPECT_EQ(SideQuestsManager::GetMissionParams(T::captureTown)->encounterChance, 0);
    // Only the minimum has a key, so it drops to 3 while the maximum keeps 12. The click test
    // further down expects at least 7 days, so this override must not outlast this test.
    EXPECT_EQ(SideQuestsManager::GetGiverParams(G::Ghost)->delayDaysMin, 3);
    EXPECT_EQ(SideQuestsManager::GetGiverParams(G::Ghost)->delayDaysMax, 12);
}

TEST_F(SideQuestsOffersTest, RewardRoundingAndTheDefaultFormulas) {
    // Rounding goes up to the next multiple of 50: 122 gives 150 and 151 gives 200, while exact
    // multiples such as 0, 50 and 150 stay put.
    for (auto [in, out] : {std::pair{0, 0}, {1, 50}, {50, 50}, {122, 150}, {150, 150}, {151, 200}})
        EXPECT_EQ(SideQuestsManager::RoundUpReward(in), out) << in;

    SideQuestData d;
    d.currentMissionRandSeed = 4242;
    // destroyOneShip for a class-3 player: 50 + 0.4 x (1 x 60 x 3) = 122 -> 150.
    Player::UnlockShipClass(3);
    d.currentMissionType = T::destroyOneShip;
    EXPECT_EQ(SideQuestsManager::GetMissionReward(d), 150);
    // captureShip for class 3: 150 + 0.4 x (60 x 3) = 222 -> 250.
    d.currentMissionType = T::captureShip;
    EXPECT_EQ(SideQuestsManager::GetMissionReward(d), 250);
    // passengerTransport: 150 + a draw from 35 up to 70 at index 12.
    d.currentMissionType = T::passengerTransport;
    // The draw is repeated here with the same seed and index, so changing the index in the manager
    // breaks the match. The sum lies between 185 and 220, which rounds to 200 or 250.
    EXPECT_EQ(SideQuestsManager::GetMissionReward(d),
              SideQuestsManager::RoundUpReward(150 + SRand::Range(4242, 12, 35, 70)));

    // A class-1 player's destroyManyShips has 2 or 3 ships; a class-0 player counts as 1.
    Player::UnlockShipClass(0);
    d.currentMissionType = T::destroyManyShips;
    std::set<int> counts;
    // The seeds are fixed, so the outcome is the same on every run. Comparing the whole set proves
    // two things: no seed gives a count outside 2 and 3, and both counts do occur.
    for (int seed = 0; seed < 200; ++seed) {
        d.currentMissionRandSeed = seed;
        counts.insert(SideQuestsManager::GetMissionDestroyShipsCount(d));
    }
    EXPECT_EQ(counts, (std::set<int>{2, 3}));
    // buySellGoods pays twice the base cost of the goods it asks for.
    d.currentMissionType = T::buySellGoods;
    d.currentMissionRandSeed = 77;
    // Index 14 picks the good and index 15 the wanted weight. Separate indices on one seed keep
    // the two values independent of the order in which they are asked for.
    const int good = SRand::Range(77, 14, 0, 14);
    const int weight = SRand::Range(77, 15, 150, 250);
    const int unit = Cargo::weight[static_cast<size_t>(good)];
    // Integer division rounded up, so the load reaches the wanted weight. With a weight of 200 and
    // a unit of 30, (200 + 29) / 30 gives 7 units, which weigh 210.
    const int amount = (weight + unit - 1) / unit;
    EXPECT_EQ(SideQuestsManager::GetBuySellGoodsCargoType(d), good);
    EXPECT_EQ(SideQuestsManager::GetBuySellGoodsCargoCount(d), amount);
    EXPECT_EQ(SideQuestsManager::GetMissionReward(d),
              SideQuestsManager::RoundUpReward(2 * amount * Cargo::priceB[static_cast<size_t>(good)]));
}

TEST_F(SideQuestsOffersTest, TheFirstTypeWinsADrawOfZeroAndTheTestSettingsTakeEachTypeInTurn) {
    Island(300);
    // With these weights at 0 there is nothing to tell the types apart by chance. The index is the
    // enum value less one, because none has no row in the table.
    for (T t : {T::destroyOneShip, T::destroyManyShips, T::captureShip, T::captureShipWithEscort, T::captureTown,
                T::findTreasure})
        SideQuestsManager::missionParams[static_cast<size_t>(t) - 1].selectWeight = 0;
    auto g = Giver(G::Ghost);
    ASSERT_TRUE(SideQuestsManager::GenerateMission(*g));
    EXPECT_EQ(g->currentMissionType, T::destroyOneShip) << "total 0: the draw is 0";

    // From here the choice follows prevMissionType instead of the weights: after destroyOneShip
    // comes destroyManyShips.
    QuestsManager::testSettings = true;
    SideQuestsManager::ResetMission(*g, false);
    ASSERT_TRUE(SideQuestsManager::GenerateMission(*g));
    EXPECT_EQ(g->currentMissionType, T::destroyManyShips);
    // The last type is written in by hand to test the wrap. Stepping there would pass through
    // captureTown, and this test has only an island to offer as a target.
    g->prevMissionType = T::findTreasure;
    g->currentMissionType = T::none;
    ASSERT_TRUE(SideQuestsManager::GenerateMission(*g));
    EXPECT_EQ(g->currentMissionType, T::destroyOneShip) << "after the last comes the first";
    // The flag is static and changes how each later generation picks its type, so it is switched
    // back.
    QuestsManager::testSettings = false;
}

TEST_F(SideQuestsOffersTest, GenerationNeedsItsTargets) {
    auto m = Giver(G::Merchant);
    LogCapture log;
    // No town at all: no merchant mission can be set up, and the record stays as it was.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(SideQuestsManager::GenerateMission(*m));
    EXPECT_EQ(m->currentMissionType, T::none);
    EXPECT_EQ(m->currentMissionRandSeed, 0);
    // One town: a passenger mission lacks its second town (a smuggler's first target is an
    // island, so the one town can be its second).
    Town(10);
    Island(300);
    for (int i = 0; i < 40; ++i) {
        // Clears what the previous round set up, so each round starts without a running mission.
        SideQuestsManager::ResetMission(*m, false);
        // A failed round is expected, since the type drawn may lack a target. Only the missions
        // that were set up are checked.
        if (!SideQuestsManager::GenerateMission(*m)) continue;
        EXPECT_NE(m->currentMissionType, T::passengerTransport);
    }
}

// A mission saved and loaded again shows the same texts, counts, names and reward, and
// drawing them leaves the global random sequence where it was.
TEST_F(SideQuestsOffersTest, AGeneratedMissionLooksTheSameAfterAReload) {
    Town(10);
    Town(11, 2);
    Island(300);
    Island(301);
    Player::UnlockShipClass(4);
    // Everything the player can see that is worked out from the saved mission. A value newly
    // derived from the mission's seed belongs here too, or a difference after loading goes
    // unnoticed.
    struct Seen {
        std::string offer, description, victory, ship;
        int reward, ships, escorts, difficulty, cargo, amount;
        bool operator==(const Seen&) const = default;
    };
    // The values are filled in by position, four strings and then six integers. Two swapped
    // integers would still compile, so keep the order of the members. The offer is asked for with
    // false, which records no story.
    auto seen = [](SideQuestData& d) {
        return Seen{SideQuestsManager::GetStartMissionText(d, false), SideQuestsManager::GetLocationDescriptionOnMap(
                                                                          SideQuestsManager::GetCurrentTargetLocationOfQuest(d)),
                    SideQuestsManager::GetVictoryMissionText(d, true), SideQuestsManager::GetCaptureOrEscortShipName(d),
                    SideQuestsManager::GetMissionReward(d), SideQuestsManager::GetMissionDestroyShipsCount(d),
                    SideQuestsManager::GetMissionCaptureEscortCount(d), SideQuestsManager::GetTreasureIslandDifficulty(d),
                    SideQuestsManager::GetBuySellGoodsCargoType(d), SideQuestsManager::GetBuySellGoodsCargoCount(d)};
    };
    for (G giver : {G::Ghost, G::Merchant}) {
        for (int round = 0; round < 6; ++round) {
            // Leaves a single record per round, which the size check after loading counts on.
            SideQuestsManager::ClearAllMembers();
            // A treasure map still held takes its island, and there are only two, so maps from
            // earlier rounds are removed.
            for (int island : {300, 301}) Player::RemoveTreasureMap(island);
            auto d = Giver(giver);
            Random::InitState(1000 + round);
            // The type drawn first may find no target. The second call goes on with the same
            // random sequence and so can draw another type.
            ASSERT_TRUE(SideQuestsManager::GenerateMission(*d) || SideQuestsManager::GenerateMission(*d));
            // Passing true picks the story and stores its suffix in the mission. This has to come
            // before the values are captured and the record is saved, or the suffix would be
            // missing from both.
            const std::string offer = SideQuestsManager::GetStartMissionText(*d, true);
            const Seen before = seen(*d);
            EXPECT_EQ(d->currentMissionRewardValue, before.reward);

            // The derived values do not move the global sequence.
            const Random::State s = Random::GetState();
            // Looks at the next number and then puts the state back. If working out the values
            // made a draw of its own, the same call below would return a different number.
            const int next = Random::Range(0, 1000000);
            Random::SetState(s);
            (void)seen(*d);
            EXPECT_EQ(Random::Range(0, 1000000), next);

            const std::string record = SideQuestsManager::GetSaveString();
            SideQuestsManager::LoadFromString(record);
            // Loading over the record already held still leaves one, so loading replaces the list
            // and does not add to it.
            ASSERT_EQ(SideQuestsManager::questsData.size(), 1u);
            SideQuestData& again = *SideQuestsManager::questsData[0];
            EXPECT_EQ(seen(again), before) << SideQuestsManager::MissionTypeName(again.currentMissionType);
            EXPECT_EQ(again.currentMissionRewardValue, before.reward);
            EXPECT_EQ(again.currentMissionDialogStorySuffix, d->currentMissionDialogStorySuffix);
            // Saving what was loaded gives the same text, so no field is lost or changed on the
            // way through the record.
            EXPECT_EQ(SideQuestsManager::GetSaveString(), record);
        }
    }
}

// Seeded generations, each attempt's result pinned: the type, both targets with their
// parties, the mission's seed and the reward. A change
// in the order or the number of draws moves every line after it.
TEST_F(SideQuestsOffersTest, ASeededGenerationSetsUpTheSameMission) {
    // Three towns of different parties: in the pinned lines town 10 appears with party 1, town 11
    // with 2 and town 12 with 3.
    Town(10);
    Town(11, 2);
    Town(12, 3);
    Island(300);
    Island(301);
    // The class enters the pinned rewards: destroyOneShip pays 50 + 0.4 x (1 x 60 x 4) = 146 ->
    // 150, and captureShip 150 + 0.4 x (60 x 4) = 246 -> 250.
    Player::UnlockShipClass(4);
    std::string seen;
    for (G giver : {G::Ghost, G::Merchant}) {
        for (int seed : {1, 2, 3, 4, 5, 6}) {
            SideQuestsManager::ClearAllMembers();
            auto d = Giver(giver);
            // Both attempts draw from the sequence started here, so the second depends on how many
            // draws the first took. Starting afresh gives both givers the same mission seed on a
            // first attempt, such as 846289 for seed 1.
            Random::InitState(seed);
            for (int attempt = 0; attempt < 2; ++attempt) {
                if (!SideQuestsManager::GenerateMission(*d)) {
                    // A failure writes a line too, so the text has 24 lines: two givers, six
                    // seeds, two attempts. Nothing was set up, so the reset is skipped.
                    seen += "-\n";
                    continue;
                }
                // Each line reads type, target/party, second target/party, mission seed, reward.
                // Types without a second target show -1/52 there.
                seen += std::string(SideQuestsManager::MissionTypeName(d->currentMissionType)) + " " +
                        std::to_string(d->currentMissionTargetLocation) + "/" +
                        std::to_string(ToInt(d->currentMissionTargetParty)) + " " +
                        std::to_string(d->currentMissionTarget2Location) + "/" +
                        std::to_string(ToInt(d->currentMissionTarget2Party)) + " seed " +
                        std::to_string(d->currentMissionRandSeed) + " reward " +
                        std::to_string(d->currentMissionRewardValue) + "\n";
                SideQuestsManager::ResetMission(*d, false);
            }
        }
    }
    // "-": no target for the type drawn (no port to escort from, a second town missing).
    EXPECT_EQ(seen,
        "destroyOneShip 301/6 -1/52 seed 846289 reward 150\n"
        "captureShip 301/3 -1/52 seed 2453337 reward 250\n"
        "destroyOneShip 300/4 -1/52 seed 3478892 reward 150\n"
        "destroyManyShips 300/6 -1/52 seed 8553783 reward 250\n"
        "destroyManyShips 300/3 -1/52 seed 8399555 reward 350\n"
        "captureTown 12/3 -1/52 seed 3891994 reward 300\n"
        "captureShipWithEscort 300/6 -1/52 seed 6538775 reward 450\n"
        "destroyManyShips 301/3 -1/52 seed 9473431 reward 350\n"
        "destroyManyShips 300/3 -1/52 seed 162160 reward 450\n"
        "destroyManyShips 300/1 -1/52 seed 1630318 reward 450\n"
        "captureShipWithEscort 300/4 -1/52 seed 9429723 reward 650\n"
        "captureShipWithEscort 301/6 -1/52 seed 765936 reward 450\n"
        "passengerTransport 12/3 11/2 seed 846289 reward 200\n"
        "captureShipAndDeliver 301/33 -1/52 seed 2453337 reward 250\n"
        "passengerTransport 10/1 12/3 seed 3478892 reward 200\n"
        "buySellGoods 10/1 -1/52 seed 9764518 reward 200\n"
        "smuggler 300/15 11/2 seed 8399555 reward 250\n"
        "-\n"
        "captureShipAndDeliver 300/43 -1/52 seed 6538775 reward 250\n"
        "buySellGoods 11/2 -1/52 seed 4424809 reward 250\n"
        "passengerTransport 11/2 10/1 seed 162160 reward 250\n"
        "smuggler 300/15 10/1 seed 1630318 reward 250\n"
        "captureShipAndDeliver 300/35 -1/52 seed 9429723 reward 250\n"
        "captureShipAndDeliver 301/42 -1/52 seed 765936 reward 250\n");
}

TEST_F(SideQuestsOffersTest, OfferTextsTellEachStoryOnceAndTheTradeProfit) {
    Island(300);
    auto d = Giver(G::Ghost);
    // The mission is filled in by hand, so the type, the target and the reward in the text do not
    // depend on a draw.
    d->currentMissionType = T::destroyOneShip;
    d->currentMissionTargetLocation = 300;
    d->currentMissionTargetParty = eParty::spain;
    d->currentMissionRewardType = eSideQuestRewardType::gold;
    d->currentMissionRewardValue = 150;
    std::set<std::string> stories;
    // Two offers for two stories: the set can only hold both A and B if the second offer passes
    // over the story already told.
    for (int i = 0; i < 2; ++i) {
        d->currentMissionRandSeed = 10 + i;
        const std::string text = SideQuestsManager::GetStartMissionText(*d, true);
        EXPECT_NE(text.find("Story "), std::string::npos) << text;
        EXPECT_NE(text.find("Pay: 150 gold"), std::string::npos) << text;
        stories.insert(d->currentMissionDialogStorySuffix);
    }
    EXPECT_EQ(stories, (std::set<std::string>{"A", "B"}));
    EXPECT_EQ(d->usedStoriesTexts.size(), 2u);
    // Every story told: the offer comes without one, and without the blank before {2}.
    d->currentMissionDialogStorySuffix.clear();
    const std::string bare = SideQuestsManager::GetStartMissionText(*d, true);
    EXPECT_EQ(bare.find("Story"), std::string::npos);
    EXPECT_NE(bare.find(". Pay: 150 gold"), std::string::npos) << bare;
    // The done text of a story that has its own version.
    d->currentMissionDialogStorySuffix = "B";
    // Story B has a done text of its own. Story A has none and falls back to the general one.
    EXPECT_EQ(SideQuestsManager::GetDoneMissionText(*d), "Story B done: 150 gold");
    d->currentMissionDialogStorySuffix = "A";
    EXPECT_EQ(SideQuestsManager::GetDoneMissionText(*d), "Well done: 150 gold");
    // The map description picks nothing and records nothing.
    EXPECT_EQ(SideQuestsManager::GetStartMissionText(*d, false).find("Story"), std::string::npos);
    EXPECT_EQ(d->usedStoriesTexts.size(), 2u);

    // A trade whose reward is below the purchase cost shows a profit of 0.
    auto m = Giver(G::Merchant);
    m->currentMissionType = T::buySellGoods;
    m->currentMissionRandSeed = 5;
    m->currentMissionTargetLocation = 300;
    m->currentMissionRewardType = eSideQuestRewardType::gold;
    // A reward of 1 forces a loss, which the text must show as 0 and not as a negative number.
    m->currentMissionRewardValue = 1;
    // The cost follows from the good and amount drawn with the seed, so it is asked for and not
    // written as a number.
    const std::string cost = std::to_string(SideQuestsManager::GetBuySellGoodsCosts(*m));
    EXPECT_NE(SideQuestsManager::GetStartMissionText(*m, true).find("cost " + cost + " profit 0"), std::string::npos);
}

TEST_F(SideQuestsOffersTest, StoryKeysThatWouldBreakTheRecordAreDroppedFromTheTable) {
    // The capture has to exist before the texts are read, because the warnings counted at the end
    // come up during that reading.
    LogCapture log;
    // The story suffix is stored in the saved record, and four keys here carry a comma, a bar, a
    // semicolon or a colon in it. The bar key is in lower case, so the prefix must match
    // regardless of case. Its continuation line has to go with it and not join another text.
    UseTexts("tSQ_Ghost_StartStory_destroyOneShip_ok = fine\n"
             "tSQ_Ghost_StartStory_destroyOneShip_a,b = comma\n"
             "tsq_ghost_startstory_destroyOneShip_c|d = bar\n"
             " and a continuation line\n"
             "tSQ_Ghost_StartStory_destroyOneShip_e;f = semicolon\n"
             "tSQ_Ghost_StartStory_destroyOneShip_g:h = colon\n"
             "tSQ_Ghost_Other_a:b = not a story\n");
    EXPECT_EQ(Trl::GetTextsKeysWithPrefix("tSQ_Ghost_StartStory_"),
              (std::vector<std::string>{"tSQ_Ghost_StartStory_destroyOneShip_ok"}));
    // The rule covers story keys only, so a colon in another key is accepted.
    EXPECT_TRUE(Trl::Has("tSQ_Ghost_Other_a:b"));
    EXPECT_FALSE(Trl::Has(""));
    // One warning for each dropped key, and none for the continuation line.
    EXPECT_EQ(log.warnings.size(), 4u);
}

TEST_F(SideQuestsOffersTest, AClickIntroducesOffersAndHidesTheButtonUntilThePlayerLeaves) {
    Town(170, 36)->sideQuestsGiverBase = 2;
    Town(10);
    Town(11);
    // A treasure mission abandoned at the giver keeps its map, which takes its island.
    for (int island : {300, 301, 302}) Island(island);
    Location* base = Island(450);
    // Base 1 belongs to the Ghost, whose button shows while the player is at 450.
    base->sideQuestsGiverBase = 1;
    auto* sq = Manager();
    (void)sq;
    PlayerWrite(Player::area) = 450;
    Frames(2);
    auto g = Giver(G::Ghost);
    EXPECT_TRUE(SideQuestsManager::CanShowClickOnGiverButton(G::Ghost));
    // One click does both steps on a first visit: the introduction is marked as shown and a
    // mission is set up.
    SideQuestsManager::OnClickSideQuestGiverBase(G::Ghost);
    EXPECT_TRUE(g->shownIntroduce);
    EXPECT_NE(g->currentMissionType, T::none);
    EXPECT_FALSE(SideQuestsManager::CanShowClickOnGiverButton(G::Ghost));
    // Going to -1 leaves the base, which ends the visit. The mission is still running at this
    // point, so the button does not depend on having none.
    SailTo(-1);
    EXPECT_TRUE(SideQuestsManager::CanShowClickOnGiverButton(G::Ghost)) << "shows again after leaving";
    SailTo(450);

    // Talking to the giver while the mission runs abandons it: no gold, the next offer
    // after 7 to 12 days.
    const int gold = Player::gold;
    // The mission is not marked as done, so this click drops it. The type moves to
    // prevMissionType, and the waiting time starts from the current day.
    SideQuestsManager::OnClickSideQuestGiverBase(G::Ghost);
    EXPECT_EQ(Player::gold, gold);
    EXPECT_EQ(g->currentMissionType, T::none);
    EXPECT_NE(g->prevMissionType, T::none);
    EXPECT_GE(g->nextQuestDay, Player::day + 7);
    EXPECT_LE(g->nextQuestDay, Player::day + 12);
    EXPECT_FALSE(SideQuestsManager::IsGiverReadyForMission(G::Ghost));

    // A done mission is paid.
    PlayerWrite(Player::day) = g->nextQuestDay;
    // The day now equals nextQuestDay exactly, so the giver must be ready on that day and not only
    // after it. The button was hidden by the last click, hence the trip out and back.
    SailTo(-1);
    SailTo(450);
    SideQuestsManager::OnClickSideQuestGiverBase(G::Ghost);
    ASSERT_NE(g->currentMissionType, T::none);
    // Marked as done by hand, which lets the payment be tested without playing the mission.
    g->currentMissionDone = true;
    // Read before the click, since paying also closes the mission and its fields may no longer
    // hold the amount.
    const int reward = g->currentMissionRewardValue;
    SailTo(-1);
    SailTo(450);
    SideQuestsManager::OnClickSideQuestGiverBase(G::Ghost);
    EXPECT_EQ(Player::gold, gold + reward);
}

}  // namespace

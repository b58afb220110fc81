// The tavern: the drink's price (5 to 30, drawn again only in a fresh tavern), the rumour
// ranges (price events during a side-quest mission, smugglers' meetings only in a
// smugglers' town), the exhaustion that outlasts reopening and a skipped day, and the
// rumours' effects on the world.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/render/TextMesh.h"
#include "quests/Mission_Smuggler.h"
#include "screens/port/WindowTavern.h"
#include "state/Cargo.h"
#include "state/Economy.h"
#include "state/eParty.h"
#include "world/Fleet.h"

#include "../quests/SideQuestsFixture.h"

namespace {

constexpr int townArea = 10;
// A second town, held by the smugglers' party; it serves both for its own range of rumours and as
// the other end of a voyage.
constexpr int smugglersArea = 20;

// Each kind of rumour gets wording of its own, so the text alone tells which one was told;
// "nothing" is the answer when a rumour has no effect to report.
const char* tavernTexts =
    "tTavernHasGold = price {0}\n"
    "tTavernNoGold = no gold\n"
    "tTavernNoRummors = nothing\n"
    "tTavernEconomyEventExpensive = dear {0} in {1}\n"
    "tTavernEconomyEventCheap = cheap {0} in {1}\n"
    "tTavernNewTown = new town {0}\n"
    "tTavernSmugglersShip = smugglers want {0}\n"
    "tCargoOf_rum = rum\n";

// Much of the tavern's state, such as price, lastArea and lastDay, is static and belongs to no
// window, so it outlasts closing and reopening. The tests read and set it directly.
class WindowTavernTest : public SideQuestsFixture {
protected:
    void SetUp() override {
        SideQuestsFixture::SetUp();
        UseTexts(tavernTexts);
        Town(townArea);
        Town(smugglersArea, smugglersParty);
        PlayerWrite(Player::area) = townArea;
        PlayerWrite(Player::prevArea) = -1;
        PlayerWrite(Player::gold) = 1000;
        GameObject* go = GameObject::Create("Tavern");
        // Kept inactive so that the first showing happens in Open, after the text and the button
        // are assigned.
        go->SetActive(false);
        window = go->AddComponent<WindowTavern>();
        window->text = go->AddComponent<TextMesh>();
        window->buyButton = GameObject::Create("Buy");
    }
    void TearDown() override {
        SideQuestsFixture::TearDown();
    }
    // Switching off first makes every call a new showing, even when the window is already open.
    void Open() {
        window->gameObject()->SetActive(false);
        window->gameObject()->SetActive(true);
    }
    std::string Text() const { return window->text->text(); }
    // The rumours drawn in a tavern kept fresh, over many draws.
    static std::set<int> Rumours() {
        // Drawing is separate from telling, so hundreds of draws leave the world as it was.
        // Resetting before each one keeps the tavern fresh, and the fixed seeds make the collected
        // set the same on every run.
        std::set<int> seen;
        for (int seed = 1; seed <= 400; ++seed) {
            Random::InitState(seed);
            WindowTavern::ResetForTests();
            seen.insert(WindowTavern::DrawRumour());
        }
        return seen;
    }
    WindowTavern* window = nullptr;
};

// Compares the whole set, so a number missing from a range fails as surely as one outside it. A
// nation town gives 8 to 15, a smugglers' town 12 to 16, and a running mission narrows the nation
// town to 10 to 13.
TEST_F(WindowTavernTest, TheRumourRangesFollowTheTownAndTheSideQuests) {
    EXPECT_EQ(Rumours(), (std::set<int>{8, 9, 10, 11, 12, 13, 14, 15})) << "a nation town";
    PlayerWrite(Player::area) = smugglersArea;
    EXPECT_EQ(Rumours(), (std::set<int>{12, 13, 14, 15, 16})) << "a smugglers' town";

    // A running mission: price events only.
    Manager();
    // Setting the giver's mission type is enough to count as a running mission; the line below
    // confirms it before the range is drawn.
    Giver(eSideQuestsGiver::Ghost)->currentMissionType = eSideQuestMissionType::destroyOneShip;
    ASSERT_TRUE(SideQuestsManager::HaveAnyActiveMission());
    PlayerWrite(Player::area) = townArea;
    EXPECT_EQ(Rumours(), (std::set<int>{10, 11, 12, 13}));
    EXPECT_FALSE(Economy::events.has_value()) << "a draw changes nothing";
}

TEST_F(WindowTavernTest, ThePriceIsDrawnInAFreshTavernAndPaidForEveryDrink) {
    std::set<int> prices;
    // Enough seeds to meet both ends of the range, 5 and 30.
    for (int seed = 1; seed <= 300; ++seed) {
        Random::InitState(seed);
        Open();
        prices.insert(WindowTavern::price);
    }
    EXPECT_EQ(*prices.begin(), 5);
    EXPECT_EQ(*prices.rbegin(), 30);

    // Exactly the price: the drink can be bought and leaves nothing.
    Random::InitState(3);
    Open();
    PlayerWrite(Player::gold) = WindowTavern::price;
    // The tavern is still fresh, so opening draws the price again. The same seed gives the same
    // price, which the gold was just set to match.
    Random::InitState(3);
    Open();
    EXPECT_EQ(Text(), "price " + std::to_string(WindowTavern::price));
    EXPECT_TRUE(window->buyButton->activeSelf());
    window->BuyABear();
    EXPECT_EQ(Player::gold, 0);
    EXPECT_FALSE(window->buyButton->activeSelf()) << "one drink per showing";
    window->BuyABear();
    EXPECT_EQ(Player::gold, 0);

    WindowTavern::lastArea = townArea;  // exhausted: the price stays
    WindowTavern::lastDay = Player::day;
    // One gold short. This only works because the exhausted tavern keeps its price; a new draw
    // could fall below the purse.
    PlayerWrite(Player::gold) = WindowTavern::price - 1;
    Open();
    EXPECT_EQ(Text(), "no gold");
    EXPECT_FALSE(window->buyButton->activeSelf());
}

TEST_F(WindowTavernTest, AnExhaustedTavernStaysSoUntilTheNextVoyage) {
    // Two rumours at most before the tavern is surely exhausted.
    Random::InitState(7);
    // The purse of 1000 cannot run out here, as a drink costs 30 at most. The limit of 10 only
    // keeps the loop from running forever if the tavern never became exhausted.
    int drinks = 0;
    while (WindowTavern::IsFresh() && drinks < 10) {
        Open();
        window->BuyABear();
        ++drinks;
    }
    ASSERT_LE(drinks, 2);
    EXPECT_EQ(WindowTavern::lastArea, townArea);

    Open();
    const int price = WindowTavern::price;
    const int gold = Player::gold;
    window->BuyABear();
    EXPECT_EQ(Text(), "nothing");
    EXPECT_EQ(Player::gold, gold - price) << "the drink is still paid";

    // In the same town, freshness needs both a later day and a previous area other than this one;
    // either alone is not enough. Another town is fresh at once. Each row sets area, previous area
    // and day, so the rows do not depend on one another.
    struct Row {
        const char* name;
        int area, prevArea, dayStep;
        bool fresh;
    } rows[] = {
        {"reopened the same day", townArea, -1, 0, false},
        {"a day skipped in port", townArea, townArea, 1, false},
        {"a day later after a voyage", townArea, smugglersArea, 1, true},
        {"the same day after a voyage", townArea, smugglersArea, 0, false},
        {"another town", smugglersArea, townArea, 0, true},
    };
    const int day = Player::day;
    for (const Row& r : rows) {
        PlayerWrite(Player::area) = r.area;
        PlayerWrite(Player::prevArea) = r.prevArea;
        PlayerWrite(Player::day) = day + r.dayStep;
        EXPECT_EQ(WindowTavern::IsFresh(), r.fresh) << r.name;
    }
}

// Calls TellRumour with chosen numbers instead of drawing, so each effect can be checked by
// itself.
TEST_F(WindowTavernTest, EachRumourChangesTheWorldOrTellsThatThereIsNone) {
    // A price event in a known nation town.
    const std::string economy = WindowTavern::TellRumour(11);
    ASSERT_TRUE(Economy::events.has_value());
    const EconomyEvent& e = *(*Economy::events)[0];
    EXPECT_EQ(e.area, townArea);
    EXPECT_EQ(e.startDay, Player::day);
    EXPECT_EQ(economy, (e.type == eEconomyEvent::expensive ? "dear " : "cheap ") + Cargo::GetName(e.cargo) + " in " +
                           Map::GetLocation(townArea)->GetName());

    // A new town, learnt; then none is left to tell of.
    Location* unknown = AddLocation(30, true, 2);
    // The town must be unknown at first, or the rumour would have nothing to reveal. Telling it
    // makes the town known, which is why the second telling finds none.
    ASSERT_FALSE(Player::IsLocationKnown(30));
    EXPECT_EQ(WindowTavern::TellRumour(14), "new town " + unknown->GetName());
    EXPECT_TRUE(Player::IsLocationKnown(30));
    EXPECT_EQ(WindowTavern::TellRumour(14), "nothing");

    // 15: no fleet route here to intercept a merchant fleet on.
    for (int r : {0, 8, 9, 15}) EXPECT_EQ(WindowTavern::TellRumour(r), "nothing") << r;
    // The list may be missing or empty; either way the rumours above added no fleet.
    EXPECT_TRUE(!Fleet::fleets || Fleet::fleets->empty());
}

// TellRumour takes the number as given: 16 is never drawn in a nation town, yet it can be told
// here.
TEST_F(WindowTavernTest, ASmugglersRumourArmsAMeetingNearAKnownTown) {
    // No free island near a known town: no meeting.
    EXPECT_EQ(WindowTavern::TellRumour(16), "nothing");
    EXPECT_FALSE(Mission_Smuggler::HasMission());

    Location* isle = Island(260);
    // One unit from the town, which makes the island the free place near a known town that the
    // first attempt lacked.
    isle->transform()->SetPosition(Map::GetLocation(townArea)->transform()->position() + Vector3(1, 0, 0));
    const std::string told = WindowTavern::TellRumour(16);
    ASSERT_TRUE(Mission_Smuggler::HasMission());
    EXPECT_EQ(Mission_Smuggler::area, 260);
    // The rumour also puts the meeting place on the player's map, so he can sail there.
    EXPECT_TRUE(Player::IsLocationKnown(260));
    EXPECT_EQ(told, "smugglers want " + Cargo::GetName(ToInt(Mission_Smuggler::cargo)));
}

}  // namespace

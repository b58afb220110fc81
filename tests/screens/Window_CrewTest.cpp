// The crew window: the pool of sailors by town size (the size-3 town's from 10 to 89) and
// ownership, drawn again in another area, on another day or after the town changed hands;
// an undermanned ship's minimum always on offer; hiring stops at the gold and the room,
// sending ashore returns no gold; the button labels follow the room and the crew aboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/render/TextMesh.h"
#include "screens/port/Window_Crew.h"
#include "state/eParty.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

constexpr int townArea = 20;

// Each test works on one ship with room for 100 men, lying in a town that belongs to party 1 until
// a test changes the owner. The pool and the hire price are static members of the window, so they
// outlive a single window and have to be reset before each test.
class Window_CrewTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        Window_Crew::ResetForTests();
        // Crew 100: minimum crew 35.
        AddTypes({{131, eShipType::sloop, 100, 100, 100, 100}});
        ship = SetOut(playerParty, 0, 0, 0, 131);
        ASSERT_NE(ship, nullptr);
        PlayerWrite(Player::manifest)->push_back(ship->manifest);
        ship->manifest->area = townArea;
        ShipControl::instance = Controls({ship});
        ShipControl::SelectShip(ship);
        town = AddLocation(townArea, true, 1);
        PlayerWrite(Player::area) = townArea;
        PlayerWrite(Player::day) = 3;
        GameObject* go = GameObject::Create("Crew");
        // The object stays inactive while the component gets its six labels and the pool text;
        // Show() then enables a window whose references are all set.
        go->SetActive(false);
        window = go->AddComponent<Window_Crew>();
        for (int i = 0; i < 6; ++i) window->textB.emplace_back(GameObject::Create("B")->AddComponent<TextMesh>());
        window->textCrew = GameObject::Create("Pool")->AddComponent<TextMesh>();
    }
    // Reopens the window: switching the object off first makes the second call a real activation
    // even when it was already showing.
    void Show() {
        window->gameObject()->SetActive(false);
        window->gameObject()->SetActive(true);
    }
    std::string Label(int i) const { return window->textB[static_cast<size_t>(i)]->text(); }

    Ship* ship = nullptr;
    Location* town = nullptr;
    Window_Crew* window = nullptr;
};

TEST_F(Window_CrewTest, ThePoolFollowsTheTownsSizeAndOwner) {
    // For sizes 1 to 4 a foreign town's price is 8 less the size, and the player's own town adds
    // 5: size 2 costs 6, or 11 when owned. Owning also doubles both ends of the pool, so 30 to 34
    // becomes 60 to 68.
    struct Row {
        const char* name;
        int type, size, party, minCrew, maxCrew, price;
    } rows[] = {
        {"size 1", 1, 1, 1, 15, 19, 7},
        {"size 2", 1, 2, 1, 30, 34, 6},
        {"size 3: from 10 to 89", 1, 3, 1, 10, 89, 5},
        {"size 4", 1, 4, 1, 200, 219, 4},
        {"own size 2: twice, 5 more", 1, 2, playerParty, 60, 68, 11},
        {"own size 3", 1, 3, playerParty, 20, 178, 10},
        {"a town of size 0: the price as it was", 1, 0, 1, 30, 32, 5},
        {"no town", 0, 2, 1, 30, 32, 5},
    };
    for (const Row& r : rows) {
        town->type = r.type;
        town->size = r.size;
        town->party = r.party;
        int lo = 100000, hi = -1;
        // Seeding with the day makes the 600 draws repeatable. There must be enough of them to hit
        // both exact ends of the widest range, the 80 values from 10 to 89.
        for (int day = 0; day < 600; ++day) {
            // The reset forces a new draw and also puts the price back to 5, which the rows
            // without a priced town expect; otherwise they would see the 10 left by the row
            // before.
            Window_Crew::ResetForTests();
            PlayerWrite(Player::day) = day;
            Random::InitState(day);
            Window_Crew::DrawPoolIfNeeded();
            lo = std::min(lo, Window_Crew::crew);
            hi = std::max(hi, Window_Crew::crew);
            ASSERT_EQ(Window_Crew::hirePrice, r.price) << r.name;
        }
        EXPECT_EQ(lo, r.minCrew) << r.name;
        EXPECT_EQ(hi, r.maxCrew) << r.name;
    }
}

TEST_F(Window_CrewTest, ThePoolIsKeptForTheVisitAndDrawnAgainOnANewDayOrOwner) {
    town->size = 4;
    Player::SetGold(10000);
    // With 50 aboard the ship is above its minimum of 35, so the pool is not raised for an
    // undermanned ship.
    ship->manifest->crew = 50;
    Show();
    const int drawn = Window_Crew::crew;
    window->AddCrew(10);
    EXPECT_EQ(Window_Crew::crew, drawn - 10);
    Show();
    EXPECT_EQ(Window_Crew::crew, drawn - 10) << "same town, same day";
    town->party = playerParty;
    Show();
    // A foreign size-4 pool holds at most 219, so 400 can only come from a new, doubled draw. The
    // price is 4 plus 5.
    EXPECT_GE(Window_Crew::crew, 400) << "the town changed hands";
    EXPECT_EQ(Window_Crew::hirePrice, 9);
    town->party = 1;
    Show();
    PlayerWrite(Player::day) = 4;
    window->AddCrew(5);
    Show();
    EXPECT_GE(Window_Crew::crew, 200) << "the next day";
}

TEST_F(Window_CrewTest, HiringStopsAtTheGoldAndTheRoomAndSendingAshoreReturnsNoGold) {
    town->size = 1;
    Show();
    ASSERT_EQ(Window_Crew::hirePrice, 7);
    // Crew and pool are set after Show(), so the draw cannot change them. A pool of 200 leaves
    // gold and room as the only limits.
    ship->manifest->crew = 50;
    Window_Crew::crew = 200;
    Player::SetGold(30);
    window->AddCrew(100);
    EXPECT_EQ(ship->manifest->crew, 54) << "30 gold buys 4 at 7";
    EXPECT_EQ(Player::gold, 2);
    // The sum holds the men really hired, not the 100 asked for: 4 x 7 = 28 gold, 2 left.
    EXPECT_EQ(window->sum, 4);

    Player::SetGold(100000);
    // Five places are left, so a request for 100 hires 5.
    ship->manifest->crew = 95;
    window->AddCrew(100);
    EXPECT_EQ(ship->manifest->crew, 100) << "no room beyond the ship's crew";
    EXPECT_EQ(Label(0), "0") << "a full ship shows nothing to hire";
    window->AddCrew(10);
    EXPECT_EQ(ship->manifest->crew, 100);

    ship->manifest->crew = 6;
    const int pool = Window_Crew::crew;
    const int gold = Player::gold;
    // Ten are asked for but only 6 are aboard, so 6 go back to the pool. The crew may fall to 0,
    // below the ship's minimum.
    window->AddCrew(-10);
    EXPECT_EQ(ship->manifest->crew, 0);
    EXPECT_EQ(Window_Crew::crew, pool + 6);
    EXPECT_EQ(Player::gold, gold);
}

TEST_F(Window_CrewTest, AnUndermannedShipAlwaysFindsItsMinimumAndTheLabelsFollow) {
    // A size-1 town draws 15 to 19 men, too few for the 30 missing, so the pool has to be raised.
    town->size = 1;
    ship->manifest->crew = 5;
    Show();
    EXPECT_GE(Window_Crew::crew, 30) << "35 needed, 5 aboard";
    EXPECT_EQ(Label(0), "1");
    EXPECT_EQ(Label(1), "10");
    // The third button offers the whole pool, or the 95 free places (100 less 5 aboard) if that is
    // fewer.
    EXPECT_EQ(Label(2), std::to_string(std::min(Window_Crew::crew, 95)));
    EXPECT_EQ(Label(3), "1");
    // The step of ten ashore is cut to the 5 aboard.
    EXPECT_EQ(Label(4), "5") << "no more ashore than aboard";
    EXPECT_EQ(Label(5), "5");
    EXPECT_NE(window->textCrew->text().find(std::to_string(Window_Crew::crew)), std::string::npos);
}

}  // namespace

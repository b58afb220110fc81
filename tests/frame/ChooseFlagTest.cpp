// The flag screen: one ship or the whole fleet in the scene, the player's own flag, the
// captain buttons by the captains carried, and switching allFlags on with a pirate flag.
#include <gtest/gtest.h>

#include "frame/ChooseFlag.h"
#include "looks/Flag.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_data.h"

namespace {

// Three fleet records all start with flag 1. Records 0 and 1 have a ship in the scene, record 2
// has none, and record 0's ship is the active one. The flag screen is built inactive, so each test
// sets its checks and flags first and then enables it.
class ChooseFlagTest : public ::testing::Test {
public:
    void SetUp() override {
        TestResets::RunAll();
        MUI_data::Init();
        Flag::updateFlags = false;
        Player::ManifestList list;
        for (int i = 0; i < 3; ++i) {
            auto m = std::make_shared<Manifest>();
            m->flag = 1;
            if (i < 2) {
                GameObject* go = GameObject::Create("Ship" + std::to_string(i));
                go->SetActive(false);  // present in the scene; its own updates are not needed
                Ship* s = go->AddComponent<Ship>();
                s->manifest = m;
                m->ship = s;
            }
            list.push_back(m);
        }
        // The same shared records go to the player's fleet, so a flag changed through the screen
        // can be read here.
        records = list;
        PlayerWrite(Player::manifest) = list;
        GameObject* control = GameObject::Create("Control");
        control->SetActive(false);
        // Set by hand, as the control object stays inactive; the tests need only its ship pointer.
        ShipControl::instance = control->AddComponent<ShipControl>();
        ShipControl::instance->ship = records[0]->ship;
        GameObject* screen = GameObject::Create("FlagScreen");
        screen->SetActive(false);
        choose = screen->AddComponent<ChooseFlag>();
        for (int i = 0; i < 3; ++i) choose->flags.emplace_back(GameObject::Create("Captain" + std::to_string(i)));
    }
    void TearDown() override {
        // Statics outlive a test, so the pointer is cleared before the engine that holds its
        // object is reset.
        ShipControl::instance = nullptr;
        Player::ResetForTests();
        Flag::updateFlags = false;
        Engine::Get().ResetForTests();
    }
    Player::ManifestList records;
    ChooseFlag* choose = nullptr;
};

TEST_F(ChooseFlagTest, OneShipOrTheWholeFleetInTheScene) {
    MUI_data::Set(eCheck::allFlags, false);
    const int ownFlag = Player::flag;
    choose->gameObject()->SetActive(true);
    choose->SetFlag(3);
    // The number passed is not always the flag stored: 3 gives 23 here, while 0 gives 0 below.
    EXPECT_EQ(records[0]->flag, 23);
    EXPECT_EQ(records[1]->flag, 1);
    EXPECT_EQ(Player::flag, ownFlag) << "the player's own flag stays";
    EXPECT_TRUE(Flag::updateFlags);

    MUI_data::Set(eCheck::allFlags, true);
    choose->SetFlag(0);
    EXPECT_EQ(records[0]->flag, 0);
    EXPECT_EQ(records[1]->flag, 0);
    EXPECT_EQ(records[2]->flag, 1) << "a record without a ship in the scene keeps its flag";
    EXPECT_EQ(Player::flag, 0) << "the whole fleet's flag is the player's own";
}

// No SetFlag call here: the check goes from off to on while the screen is already enabled, and one
// frame has to carry flag 30 from record 0 to record 1 and the player.
TEST_F(ChooseFlagTest, SwitchingAllFlagsOnSpreadsThePirateFlagOfTheActiveShip) {
    MUI_data::Set(eCheck::allFlags, false);
    records[0]->flag = 30;
    choose->gameObject()->SetActive(true);
    MUI_data::Set(eCheck::allFlags, true);
    Engine::Get().RunFrame(0.1f);
    EXPECT_EQ(records[1]->flag, 30);
    EXPECT_EQ(Player::flag, 30);
}

TEST_F(ChooseFlagTest, CaptainButtonsFollowTheCaptainsOnlyWithAnActiveShip) {
    choose->gameObject()->SetActive(true);
    EXPECT_TRUE(choose->flags[0]->activeSelf()) << "entry 0 is not touched";
    EXPECT_FALSE(choose->flags[1]->activeSelf()) << "no record carries captain 1";
    choose->gameObject()->SetActive(false);
    // The first enabling hid button 1, so all are shown again by hand; otherwise the last check
    // could not tell an untouched button from a hidden one.
    for (auto& b : choose->flags) b->SetActive(true);
    ShipControl::instance->ship = nullptr;
    choose->gameObject()->SetActive(true);
    EXPECT_TRUE(choose->flags[1]->activeSelf()) << "without an active ship the buttons stay as laid out";
}

}  // namespace

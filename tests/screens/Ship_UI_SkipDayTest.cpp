// Waiting in port: the explanation (with the kraken line when Ishwen sails in the fleet),
// the fade before the days pass, one skip at a time, the clock moved on and the sea scene
// asked for again, and the town's offers of the day kept (no voyage took place).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/LoadingLevel.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "screens/port/Ship_UI_BuyShip.h"
#include "screens/port/Ship_UI_SkipDay.h"
#include "screens/port/WindowTavern.h"
#include "state/Captains.h"
#include "state/eCaptain.h"

#include "../quests/SideQuestsFixture.h"
#include "support/PlayerWrite.h"

namespace {

constexpr int townArea = 10;

class Ship_UI_SkipDayTest : public SideQuestsFixture {
protected:
    void SetUp() override {
        SideQuestsFixture::SetUp();
        UseTexts("tSkipDayInfoNew = wait\ntSkipDayInfoNewKraken = wait with the kraken\n");
        Town(townArea);
        PlayerWrite(Player::area) = townArea;
        PlayerWrite(Player::prevArea) = -1;
        record = Record(townArea);
        GameObject* go = GameObject::Create("SkipDay");
        go->SetActive(false);
        window = go->AddComponent<Ship_UI_SkipDay>();
        window->text = go->AddComponent<TextMesh>();
        window->closeButton = GameObject::Create("Close");
    }
    std::shared_ptr<Manifest> record;
    Ship_UI_SkipDay* window = nullptr;
};

TEST_F(Ship_UI_SkipDayTest, TheTextTellsOfTheKrakenWhenIshwenIsAboard) {
    window->gameObject()->SetActive(true);
    EXPECT_EQ(window->text->text(), "wait");
    record->captains = std::make_shared<Captains>();
    record->captains->AddCaptain(static_cast<int>(eCaptain::Ishwen));
    window->gameObject()->SetActive(false);
    window->gameObject()->SetActive(true);
    EXPECT_EQ(window->text->text(), "wait with the kraken");
}

TEST_F(Ship_UI_SkipDayTest, TheDaysPassAfterTheFadeOnceAndKeepTheTownsOffers) {
    window->gameObject()->SetActive(true);
    // The day's shipyard offers and an exhausted tavern in this town.
    auto offer = std::make_shared<Manifest>();
    Ship_UI_BuyShip::m = {offer};
    Ship_UI_BuyShip::lastArea = townArea;
    Ship_UI_BuyShip::lastDay = Player::day;
    WindowTavern::lastArea = townArea;
    WindowTavern::lastDay = Player::day;
    LoadingLevel::levelToLoad.clear();
    const int day = Player::day;
    // A game under way: the sea scene loaded again carries on with it.
    PlayerWrite(Player::initialized) = true;

    window->Skip(3);
    window->Skip(1);
    EXPECT_FALSE(window->closeButton->activeSelf());
    Frames(5);
    EXPECT_EQ(Player::day, day) << "still fading";
    EXPECT_TRUE(LoadingLevel::levelToLoad.empty());
    Frames(6);
    EXPECT_EQ(Player::day, day + 3) << "one skip, the second press started nothing";
    EXPECT_EQ(Player::prevArea, townArea);
    EXPECT_EQ(LoadingLevel::levelToLoad, LoadingLevel::levelGame);

    Ship_UI_BuyShip::DrawOffersIfStale();
    ASSERT_EQ(Ship_UI_BuyShip::m.size(), 1u);
    EXPECT_EQ(Ship_UI_BuyShip::m[0], offer) << "the offers of the day stay";
    EXPECT_FALSE(WindowTavern::IsFresh()) << "the tavern stays exhausted";
}

}  // namespace

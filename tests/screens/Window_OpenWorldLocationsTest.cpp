// The nearby-locations window: a town is uncovered farther out than it may be anchored in,
// the anchor button's reach grows once it is up, followers count but ships left to stay
// far from the active ship do not, a pirate anchors only in free ports, a treasure map
// turns the anchor into the dig button, and a double tap on it lands once.
#include <gtest/gtest.h>

#include "frame/LoadingLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "screens/Window_OpenWorldLocations.h"
#include "state/eAI.h"
#include "state/eParty.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"
#include "world/OpenWorldGenerator.h"

namespace {

constexpr int townArea = 7;

class Window_OpenWorldLocationsTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        LoadingLevel::ResetForTests();
        town = AddLocation(townArea, true, ToInt(eParty::british));
        GameObject* gen = GameObject::Create("OpenWorld");
        generator = gen->AddComponent<OpenWorldGenerator>();
        generator->locationGO = town->gameObject();
        gen->SetActive(false);  // no streaming around the test
        OpenWorldGenerator::instance = generator;
        OpenWorldGenerator::currentLocation = town;
        active = SetOut(playerParty, 0, 0);
        ASSERT_NE(active, nullptr);
        controls = Controls({active});
        ShipControl::instance = controls;
        ShipControl::SelectShip(active);

        GameObject* w = GameObject::Create("Window");
        w->SetActive(false);
        anchor = Button("Anchor", w);
        dig = Button("Dig", w);
        baseMission = Button("BaseMission", w);
        baseTown = Button("BaseTown", w);
        window = w->AddComponent<Window_OpenWorldLocations>();
        window->button = anchor;
        window->buttonTreasureIsland = dig;
        window->buttonSideQuestBase_mission = baseMission;
        window->buttonSideQuestBase_town = baseTown;
        w->SetActive(true);
    }
    void TearDown() override {
        LoadingLevel::ResetForTests();
        BroadsideFixture::TearDown();
    }
    static GameObject* Button(const char* name, GameObject* parent) {
        GameObject* b = GameObject::Create(name);
        b->transform()->SetParent(parent->transform(), false);
        return b;
    }
    // The town lies `d` units ahead of the active ship on x.
    void TownAt(float d) { town->transform()->SetPosition(active->transform()->position() + Vector3(d, 0, 0)); }
    bool CheckAt(float d) {
        TownAt(d);
        window->Check();
        return anchor->activeSelf();
    }

    Location* town = nullptr;
    OpenWorldGenerator* generator = nullptr;
    Ship* active = nullptr;
    ShipControl* controls = nullptr;
    Window_OpenWorldLocations* window = nullptr;
    GameObject *anchor = nullptr, *dig = nullptr, *baseMission = nullptr, *baseTown = nullptr;
};

TEST_F(Window_OpenWorldLocationsTest, TheTownIsUncoveredAt800AndAnchoredWithin450Or500OnceUp) {
    EXPECT_EQ(Window_OpenWorldLocations::instance.get(), window) << "the window with an anchor button";
    EXPECT_FALSE(CheckAt(900));
    EXPECT_FALSE(Player::IsLocationKnown(townArea));
    EXPECT_FALSE(CheckAt(700));
    EXPECT_TRUE(Player::IsLocationKnown(townArea)) << "uncovered on first approach within 800";
    EXPECT_FALSE(CheckAt(460));
    EXPECT_TRUE(CheckAt(449));
    EXPECT_EQ(window->text.get(), nullptr);
    EXPECT_TRUE(CheckAt(490)) << "the reach grows to 500 while the button is up";
    EXPECT_TRUE(Window_OpenWorldLocations::IsInDistanceToTownPossibleToAnchor()) << "button up at 490";
    EXPECT_FALSE(CheckAt(510));
    EXPECT_FALSE(CheckAt(490)) << "back to 450 once it went down";
    EXPECT_FALSE(Window_OpenWorldLocations::IsInDistanceToTownPossibleToAnchor());
    TownAt(440);
    EXPECT_TRUE(Window_OpenWorldLocations::IsInDistanceToTownPossibleToAnchor()) << "within 450 without the button";
}

TEST_F(Window_OpenWorldLocationsTest, FollowersCountButAStayingShipOnlyNearTheActiveShip) {
    Player::UncoverLocation(townArea);
    // The town 460 from the active ship; a second ship stands 20 nearer to it.
    TownAt(460);
    Ship* second = SetOut(playerParty, 20, 0);
    controls->AddShipLocal(second);
    second->manifest->aiType = eAI::follow;
    window->Check();
    EXPECT_TRUE(anchor->activeSelf()) << "a following ship 440 away brings the fleet in reach";

    // 150 from the active ship and 440 from the town (which lies 590 from the active ship).
    second->transform()->SetPosition(active->transform()->position() + Vector3(0, 0, 150));
    town->transform()->SetPosition(second->transform()->position() + Vector3(0, 0, 440));
    window->Check();
    EXPECT_TRUE(anchor->activeSelf()) << "following, it still counts";
    second->manifest->aiType = eAI::stay;
    window->Check();
    EXPECT_FALSE(anchor->activeSelf()) << "left to stay more than 100 from the active ship";
    second->transform()->SetPosition(active->transform()->position() + Vector3(0, 0, 90));
    town->transform()->SetPosition(second->transform()->position() + Vector3(0, 0, 440));
    window->Check();
    EXPECT_TRUE(anchor->activeSelf()) << "a staying ship within 100 of the active ship counts";
}

TEST_F(Window_OpenWorldLocationsTest, APirateAnchorsOnlyInFreeAndOwnPorts) {
    Player::UncoverLocation(townArea);
    active->manifest->isPirate = true;
    struct Row {
        int party;
        bool shown;
    } rows[] = {{ToInt(eParty::british), false}, {smugglersParty, true}, {cannibalParty, true}, {playerParty, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.party);
        town->party = r.party;
        EXPECT_EQ(CheckAt(100), r.shown);
    }
    active->manifest->isPirate = false;
    town->party = ToInt(eParty::british);
    EXPECT_TRUE(CheckAt(100)) << "no pirate: any town";
}

TEST_F(Window_OpenWorldLocationsTest, ATreasureMapShowsTheDigButtonAndADoubleTapLandsOnce) {
    Player::UncoverLocation(townArea);
    Player::AddTreasureMap(townArea);
    EXPECT_FALSE(CheckAt(1000)) << "no anchor button where a treasure waits";
    EXPECT_FALSE(dig->activeSelf()) << "a town's reach is 450, also for the dig button";
    EXPECT_FALSE(CheckAt(300));
    EXPECT_TRUE(dig->activeSelf());

    window->DockOnTreasureIsland();
    EXPECT_TRUE(window->busy);
    // A second tap during the fade, even at another place, lands nowhere else.
    Window_OpenWorldLocations::location = AddLocation(townArea + 1, false);
    window->DockOnTreasureIsland();
    EXPECT_EQ(Player::currTreasureIslandArea, townArea);
    EXPECT_TRUE(LoadingLevel::levelToLoad.empty()) << "the scene waits for the fade";
    // The landing's scene load then replaces the sea (and this window with it).
    Seconds(1.2f);
    EXPECT_EQ(LoadingLevel::levelToLoad, LoadingLevel::levelTreasureIsland);
}

}  // namespace

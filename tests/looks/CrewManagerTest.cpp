// Crew on deck: as many figures of the shuffled list as the crew's condition allows, and
// the crew of other ships hidden at middling graphics quality unless the spyglass is up.
#include <gtest/gtest.h>

#include "looks/CrewManager.h"
#include "looks/Sailor.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "support/SmallShipCatalogue.h"
#include "ui/MUI_data.h"
#include "ui/eSlider.h"

namespace {

// The sloop of the small catalogue has a crew of 20.
constexpr int fullCrew = 20;

// Each test gets a ship of catalogue type 101 with twelve figures below it and a wheel object that
// carries the crew manager. A test changes the crew number, the graphics quality or the spyglass,
// runs frames so that the manager takes it up, then reads the active state of the figures or of
// the manager's root object.
class CrewManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        MUI_data::Init();
        ShipData::ResetForTests();
        MakeSmallShipCatalogue();
        GameObject* shipGo = GameObject::Create("Ship");
        ship = shipGo->AddComponent<Ship>();
        // Disabled so that the ship's own updates do not interfere; the manifest is filled by hand
        // instead.
        ship->SetEnabled(false);
        ship->manifest = std::make_shared<Manifest>();
        ship->manifest->typeID = 101;
        for (int i = 0; i < 12; ++i) {
            GameObject* f = GameObject::Create("Figure" + std::to_string(i));
            f->transform()->SetParent(shipGo->transform(), false);
            f->AddComponent<Sailor>();
        }
        GameObject* wheel = GameObject::Create("SteerWheel");
        wheel->transform()->SetParent(shipGo->transform(), false);
        // Added last, when the ship, its manifest and the figures are in place for the manager to
        // find.
        crew = wheel->AddComponent<CrewManager>();
    }
    void TearDown() override { TestResets::RunAll(); }
    static void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(dt);
    }
    // Which figures of the manager's list show, as a string of 0 and 1.
    std::string Shown() const {
        std::string s;
        // The && binds before the ?:, so an empty entry counts as hidden, just like an inactive
        // figure.
        for (const auto& f : crew->sailors) s += f && f->activeSelf() ? '1' : '0';
        return s;
    }
    void SetCrew(int n) {
        ship->manifest->SetCrew(n);
        Frames(60, 0.05f);  // past the next update, a second or so later
    }
    Ship* ship = nullptr;
    CrewManager* crew = nullptr;
};

TEST_F(CrewManagerTest, TheCrewsConditionShowsTheFirstFiguresOfTheShuffledList) {
    // The product is cut down, not rounded: 0.5 of 12 is 6, and 0.99 of 12 is 11.88, which gives
    // 11. The last figure therefore needs a full crew.
    EXPECT_EQ(CrewManager::ShownCount(0.5f, 12), 6);
    EXPECT_EQ(CrewManager::ShownCount(0.99f, 12), 11);
    // 10 of 20 is a condition of 0.5, so six of the twelve figures are due. It is set before the
    // first frame, so the manager starts with it.
    ship->manifest->SetCrew(fullCrew / 2);
    Frames(5);
    ASSERT_TRUE(crew->ready);
    ASSERT_EQ(crew->sailors.size(), 12u);
    // The string follows the list's order and not the figures' names, so the result is the same
    // for every shuffle.
    EXPECT_EQ(Shown(), "111111000000");
    // The figures have moved from the ship to the manager's root, which is why switching the root
    // alone can hide them all.
    for (const auto& f : crew->sailors) EXPECT_EQ(f->transform()->parent(), crew->root->transform());
    SetCrew(fullCrew);
    EXPECT_EQ(Shown(), "111111111111");
    SetCrew(0);
    EXPECT_EQ(Shown(), "000000000000");
}

TEST_F(CrewManagerTest, AtQuality079AnotherShipsCrewShowsOnlyThroughTheSpyglass) {
    ship->manifest->SetCrew(fullCrew);
    MUI_data::SetFloat(eSlider::graphicsQuality, 0.79f);
    // 3.5 s, enough for the manager to get ready and to take up the quality.
    Frames(70, 0.05f);
    ASSERT_TRUE(crew->ready);
    EXPECT_FALSE(crew->root->activeSelf());
    CameraMovement::spyglass = true;
    // With the change also marked here, a single frame is enough for the root to switch, while a
    // change of quality gets 3 s below.
    CameraMovement::spyglassChanged = 2;
    Frames(1);
    EXPECT_TRUE(crew->root->activeSelf());
    CameraMovement::spyglass = false;
    CameraMovement::spyglassChanged = 2;
    Frames(1);
    EXPECT_FALSE(crew->root->activeSelf());
    // 0.8 is already enough to show the crew without the spyglass, so the limit lies between 0.79
    // and this value.
    MUI_data::SetFloat(eSlider::graphicsQuality, 0.8f);
    Frames(60, 0.05f);
    EXPECT_TRUE(crew->root->activeSelf());
}

TEST_F(CrewManagerTest, AManagerOutsideAShipRemovesItself) {
    GameObject* loose = GameObject::Create("LooseWheel");
    loose->AddComponent<CrewManager>();
    Frames(2);
    EXPECT_EQ(loose->GetComponent<CrewManager>(), nullptr);
}

}  // namespace

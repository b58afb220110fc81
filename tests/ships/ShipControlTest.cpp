// Tests of the player's ship controls: the cursor walk, removal, the fleet list with the
// minimum-crew rule, the start routine's choice of ship, anchoring, and the exit to the
// main menu.
#include <gtest/gtest.h>

#include <vector>

#include "multiplayer/MultiplayerGame.h"
#include "ui/game/IngameUI.h"
#include "platform/core/SceneManager.h"
#include "frame/KeyboardShortcuts.h"
#include "platform/input/InputInjector.h"
#include "platform/input/KeyCode.h"
#include "platform/render/TextMesh.h"
#include "screens/Message.h"
#include "support/FleetFixture.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_data.h"
#include "ui/eSlider.h"
#include "world/Fleet.h"

namespace {

class ShipControlTest : public FleetFixture {
protected:
    // Three ships A, B, C at sea in area 0.
    void SetUp() override {
        FleetFixture::SetUp();
        a = Record(0);
        b = Record(0);
        c = Record(0);
        Player::SpawnShips(Vector3(0, 0, 0), false, -1);
    }
    Ship* A() const { return a->ship.get(); }
    Ship* B() const { return b->ship.get(); }
    Ship* C() const { return c->ship.get(); }
    static std::vector<Ship*> List(const ShipControl* sc) {
        std::vector<Ship*> out;
        if (sc->ships)
            for (const auto& r : *sc->ships) out.push_back(r.get());
        return out;
    }
    static void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(1.0f / 60);
    }
    void BelowMinCrew(const std::shared_ptr<Manifest>& m) const { m->crew = ShipData::GetMinCrew(m->typeID) - 1; }

    std::shared_ptr<Manifest> a, b, c;
};

TEST_F(ShipControlTest, TheCursorWrapsAtBothEnds) {
    ShipControl* sc = Controls({A(), B(), C()});
    sc->SelectShipLocal(C());
    sc->ChangeShip(+1);
    EXPECT_EQ(sc->ship.get(), A());
    EXPECT_EQ(sc->index, 0);
    sc->ChangeShip(-1);
    EXPECT_EQ(sc->ship.get(), C());
    sc->ChangeShip(0);  // a step of 0 goes back
    EXPECT_EQ(sc->ship.get(), B());
    EXPECT_EQ(ShipControl::lastSelectedShipUID, b->uid);
}

TEST_F(ShipControlTest, SelectingAShipOutsideTheListChangesNothing) {
    ShipControl* sc = Controls({A(), B()});
    sc->SelectShipLocal(A());
    ShipControl::SelectShip(C());
    EXPECT_EQ(sc->ship.get(), A());
    ShipControl::SelectShip(nullptr);
    EXPECT_EQ(sc->ship.get(), A());
}

TEST_F(ShipControlTest, RemovingTheActiveShipMovesOnAndTheLastShipFillsTheGap) {
    ShipControl* sc = Controls({A(), B(), C()});
    sc->SelectShipLocal(B());
    ShipControl::RemoveShip(B());
    EXPECT_EQ(sc->ship.get(), C());
    EXPECT_EQ(List(sc), (std::vector<Ship*>{A(), C()}));

    ShipControl* sc2 = Controls({A(), B(), C()});
    sc2->SelectShipLocal(B());
    sc2->RemoveShipLocal(A());
    EXPECT_EQ(List(sc2), (std::vector<Ship*>{C(), B()}));
    EXPECT_EQ(sc2->index, 1);
    EXPECT_EQ(sc2->ship.get(), B());

    // A fleet of one loses its active ship.
    ShipControl* sc3 = Controls({A()});
    sc3->SelectShipLocal(A());
    sc3->RemoveShipLocal(A());
    EXPECT_FALSE(sc3->ship);
    EXPECT_TRUE(List(sc3).empty());
}

TEST_F(ShipControlTest, AShipLeavingTheRegistryLeavesTheControls) {
    ShipControl* sc = Controls({A(), B()});
    sc->SelectShipLocal(A());
    Object::DestroyImmediate(A()->gameObject());
    EXPECT_EQ(List(sc), (std::vector<Ship*>{B()}));
    EXPECT_EQ(sc->ship.get(), B());
}

TEST_F(ShipControlTest, AtSeaShipsBelowTheirMinimumCrewAreSkippedUnlessAllAre) {
    BelowMinCrew(a);
    EXPECT_EQ(ShipControl::GetSpawnedShips(), (std::vector<Ship*>{B(), C()}));
    BelowMinCrew(b);
    BelowMinCrew(c);
    EXPECT_EQ(ShipControl::GetSpawnedShips(), (std::vector<Ship*>{A(), B(), C()}));
    PlayerWrite(Player::anchored) = true;
    b->crew = 50;
    EXPECT_EQ(ShipControl::GetSpawnedShips(), (std::vector<Ship*>{A(), B(), C()}));
}

TEST_F(ShipControlTest, ReReadingKeepsTheActiveShipOrActivatesTheFirst) {
    ShipControl* sc = Controls({A(), B(), C()});
    sc->SelectShipLocal(C());
    BelowMinCrew(a);
    sc->UpdateShips();
    EXPECT_EQ(List(sc), (std::vector<Ship*>{B(), C()}));
    EXPECT_EQ(sc->ship.get(), C());
    EXPECT_EQ(sc->index, 2);  // kept, even past the new list's end

    BelowMinCrew(b);
    BelowMinCrew(c);
    a->crew = 50;
    sc->UpdateShips();
    EXPECT_EQ(sc->ship.get(), A());
    EXPECT_EQ(sc->index, 0);

    PlayerWrite(Player::manifest) = Player::ManifestList{};
    sc->UpdateShips();
    EXPECT_FALSE(sc->ship);
    EXPECT_EQ(ShipControl::lastSelectedShipUID, 0);
}

TEST_F(ShipControlTest, WeighingAnchorWithTooFewHandsMovesToTheNextShip) {
    ShipControl* sc = Controls({A(), B(), C()});
    sc->SelectShipLocal(A());
    BelowMinCrew(a);
    sc->OnAnchored(false);
    EXPECT_EQ(List(sc), (std::vector<Ship*>{B(), C()}));
    EXPECT_EQ(sc->ship.get(), C());  // the cursor stood at 0; the fresh list's A is gone

    // Anchoring re-reads the whole list and keeps the active ship.
    PlayerWrite(Player::anchored) = true;
    sc->OnAnchored(true);
    EXPECT_EQ(List(sc), (std::vector<Ship*>{A(), B(), C()}));
    EXPECT_EQ(sc->ship.get(), C());
}

TEST_F(ShipControlTest, TheStartRoutineActivatesTheLastChosenShip) {
    ShipControl::lastSelectedShipUID = b->uid;
    ShipControl* sc = Controls({});
    sc->ships.reset();
    RunFrames(7);
    EXPECT_FALSE(sc->ready);
    RunFrames(2);
    EXPECT_TRUE(sc->ready);
    EXPECT_EQ(List(sc), (std::vector<Ship*>{A(), B(), C()}));
    EXPECT_EQ(sc->ship.get(), B());
    EXPECT_TRUE(ShipControl::HasShips());
}

// In town the start routine stops the fleet and leaves the HUD's message line empty (the
// mode display's own message included).
TEST_F(ShipControlTest, InTownTheStartRoutineStopsTheFleet) {
    GameObject* line = GameObject::Create("Message");
    line->SetActive(false);
    auto* message = line->AddComponent<::Message>();
    message->bkg = GameObject::Create("Bkg");
    line->SetActive(true);
    PlayerWrite(Player::anchored) = true;
    for (Ship* s : {A(), B(), C()}) s->sailState = eSailState::full;
    Controls({});
    RunFrames(12);
    for (Ship* s : {A(), B(), C()}) EXPECT_EQ(s->sailState, eSailState::none);
    EXPECT_FALSE(message->bkg->activeSelf()) << "no message at the start in town";
    ::Message::ResetForTests();
}

TEST_F(ShipControlTest, AMatchDoesNotChangeTheRememberedShip) {
    GameObject::Create("Match")->AddComponent<MultiplayerGame>();
    ShipControl::lastSelectedShipUID = a->uid;
    ShipControl* sc = Controls({A(), B()});
    sc->SelectShipLocal(B());
    EXPECT_EQ(sc->ship.get(), B());
    EXPECT_EQ(ShipControl::lastSelectedShipUID, a->uid);

    // Nor does a scene change.
    Object::DestroyImmediate(GameObject::Find("Match"));
    sc->OnLoadingNewLevel();
    sc->SelectShipLocal(A());
    sc->SelectShipLocal(B());
    EXPECT_EQ(ShipControl::lastSelectedShipUID, a->uid);
}

TEST_F(ShipControlTest, ModeChangesNeedAnActiveShip) {
    ShipControl* sc = Controls({A(), B()});
    sc->SetShipMode(1);  // no active ship yet
    EXPECT_EQ(A()->mode, static_cast<eShipMode>(0));
    sc->SelectShipLocal(A());
    sc->SetShipMode(2);
    EXPECT_EQ(A()->mode, static_cast<eShipMode>(2));
    EXPECT_EQ(B()->mode, static_cast<eShipMode>(0));
}

TEST_F(ShipControlTest, ExitSavesClearsTheWorldMapFleetsAndLoadsTheMainMenu) {
    PlayerWrite(Player::initialized) = true;
    Fleet::Register(Fleet::CreateMarker(false));
    ASSERT_EQ(Fleet::GetCount(), 1);
    ShipControl* sc = Controls({A(), B(), C()});
    sc->SelectShipLocal(A());
    ASSERT_FALSE(Player::HaveGameSave());
    sc->gameObject()->SendMessage("ExitGame");
    EXPECT_TRUE(Player::HaveGameSave());
    EXPECT_FALSE(Player::initialized);
    EXPECT_EQ(Fleet::GetCount(), 1);  // one frame passes first
    RunFrames(3);
    EXPECT_EQ(Fleet::GetCount(), 0);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "mainmenu");
}

// Once the fleet is active, the controls refresh the battery labels on their own, the
// first time 1.25 s after the start routine found the fleet.
TEST_F(ShipControlTest, TheBatteryLabelsAreRefreshedByTheControlsRoutine) {
    ShipControl* sc = Controls({});
    sc->ships.reset();
    auto* label = GameObject::Create("battery0")->AddComponent<TextMesh>();
    sc->batteryInfo.emplace_back(label);
    RunFrames(10);
    ASSERT_TRUE(sc->ready);
    ASSERT_NE(A()->GetActiveBattery(0), nullptr);
    label->SetText("stale");
    RunFrames(60);
    EXPECT_EQ(label->text(), "stale");
    RunFrames(30);
    EXPECT_NE(label->text(), "stale");
}

// The static accessors answer for the scene's controls; the delete-save button deletes the
// local save.
TEST_F(ShipControlTest, TheFleetWideOperationsAndTheDeleteSaveButton) {
    EXPECT_EQ(ShipControl::Instance(), nullptr);
    ShipControl::SetPirateStatusInAllShips(true);  // nothing without controls
    EXPECT_FALSE(a->isPirate);
    ShipControl* sc = Controls({A(), C()});
    EXPECT_EQ(ShipControl::Instance(), sc);
    sc->batteryDir = 2;
    EXPECT_EQ(ShipControl::GetBatteryDir(), 2);
    ShipControl::SetPirateStatusInAllShips(true);
    EXPECT_TRUE(a->isPirate);
    EXPECT_FALSE(b->isPirate) << "not in the fleet list";
    EXPECT_TRUE(c->isPirate);
    ShipControl::SetPirateStatusInAllShips(false);
    EXPECT_FALSE(a->isPirate);

    PlayerWrite(Player::initialized) = true;
    Player::Save();
    ASSERT_TRUE(Player::HaveGameSave());
    sc->gameObject()->SendMessage("ClearSavegame");
    EXPECT_FALSE(Player::HaveGameSave());
    EXPECT_FALSE(Player::initialized);
}

}  // namespace

namespace {

// The held sail and rudder keys of the active ship: one frame of W lifts the slider from
// 0 to 0.11 (past the 0.1 at which the ship sets full sail), 0.2 s of S brings it back to
// 0 and the sails are furled as soon as it is below 0.1; A and D work the rudder.
TEST_F(ShipControlTest, SailAndRudderKeysWorkTheActiveShip) {
    KeyboardShortcuts::ResetForTests();
    KeyboardShortcuts::Init();
    // The sail keys act while the sea HUD is shown.
    GameObject::Create("HUD")->AddComponent<IngameUI>();
    ShipControl* sc = Controls({});
    RunFrames(12);
    ASSERT_TRUE(sc->ready);
    Ship* s = sc->ship.get();
    ASSERT_NE(s, nullptr);
    MUI_data::SetFloat(eSlider::shipSpeed, 0);
    s->Stop();

    InputInjector::KeyDown(KeyCode::W);
    RunFrames(1);
    InputInjector::KeyUp(KeyCode::W);
    RunFrames(1);
    EXPECT_NEAR(MUI_data::GetFloat(eSlider::shipSpeed), 0.11f, 1e-5f);
    EXPECT_EQ(s->sailState, eSailState::full);

    InputInjector::KeyDown(KeyCode::S);
    RunFrames(12);  // 0.2 s at 1 slider unit per second
    InputInjector::KeyUp(KeyCode::S);
    RunFrames(1);
    EXPECT_FLOAT_EQ(MUI_data::GetFloat(eSlider::shipSpeed), 0);
    EXPECT_EQ(s->sailState, eSailState::none);

    s->stern = 0;
    InputInjector::KeyDown(KeyCode::D);
    RunFrames(30);
    EXPECT_GT(s->stern, 5) << "the rudder goes to starboard";
    InputInjector::KeyUp(KeyCode::D);
    InputInjector::KeyDown(KeyCode::A);
    RunFrames(60);
    EXPECT_LT(s->stern, -5) << "and to port";
    InputInjector::KeyUp(KeyCode::A);

    // Anchored in town the keys do nothing.
    PlayerWrite(Player::anchored) = true;
    InputInjector::KeyDown(KeyCode::W);
    RunFrames(5);
    InputInjector::KeyUp(KeyCode::W);
    EXPECT_FLOAT_EQ(MUI_data::GetFloat(eSlider::shipSpeed), 0);
    KeyboardShortcuts::ResetForTests();
}

}  // namespace

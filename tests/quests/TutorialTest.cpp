// Tests of the tutorial: its field in the player's save record, solving under the area
// binding, the hint registry, and the periodic checks of the ship steps.
#include <gtest/gtest.h>

#include <string>

#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/render/TextMesh.h"
#include "quests/Tutorial.h"
#include "quests/TutorialHint.h"
#include "screens/Message.h"
#include "ships/Ship.h"
#include "state/Upgrade.h"
#include "state/eCargo.h"
#include "state/eUpgrade.h"
#include "support/FleetFixture.h"
#include "support/LogCapture.h"
#include "support/PlayerWrite.h"

namespace {

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override { Tutorial::ResetForTests(); }
    void TearDown() override { Tutorial::ResetForTests(); }
};

TEST_F(TutorialTest, RecordIsStepAreaAndTimeJoinedByCommas) {
    EXPECT_EQ(Tutorial::GetSaveString(), "0,-1,0");
    Tutorial::tutorialStep = eTutorialStep::shootMortar;
    EXPECT_EQ(Tutorial::GetSaveString(), "23,-1,0");
    Tutorial::stepExclusiveOnArea = 235;
    Tutorial::autoTurnOffTime = 30.5f;
    const std::string s = Tutorial::GetSaveString();
    EXPECT_EQ(s, "23,235,30.5");
    Tutorial::ResetForTests();
    Tutorial::LoadFromString(s);
    EXPECT_EQ(Tutorial::GetSaveString(), s);
}

TEST_F(TutorialTest, MissingFieldsKeepTheCurrentValues) {
    const struct {
        const char* text;
        int step, area;
        float time;
    } cases[] = {
        {"5", 5, 9, 7.0f},
        {"5,12", 5, 12, 7.0f},
        {"5,12,0.25", 5, 12, 0.25f},
        {"5,12,1e1", 5, 12, 10.0f},
        {"5,12,x", 5, 12, 0.0f},     // a time that does not parse is 0
        {"x,12", 3, 12, 7.0f},       // a step that is not a number keeps the current one
    };
    LogCapture log;
    for (const auto& c : cases) {
        Tutorial::tutorialStep = eTutorialStep::openMap;
        Tutorial::stepExclusiveOnArea = 9;
        Tutorial::autoTurnOffTime = 7.0f;
        Tutorial::LoadFromString(c.text);
        EXPECT_EQ(static_cast<int>(Tutorial::tutorialStep), c.step) << c.text;
        EXPECT_EQ(Tutorial::stepExclusiveOnArea, c.area) << c.text;
        EXPECT_FLOAT_EQ(Tutorial::autoTurnOffTime, c.time) << c.text;
    }
    EXPECT_EQ(log.warnings.size(), 1u);
}

// A hint that counts its redraws and shows while its step shows.
struct CountingHint : TutorialHint {
    eTutorialStep step = eTutorialStep::none;
    int updates = 0;
    void UpdateVisible() override {
        ++updates;
        setVisible = Tutorial::IsShowStep(step);
    }
};

TEST_F(TutorialTest, SolvingHonoursTheStepAndTheAreaBinding) {
    PlayerWrite(Player::area) = 11;
    Tutorial::SetStep(eTutorialStep::openShop, 12, 0);
    EXPECT_FALSE(Tutorial::IsShowStep(eTutorialStep::openShop));
    Tutorial::Solve(eTutorialStep::openShop);  // outside the bound area
    EXPECT_EQ(Tutorial::GetStep(), eTutorialStep::openShop);
    PlayerWrite(Player::area) = 12;
    EXPECT_TRUE(Tutorial::IsShowStep(eTutorialStep::openShop));
    Tutorial::Solve(eTutorialStep::openMap);  // another step
    EXPECT_EQ(Tutorial::GetStep(), eTutorialStep::openShop);
    Tutorial::Solve(eTutorialStep::openShop);
    EXPECT_EQ(Tutorial::GetStep(), eTutorialStep::none);

    PlayerWrite(Player::area) = 11;
    Tutorial::SetStep(eTutorialStep::openMap, 12, 0);
    Tutorial::Solve();  // always clears
    EXPECT_EQ(Tutorial::GetStep(), eTutorialStep::none);
    EXPECT_EQ(Tutorial::stepExclusiveOnArea, -1);

    // The mortar step shows only once the check found the ship able to fire.
    Tutorial::SetStep(eTutorialStep::shootMortar);
    EXPECT_FALSE(Tutorial::IsShowStep(eTutorialStep::shootMortar));
    Tutorial::shootMortarEnabled = 1;
    EXPECT_TRUE(Tutorial::IsShowStep(eTutorialStep::shootMortar));
    PlayerWrite(Player::area) = 0;
}

TEST_F(TutorialTest, HintsRedrawOnEveryChangeWhileRegistered) {
    GameObject* go = GameObject::Create("Hints");
    auto* a = go->AddComponent<CountingHint>();
    auto* b = go->AddComponent<CountingHint>();
    a->step = eTutorialStep::openMap;
    Tutorial::AddEventHandler(a);
    Tutorial::AddEventHandler(a);  // duplicates are allowed ...
    Tutorial::AddEventHandler(b);
    Tutorial::SetStep(eTutorialStep::openMap);
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(b->updates, 1);
    EXPECT_TRUE(Tutorial::IsAnyTutorialDisplayedNow(b));
    EXPECT_FALSE(Tutorial::IsAnyTutorialDisplayedNow(a));
    Tutorial::RemoveEventHandler(a);  // ... and all go at once
    Tutorial::Solve();
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(b->updates, 2);
    // A step bound to an area redraws the hints at the check that sees the area change.
    Tutorial::SetStep(eTutorialStep::openMap, 12, 0);
    const int before = b->updates;
    Tutorial::ExecuteStep();  // the first check notes the area
    PlayerWrite(Player::area) = 12;
    Tutorial::ExecuteStep();
    Tutorial::ExecuteStep();  // no change: no redraw
    EXPECT_EQ(b->updates, before + 2);
    EXPECT_TRUE(b->IsSetVisible() == false && Tutorial::IsShowStep(eTutorialStep::openMap));
    PlayerWrite(Player::area) = 0;
    // A destroyed hint is skipped.
    Object::DestroyImmediate(go);
    Tutorial::SetStep(eTutorialStep::openMenu);
    EXPECT_FALSE(Tutorial::IsAnyTutorialDisplayedNow(nullptr));
    EXPECT_EQ(Tutorial::handlers.size(), 1u);
}

// The periodic checks with the player's active ship at sea.
class TutorialChecksTest : public FleetFixture {
protected:
    void SetUp() override {
        FleetFixture::SetUp();
        PlayerWrite(Player::area) = 5;
        record = Record(5);
        ship = record->SpawnShip(0, 0, 0, 90);
        controls = Controls({ship});
        controls->ship = ship;
        GameObject* go = GameObject::Create("Message");
        GameObject* text = GameObject::Create("Text");
        text->transform()->SetParent(go->transform());
        message = go->AddComponent<Message>();
        message->text = text->AddComponent<TextMesh>();
    }
    // The floating message shows `key`'s text, or is hidden when key is empty.
    void ExpectMessage(const std::string& key) {
        const bool shown = message->text->gameObject()->activeSelf();
        EXPECT_EQ(shown, !key.empty());
        if (shown) {
            EXPECT_EQ(message->text->text(), Trl::Get(key));
        }
    }
    std::shared_ptr<Manifest> record;
    Ship* ship = nullptr;
    ShipControl* controls = nullptr;
    Message* message = nullptr;
};

TEST_F(TutorialChecksTest, RaiseSailsIsSolvedAboveTwoUnitsPerSecond) {
    const struct {
        float speed;
        int boundArea;
        bool solved;
    } cases[] = {{2.0f, -1, false}, {2.01f, -1, true}, {3.0f, 6, false}, {3.0f, 5, true}};
    for (const auto& c : cases) {
        Tutorial::SetStep(eTutorialStep::raiseSails, c.boundArea, 0);
        ship->currentSpeed = c.speed;
        Tutorial::ExecuteStep();
        EXPECT_EQ(Tutorial::GetStep() == eTutorialStep::none, c.solved) << c.speed << " " << c.boundArea;
    }
}

TEST_F(TutorialChecksTest, SteerShipIsSolvedOnceTheHeadingLeavesItsStartRange) {
    const struct {
        float heading;
        bool solved;
    } cases[] = {{90.0f, false}, {71.0f, false}, {119.0f, false}, {70.0f, true}, {120.0f, true}, {200.0f, true}};
    for (const auto& c : cases) {
        Tutorial::SetStep(eTutorialStep::steerShip);
        ship->transform()->SetRotation(Quaternion::Euler(0, c.heading, 0));
        Tutorial::ExecuteStep();
        EXPECT_EQ(Tutorial::GetStep() == eTutorialStep::none, c.solved) << c.heading;
        if (!c.solved) {
            EXPECT_NE(message->text->text(), "");
        } else {
            ExpectMessage("");
        }
    }
}

TEST_F(TutorialChecksTest, MortarStepTellsWhatTheFleetLacks) {
    Tutorial::SetStep(eTutorialStep::shootMortar);
    Tutorial::ExecuteStep();
    ExpectMessage("tTut_noMortarOnShip_upgrade");
    EXPECT_EQ(Tutorial::shootMortarEnabled, 0);

    // A ship launched with the mortar fitted builds one (its mortar starts in the next frame).
    auto other = Record(5);
    other->upgrade->Add(ToInt(eUpgrade::mortar1));
    controls->AddShipLocal(other->SpawnShip(40, 0, 40, 0));
    Engine::Get().RunFrame(0.02f);
    ASSERT_NE(other->ship->GetMortar(), nullptr);
    Tutorial::ExecuteStep();
    ExpectMessage("tTut_noMortarOnShip_selectOther");

    // Fitting the mortar to a ship at sea builds none: the ship still has no mortar.
    record->upgrade->Add(ToInt(eUpgrade::mortar1));
    Tutorial::ExecuteStep();
    ExpectMessage("tTut_noMortarOnShip_selectOther");

    // The player takes the ship with the mortar.
    controls->ship = other->ship.get();
    Tutorial::ExecuteStep();
    ExpectMessage("tTut_noBombs");
    EXPECT_FALSE(Tutorial::IsShowStep(eTutorialStep::shootMortar));

    other->hold->Add(ToInt(eCargo::explball), 5);
    Tutorial::ExecuteStep();
    ExpectMessage("");
    EXPECT_EQ(Tutorial::shootMortarEnabled, 1);
    EXPECT_TRUE(Tutorial::IsShowStep(eTutorialStep::shootMortar));

    // Outside the bound area the step is not evaluated.
    Tutorial::SetStep(eTutorialStep::shootMortar, 6, 0);
    Tutorial::ExecuteStep();
    EXPECT_EQ(Tutorial::shootMortarEnabled, -1);
    Tutorial::SetStep(eTutorialStep::openMap);
    Tutorial::shootMortarEnabled = 1;
    Tutorial::ExecuteStep();
    EXPECT_EQ(Tutorial::shootMortarEnabled, -1);
}

TEST_F(TutorialChecksTest, TurnOffCountsRealTimeAndChecksPauseWithGameTime) {
    GameObject::Create("Tutorial")->AddComponent<Tutorial>();
    Tutorial::SetStep(eTutorialStep::openMap, -1, 3.0f);
    // Game time stands still: no check runs although real time passes.
    Time::SetTimeScale(0);
    for (int i = 0; i < 6 * 20; ++i) Engine::Get().RunFrame(0.05f);
    EXPECT_EQ(Tutorial::GetStep(), eTutorialStep::openMap);
    // Time runs again: the first check (two seconds, then every second) ends the step.
    Time::SetTimeScale(1);
    for (int i = 0; i < 2 * 20 + 2; ++i) Engine::Get().RunFrame(0.05f);
    EXPECT_EQ(Tutorial::GetStep(), eTutorialStep::openMap);
    for (int i = 0; i < 20; ++i) Engine::Get().RunFrame(0.05f);
    EXPECT_EQ(Tutorial::GetStep(), eTutorialStep::none);

    // Without a turn-off time the step stays.
    Tutorial::SetStep(eTutorialStep::openMap);
    for (int i = 0; i < 10 * 20; ++i) Engine::Get().RunFrame(0.05f);
    EXPECT_EQ(Tutorial::GetStep(), eTutorialStep::openMap);
}

}  // namespace

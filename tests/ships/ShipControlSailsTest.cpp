// Tests of the player's sails and the sea helpers of the HUD: the manual sail table, the
// switch between the slider and the manual sail buttons, the dead angle meter's tint and
// the wind arrow kept outside a long hull, and the widgets' visibility conditions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "looks/Weather.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Material.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "support/BroadsideFixture.h"
#include "ui/GameConditionResult.h"
#include "ui/MUI_SliderVertical.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "ui/eSlider.h"

namespace {

using S = eSailState;

// Each test builds a player's ship, puts it under a ShipControl fitted with just the sail widgets,
// then calls the control's methods directly and reads the result from the ship's sail state, the
// widgets' visibility and the stored slider value. The interface settings and the weather are
// static state that outlives a test, so the fixture sets them before each one and puts back the
// manual sail setting and the weather afterwards. Tests that need a ship already in hand go
// through Active(); the one on conditions builds bare controls, because it first asks with no
// active ship.
class ShipControlSailsTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        Weather::ResetForTests();
        MUI_data::Set(eCheck::sailsManualControl, false);
        // The dead angle test ends with the helpers switched off, so they are switched on again
        // here whatever ran before.
        MUI_data::Set(eCheck::showHelpers, true);
    }
    void TearDown() override {
        MUI_data::Set(eCheck::sailsManualControl, false);
        Weather::ResetForTests();
        BroadsideFixture::TearDown();
    }
    // The player's ship, active under controls that have the sails' HUD.
    ShipControl* Active(Ship* s) {
        ShipControl* c = Controls({s});
        auto* slider = GameObject::Create("Slider")->AddComponent<MUI_SliderVertical>();
        slider->val = eSlider::shipSpeed;
        c->shipSpeedSlider = slider;
        c->shipSpeedSliderButton = GameObject::Create("Knob")->transform();
        c->sailManualGroup = GameObject::Create("SailManual");
        c->sailManualGroup->SetActive(false);
        // The loop goes through pointers to the members, so each of the four buttons gets an
        // object of its own and can be shown or hidden separately.
        for (Ref<GameObject>* b : {&c->sailManualOnButton, &c->sailManualOffButton, &c->sailManualOnBackButton,
                                   &c->sailManualOffBackButton})
            *b = GameObject::Create("SailButton");
        c->captainsSkillsButton = GameObject::Create("Skills");
        // Hidden from the start, because a visible skills button keeps OnSwitchManualSpeed from
        // opening the slider.
        c->captainsSkillsButton->SetActive(false);
        // The ship is taken only after the widgets exist, since taking a ship also redraws them.
        c->SelectShipLocal(s);
        // Set by hand so that a test need not run the frames the start routine takes to get there.
        c->ready = true;
        return c;
    }
};

TEST_F(ShipControlSailsTest, TheManualSailTable) {
    struct Case {
        bool back, raise;
        S before, after;
    };
    // All 16 combinations of sail group, direction and starting state. Front and back sails move
    // independently: "none" has neither set, "full" has both. Lowering the back sails from full
    // therefore leaves front, while lowering them from front changes nothing, as they are already
    // down.
    const Case cases[] = {
        {false, true, S::none, S::front},  {false, true, S::back, S::full},   {false, true, S::front, S::front},
        {false, true, S::full, S::full},   {false, false, S::full, S::back},  {false, false, S::front, S::none},
        {false, false, S::none, S::none},  {false, false, S::back, S::back},  {true, true, S::none, S::back},
        {true, true, S::front, S::full},   {true, true, S::back, S::back},    {true, true, S::full, S::full},
        {true, false, S::full, S::front},  {true, false, S::back, S::none},   {true, false, S::none, S::none},
        {true, false, S::front, S::front},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "back " << c.back << " raise " << c.raise << " from " << int(c.before));
        EXPECT_EQ(ShipControl::NextSailState(c.before, c.back, c.raise), c.after);
    }

    Ship* s = SetOut(playerParty);
    ShipControl* c = Active(s);
    // Starts the walk below from no sails: none, front, full, front, and then front again because
    // the front sails are already up.
    s->Stop();
    c->SetSail(1);
    EXPECT_EQ(s->sailState, S::none) << "refused under automatic sails";
    MUI_data::Set(eCheck::sailsManualControl, true);
    c->SetSail(1);
    EXPECT_EQ(s->sailState, S::front);
    c->SetSailBack(1);
    EXPECT_EQ(s->sailState, S::full);
    c->SetSailBack(-1);
    EXPECT_EQ(s->sailState, S::front);
    c->SetSail(1);
    EXPECT_EQ(s->sailState, S::front);
}

TEST_F(ShipControlSailsTest, ManualSailsSwapTheSliderForButtonsAndHideItAfterThreeSeconds) {
    Ship* s = SetOut(playerParty);
    ShipControl* c = Active(s);
    GameObject* slider = c->shipSpeedSlider->gameObject();
    // A first scale other than 1 shows that the knob shrinks relative to it: 0.7 × 2 = 1.4.
    c->shipSpeedSliderButtonScaleOrg = Vector3{2, 2, 2};
    MUI_data::Set(eCheck::sailsManualControl, true);
    s->Stop();
    c->UpdateSailManual();
    EXPECT_TRUE(c->sailManualGroup->activeSelf());
    EXPECT_FALSE(slider->activeSelf());
    // Manual sails hold the speed slider at 1; going back to automatic sails below returns it to
    // 0.
    EXPECT_FLOAT_EQ(MUI_data::GetFloat(eSlider::shipSpeed), 1);
    EXPECT_NEAR(c->shipSpeedSliderButton->localScale().x, 1.4f, 1e-5f) << "0.7 of the knob's first scale";
    EXPECT_TRUE(c->sailManualOnButton->activeSelf());
    EXPECT_FALSE(c->sailManualOffButton->activeSelf());
    c->SetSail(1);
    c->UpdateSailManual();
    EXPECT_FALSE(c->sailManualOnButton->activeSelf()) << "front sails up: the button lowers them";
    EXPECT_TRUE(c->sailManualOffButton->activeSelf());
    EXPECT_FALSE(c->sailManualOffBackButton->activeSelf());

    c->OnSwitchManualSpeed();
    EXPECT_TRUE(slider->activeSelf());
    // The two waits fall on either side of the limit: 2.9 s leaves the slider shown, 3.1 s in all
    // is past 3 s.
    Seconds(2.9f);
    c->UpdateSailManual();
    EXPECT_TRUE(slider->activeSelf());
    Seconds(0.2f);
    c->UpdateSailManual();
    EXPECT_FALSE(slider->activeSelf()) << "hidden again about 3 s after it was shown";

    c->captainsSkillsButton->SetActive(true);
    c->OnSwitchManualSpeed();
    EXPECT_FALSE(slider->activeSelf()) << "never while the captains' skills show";
    c->captainsSkillsButton->SetActive(false);

    MUI_data::Set(eCheck::sailsManualControl, false);
    c->UpdateSailManual();
    EXPECT_FALSE(c->sailManualGroup->activeSelf());
    EXPECT_TRUE(slider->activeSelf());
    EXPECT_FLOAT_EQ(MUI_data::GetFloat(eSlider::shipSpeed), 0);
    EXPECT_EQ(s->sailState, S::none) << "back to automatic sails the ship stops";
}

TEST_F(ShipControlSailsTest, TheDeadAngleMeterReddensNearTheWindAndTheArrowStaysOutsideALongHull) {
    // The threshold 0.766 is the cosine of 40 degrees. At 10 degrees the cosine is 0.9848, which
    // is 0.2188 above it, and the expected tint is 0.3 more than that excess. At 80 degrees the
    // cosine is about 0.17, below the threshold, so there is no tint.
    EXPECT_NEAR(ShipControl::DeadAngleTint(std::cos(10 * 3.14159265f / 180), 0.766f), 0.5188f, 1e-3f);
    EXPECT_EQ(ShipControl::DeadAngleTint(std::cos(80 * 3.14159265f / 180), 0.766f), 0);
    // Angle 0 gives the first half-axis and 90 degrees the second.
    EXPECT_NEAR(ShipControl::ElipseR(70, 35, 0), 70, 1e-3f);
    EXPECT_NEAR(ShipControl::ElipseR(70, 35, 90), 35, 1e-3f);

    Ship* s = SetOut(playerParty);
    ShipControl* c = Active(s);
    for (int i = 0; i < 3; ++i) c->deadAngleMeter.emplace_back(GameObject::Create("Meter")->transform());
    auto material = std::make_shared<Material>("Unlit/Color");
    c->deadAngleMaterial.push_back(material);
    // The cosine and the angle on the next line describe the same 40 degrees and have to be
    // changed together.
    s->deadAngleCos = 0.766f;
    s->deadAngle = 40;
    struct Case {
        const char* name;
        float offWind;  // degrees between the bow and the wind's eye
        float alpha;
    };
    const Case cases[] = {{"10 degrees off the wind", 10, 0.5188f}, {"80 degrees off", 80, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The ship heads along +z; the wind blows from a point offWind degrees to starboard.
        const float r = k.offWind * 3.14159265f / 180;
        // The vector points where the wind blows to, hence the minus signs. The angle on the next
        // line is the bearing of that same vector, 190 degrees for a wind 10 degrees off the bow,
        // so the two must agree.
        Weather::windDir = Vector3{-std::sin(r), 0, -std::cos(r)};
        Weather::windAngle = 180 + k.offWind;
        s->transform()->SetRotation(Quaternion::Euler(0, 0, 0));
        c->Update();
        EXPECT_NEAR(material->GetColor("_TintColor").a, k.alpha, 1e-3f);
        // Outside the dead angle the meter only turns transparent; its object stays active.
        EXPECT_TRUE(c->deadAngleMeter[0]->gameObject()->activeSelf());
    }
    // A ship 70 long: the arrow straight ahead sits 35 units out; abeam it stays at the ship.
    s->sizeV.z = 70;
    // Only the angle changes from here on, as the arrow's place follows it: 180 is a wind from
    // dead ahead, 270 one from abeam.
    Weather::windAngle = 180;
    c->Update();
    EXPECT_NEAR(Vector3::Distance(c->deadAngleMeter[2]->position(), s->transform()->position()), 35, 0.01f);
    Weather::windAngle = 270;
    c->Update();
    EXPECT_NEAR(Vector3::Distance(c->deadAngleMeter[2]->position(), s->transform()->position()), 0, 0.01f);

    MUI_data::Set(eCheck::showHelpers, false);
    c->Update();
    EXPECT_FALSE(c->deadAngleMeter[0]->gameObject()->activeSelf());
    EXPECT_FALSE(c->deadAngleMeter[2]->gameObject()->activeSelf());
}

TEST_F(ShipControlSailsTest, ConditionsHoldWithoutAnActiveShipAndFollowIt) {
    Ship* s = SetOut(playerParty);
    ShipControl* c = Controls({s});
    // Every question gets a fresh result object, so an earlier answer cannot carry over.
    auto ask = [c](void (ShipControl::*condition)(GameConditionResult&)) {
        GameConditionResult r;
        (c->*condition)(r);
        return r.result;
    };
    // With no active ship even conditions that exclude each other for a real ship, such as having
    // sails and being the Nautilus, both hold.
    EXPECT_TRUE(ask(&ShipControl::GameCondition_ActiveShipHaveSails));
    EXPECT_TRUE(ask(&ShipControl::GameCondition_ActiveShipIsNautilus));
    EXPECT_TRUE(ask(&ShipControl::GameCondition_IsTopViewDisabled));
    EXPECT_FALSE(ask(&ShipControl::GameCondition_IsTopViewOff));
    c->SelectShipLocal(s);
    EXPECT_TRUE(ask(&ShipControl::GameCondition_ActiveShipHaveSails));
    EXPECT_FALSE(ask(&ShipControl::GameCondition_ActiveShipDoesNotHaveSails));
    EXPECT_FALSE(ask(&ShipControl::GameCondition_ActiveShipIsNautilus));
    EXPECT_TRUE(ask(&ShipControl::GameCondition_ActiveShipIsNotNautilus));
    EXPECT_FALSE(ask(&ShipControl::GameCondition_ActiveShipHaveSpeedAccelerate));
    // Changed without taking the ship again: the condition reads the manifest each time it is
    // asked.
    s->manifest->haveSails = false;
    EXPECT_TRUE(ask(&ShipControl::GameCondition_ActiveShipDoesNotHaveSails));
    // The condition is asked by name, as the HUD's widgets ask it.
    GameConditionResult r;
    // The method is found by its string name, so a rename has to reach this text too; the compiler
    // will not notice a mismatch.
    c->gameObject()->SendMessage("GameCondition_ActiveShipDoesNotHaveSails", r, SendMessageOptions::RequireReceiver);
    EXPECT_TRUE(r.result);
}

// Taking a ship redraws the sail slider's knob for its sails, restarts the hiding time of a
// slider shown under manual sails, and shows the battery dial of its kind (the submarine's
// own); the slider's reset for a stopped ship redraws the knob too.
TEST_F(ShipControlSailsTest, TakingAShipRedrawsTheKnobAndShowsTheDialOfItsKind) {
    Ship* sailing = SetOut(playerParty);
    Ship* submarine = SetOut(playerParty, 100, 0);
    ShipControl* c = Active(sailing);
    c->AddShipLocal(submarine);
    // Has to be set before the ship is taken, because that is when the dial is chosen.
    submarine->manifest->nautilus = true;
    Transform* knob = GameObject::Create("SliderKnob")->transform();
    c->shipSpeedSlider->square = knob;
    knob->SetParent(c->shipSpeedSlider->transform(), false);
    c->batteryPivot = GameObject::Create("Dial")->transform();
    c->batteryPivot2 = GameObject::Create("Dial2")->transform();
    sailing->FullSail();
    submarine->Stop();

    c->SelectShipLocal(submarine);
    // The knob's height for a stopped ship serves as the reference for the later checks, so no
    // layout number is written down.
    const float stopped = knob->localPosition().y;
    EXPECT_FALSE(c->batteryPivot->gameObject()->activeSelf());
    EXPECT_TRUE(c->batteryPivot2->gameObject()->activeSelf());
    c->SelectShipLocal(sailing);
    EXPECT_GT(knob->localPosition().y, stopped + 0.5f) << "the knob stands at full sail";
    EXPECT_TRUE(c->batteryPivot->gameObject()->activeSelf());
    EXPECT_FALSE(c->batteryPivot2->gameObject()->activeSelf());

    sailing->Stop();
    // Moves the slider away from the stopped ship's value, so that UpdateSlider has something to
    // reset.
    MUI_data::SetFloat(eSlider::shipSpeed, 1);
    ShipControl::UpdateSlider();
    EXPECT_FLOAT_EQ(knob->localPosition().y, stopped) << "back at the foot with the slider";

    MUI_data::Set(eCheck::sailsManualControl, true);
    // A time far in the past, so that the match with the current time below can only come from
    // taking the ship.
    c->shipSpeedSliderManualShowTime = -100;
    c->SelectShipLocal(submarine);
    EXPECT_FLOAT_EQ(c->shipSpeedSliderManualShowTime, Time::unscaledTime()) << "the slider shows from now on";
}

}  // namespace

// The boarding screens as the sea scene's content wires them: both components find every
// object they name, every control calls a handler the screens answer, and the screens wait
// hidden until a ship lies alongside.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "state/CargoHelper.h"
#include "screens/Ship_UI_Abordage.h"
#include "screens/Ship_UI_Fight.h"
#include "support/SeaSceneFixture.h"
#include "ui/MUI_click_CallFunction.h"
#include "ui/MUI_click_CallFunction_Int.h"

namespace {

using BoardingSceneTest = SeaSceneFixture;

TEST_F(BoardingSceneTest, TheScreensFindEverythingTheyNameAndTheirControlsCallTheirHandlers) {
    // Both screens are reached through their static instance handles, which the loaded scene must
    // have filled. The two null checks have to end the test at once, because the table below reads
    // fields straight through these pointers.
    Ship_UI_Abordage* a = Ship_UI_Abordage::instance.get();
    Ship_UI_Fight* f = Ship_UI_Fight::instance.get();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(f, nullptr);
    // Each entry pairs a printable label with whether that field is set. Handles are converted
    // with bool() and the three materials are compared with nullptr, so both kinds fit one table
    // and a failure names the field instead of only reporting false.
    const std::pair<const char*, bool> set[] = {
        {"noSpaceWondow", bool(a->noSpaceWondow)}, {"circle", bool(a->circle)}, {"title", bool(a->title)},
        {"name1", bool(a->name1)}, {"name2", bool(a->name2)}, {"weight1", bool(a->weight1)},
        {"weight2", bool(a->weight2)}, {"crew1", bool(a->crew1)}, {"crew2", bool(a->crew2)},
        {"cannon1", bool(a->cannon1)}, {"cannon2", bool(a->cannon2)}, {"cargo1", bool(a->cargo1)},
        {"cargo2", bool(a->cargo2)}, {"takeAllButton", bool(a->takeAllButton)},
        {"captureShipButton", bool(a->captureShipButton)}, {"noCaptureShipButton", bool(a->noCaptureShipButton)},
        {"floatingCargoButton", bool(a->floatingCargoButton)}, {"arrowDown", bool(a->arrowDown)},
        {"arrowUp", bool(a->arrowUp)}, {"mainScreen", bool(a->mainScreen)}, {"abordageScreen", bool(a->abordageScreen)},
        {"abordageNoCaptureInfo", bool(a->abordageNoCaptureInfo)}, {"helper", bool(a->helper)},
        {"bkg1", bool(a->bkg1)}, {"bkg2", bool(a->bkg2)}, {"matCargo", a->matCargo != nullptr},
        {"matShip", a->matShip != nullptr}, {"matEnemy", a->matEnemy != nullptr},
        {"captainWindow", bool(a->captainWindow)}, {"captainText", bool(a->captainText)},
        {"fight name1", bool(f->name1)}, {"fight name2", bool(f->name2)}, {"fight crew1", bool(f->crew1)},
        {"fight crew2", bool(f->crew2)}, {"state", bool(f->state)}, {"fightButton", bool(f->fightButton)},
        {"fight mainScreen", bool(f->mainScreen)}, {"fightScreen", bool(f->fightScreen)}};
    for (const auto& [name, isSet] : set) EXPECT_TRUE(isSet) << name;
    // An assertion rather than an expectation, since the loop below indexes entries 0 to 4 and a
    // shorter list would be read past its end.
    ASSERT_EQ(f->fireButton.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_NE(f->fireButton[i].get(), nullptr) << i;
        auto* click = f->fireButton[i]->GetComponent<MUI_click_CallFunction_Int>();
        ASSERT_NE(click, nullptr) << i;
        EXPECT_EQ(click->functionToCall, "Fight");
        // The parameter must equal the button's position: button 3 has to send Fight with 3,
        // because Ship_UI_Fight::Fight takes the weapon index. Two swapped buttons would still
        // call a valid handler, and only this check would notice.
        EXPECT_EQ(click->param, static_cast<int>(i));
        EXPECT_EQ(click->objectToCall.get(), f->gameObject());
    }
    EXPECT_EQ(a->mainScreen->name(), "HUD") << "the sea HUD hides while a screen shows";
    EXPECT_FALSE(a->abordageScreen->activeSelf());
    EXPECT_FALSE(f->fightScreen->activeSelf());
    EXPECT_FALSE(a->floatingCargoButton->activeSelf()) << "no ship alongside";
    EXPECT_FALSE(f->fightButton->activeSelf());

    // Every plain control of the boarding object calls a message the screens answer.
    const TypeInfo* screens[] = {TypeRegistry::Find("Ship_UI_Abordage"), TypeRegistry::Find("Ship_UI_Fight")};
    int controls = 0;
    // The search has to reach inactive objects as well, because the boarding screen was just shown
    // to be hidden and its controls lie under it.
    for (MUI_click_CallFunction* c : a->gameObject()->GetComponentsInChildren<MUI_click_CallFunction>(true)) {
        // Controls below this object that address some other object are left out, so they neither
        // count towards the nine nor need a handler here.
        if (c->objectToCall.get() != a->gameObject()) continue;
        ++controls;
        EXPECT_TRUE(screens[0]->FindMessage(c->functionToCall) || screens[1]->FindMessage(c->functionToCall))
            << c->gameObject()->name() << ": " << c->functionToCall;
    }
    // The exact count guards the loop itself: with no controls found it would pass without
    // checking anything. Adding or removing a control in the scene means changing this number.
    EXPECT_EQ(controls, 9) << "board, fight, four moves, take all, capture and close";
}

}  // namespace

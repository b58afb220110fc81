// The port screens as the sea HUD's content wires them: the nearby-locations window is the
// one with the anchor button, the port root hides the buttons of other kinds of port, each
// screen finds the widgets it names, and a screen opened over the port locks the game's
// keys and camera until it closes; on a touch device the gift's fields open the port's
// on-screen keyboard in place of the gift window.
#include <gtest/gtest.h>

#include <string>

#include "frame/LockGameInput.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "screens/Mission_UI.h"
#include "screens/Window_OpenWorldLocations.h"
#include "screens/port/PotrInterface.h"
#include "screens/port/Ship_UI_BuyShip.h"
#include "screens/port/Ship_UI_Repairs.h"
#include "screens/port/Ship_UI_SellShip.h"
#include "screens/port/Ship_UI_Shop.h"
#include "screens/ship/Ship_Info.h"
#include "support/LogCapture.h"
#include "support/PortSceneFixture.h"
#include "ui/MUI_InputText.h"
#include "ui/MUI_ScreenKeyboard.h"

namespace {

using PortHudTest = PortSceneFixture;

// Checks the content's wiring, not behaviour: a renamed or missing widget shows up here as a null
// field or a wrong count. ASSERT is used where later lines dereference the pointer or rely on the
// size, so a gap ends the test instead of crashing it.
TEST_F(PortHudTest, TheScreensFindWhatTheyNameAndTheHudShowsTheSailingRootAtSea) {
    ASSERT_NE(Window_OpenWorldLocations::instance.get(), nullptr);
    Window_OpenWorldLocations* w = Window_OpenWorldLocations::instance.get();
    for (GameObject* b : {w->button.get(), w->buttonTreasureIsland.get(), w->buttonSideQuestBase_mission.get(),
                          w->buttonSideQuestBase_town.get()})
        ASSERT_NE(b, nullptr);
    EXPECT_NE(w->text.get(), nullptr);
    ASSERT_NE(Mission_UI::Instance(), nullptr);
    // Compares the object itself, not just for null, because the controller must switch the very
    // root that the sea view uses.
    EXPECT_EQ(Mission_UI::Instance()->shipInterface.get(), Child("Sailing"));
    EXPECT_TRUE(Child("Sailing")->activeSelf()) << "not anchored: the sailing root";
    EXPECT_FALSE(Child("Harbour")->activeSelf());

    // The port root is inactive at this point, yet its component and fields can still be read, so
    // the wiring is checked without anchoring.
    auto* potr = Child("Harbour")->GetComponent<PotrInterface>();
    ASSERT_NE(potr, nullptr);
    EXPECT_FALSE(potr->hideInSmugglers.empty());
    EXPECT_FALSE(potr->hideInCannibal.empty());

    auto* shop = Child("Shop")->GetComponent<Ship_UI_Shop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(shop->helper.get(), nullptr);
    EXPECT_NE(shop->cargo1.get(), nullptr);
    EXPECT_NE(shop->cargo2.get(), nullptr);
    EXPECT_EQ(shop->button.size(), 3u);
    for (const auto& b : shop->button) EXPECT_NE(b.get(), nullptr);
    auto* buy = Child("BuyShip")->GetComponent<Ship_UI_BuyShip>();
    ASSERT_NE(buy, nullptr);
    ASSERT_EQ(buy->shipSlot.size(), 3u);
    // The name, price and cannon texts go with the three ship slots, so each list must be as long
    // as shipSlot.
    for (auto* list : {&buy->textName, &buy->textPrice, &buy->textCannons}) ASSERT_EQ(list->size(), 3u);
    EXPECT_NE(buy->buttonOpenWindow.get(), nullptr);
    EXPECT_NE(Child("SellShip")->GetComponent<Ship_UI_SellShip>()->textPrice.get(), nullptr);
    auto* info = Child("ShipInfo")->GetComponent<Ship_Info>();
    ASSERT_NE(info, nullptr);
    for (TextMesh* t : {info->title.get(), info->text.get(), info->text2.get(), info->text3.get(), info->text5.get(),
                        info->textHelpDeadAngle.get(), info->weight.get()})
        EXPECT_NE(t, nullptr);
    EXPECT_EQ(info->button.size(), 5u);
    auto* repairs = Child("Repairs")->GetComponent<Ship_UI_Repairs>();
    ASSERT_NE(repairs, nullptr);
    EXPECT_NE(repairs->buttonFullRepair.get(), nullptr);
}

TEST_F(PortHudTest, AScreenOpenedOverThePortLocksKeysAndCameraUntilItCloses) {
    for (const char* name : {"ShipInfo", "Shop", "BuyShip", "SellShip", "Repairs"}) {
        SCOPED_TRACE(name);
        // On the first pass this shows that the port alone locks nothing. On later passes it also
        // proves that the screen closed before gave the keys back, since only the camera is
        // checked right after closing.
        EXPECT_FALSE(LockGameInput::IsLockedInputKeys());
        Child(name)->SetActive(true);
        EXPECT_TRUE(LockGameInput::IsLockedInputKeys());
        EXPECT_TRUE(LockGameInput::IsLockedCamera());
        Child(name)->SetActive(false);
        EXPECT_FALSE(LockGameInput::IsLockedCamera());
    }
}

TEST_F(PortHudTest, OnATouchDeviceTheGiftsFieldsOpenTheOnScreenKeyboard) {
    // Support is a global switch that decides what a click on a text field does. It is set before
    // the fields are clicked and turned off again at the end, so later tests get the desktop
    // behaviour.
    TouchScreenKeyboard::SetSupported(true);
    GameObject* gift = Child("GiftGiver");
    GameObject* keys = Child("ScreenKeyboard");
    ASSERT_TRUE(gift && keys);
    auto* keyboard = keys->GetComponent<MUI_ScreenKeyboard>();
    ASSERT_NE(keyboard, nullptr);
    for (const char* name : {"Receiver", "Message"}) {
        SCOPED_TRACE(name);
        // Needed for the first field; by the second pass ENTER has already brought the window
        // back, and the call changes nothing.
        gift->SetActive(true);
        auto* field = Child(std::string("GiftGiver/") + name)->GetComponent<MUI_InputText>();
        ASSERT_NE(field, nullptr);
        field->SetText("Fair winds", 0);
        // The click swaps the two windows at once, with no frame run in between.
        field->Click();
        EXPECT_TRUE(keys->activeSelf()) << "the field opens the keyboard";
        EXPECT_FALSE(gift->activeSelf()) << "in place of the gift window";
        // The keyboard edits in a field of its own, which must start with the text of the field
        // that was clicked; otherwise the player would lose what was already typed.
        ASSERT_TRUE(keyboard->inputText);
        EXPECT_EQ(keyboard->inputText->GetText(), "Fair winds");
        // ENTER ends the typing and has to undo the swap: the keyboard closes and the window it
        // replaced returns, ready for the next field.
        keyboard->OnKeyPressed("ENTER");
        EXPECT_FALSE(keys->activeSelf());
        EXPECT_TRUE(gift->activeSelf()) << "the gift window comes back";
    }
    TouchScreenKeyboard::SetSupported(false);
}

}  // namespace

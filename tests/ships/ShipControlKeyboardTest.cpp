// Tests of the sea scene's shortcuts in their three states (keys free with the HUD shown,
// at sea and in a town; HUD hidden; keys taken by a screen): which HUD button each one
// clicks, the keyboard help panel, and the manual sail keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/KeyboardShortcuts.h"
#include "frame/LockGameInput.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/InputInjector.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "ui/game/IngameUI.h"

namespace {

// Notes the name of the button it sits on when the button is clicked.
class ClickLog : public Component {
public:
    // Shared by all the buttons and kept in click order, so a test can compare both which buttons
    // were clicked and in what sequence. Being static it outlives a test, which is why SetUp
    // empties it.
    static inline std::vector<std::string> clicks;
    void Click() { clicks.push_back(gameObject()->name()); }
    // Makes Click reachable as a message by name, so the control under test needs to know nothing
    // of this class.
    static void Describe(TypeBuilder<ClickLog>& type) { type.Message("Click", &ClickLog::Click); }
};
REGISTER_COMPONENT(ClickLog, Component)

using K = KbdShortcut;

// Holds one ship of the player's party, selected in a ship control whose button fields point at
// bare objects with a ClickLog. Clicking one only adds its name to the log: no panel opens and no
// flag changes, so each test sets the HUD, town and key lock states itself.
class ShipControlKeyboardTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        KeyboardShortcuts::Init();
        ClickLog::clicks.clear();
        MUI_data::Set(eCheck::sailsManualControl, false);
        hud = GameObject::Create("HUD");
        hud->AddComponent<IngameUI>();
        s = SetOut(playerParty);
        c = Controls({s});
        c->SelectShipLocal(s);
        c->ready = true;
        // Each row pairs the address of a control's field with a name, so the loop can write the
        // new object into the field. Names must stay unique, since the log tells buttons apart by
        // name alone.
        for (auto [field, name] : std::initializer_list<std::pair<Ref<GameObject>*, const char*>>{
                 {&c->showShipInfoButton, "showShipInfo"},     {&c->hideShipInfoButton1, "hideShipInfo1"},
                 {&c->hideShipInfoButton2, "hideShipInfo2"},   {&c->showCargoShopButton, "showCargoShop"},
                 {&c->hideCargoShopButton1, "hideCargoShop1"}, {&c->showShipsList1Button, "showShipsList1"},
                 {&c->showShipsList2Button, "showShipsList2"}, {&c->hideShipsList1Button, "hideShipsList1"},
                 {&c->showMapButton, "showMap"},               {&c->hideMapButton, "hideMap"},
                 {&c->showKeyboardInputButton, "chat"},        {&c->showCompassButton, "showCompass"},
                 {&c->hideCompassButton, "hideCompass"},       {&c->hideSpyglassButton, "hideSpyglass"},
                 {&c->sailManualOnButton, "frontUp"},          {&c->sailManualOffButton, "frontDown"},
                 {&c->sailManualOnBackButton, "backUp"},       {&c->sailManualOffBackButton, "backDown"}}) {
            GameObject* b = GameObject::Create(name);
            b->AddComponent<ClickLog>();
            *field = b;
        }
    }
    // The town flag is static and a test may end with it set, so it is cleared here to keep the
    // next test from starting in a town.
    void TearDown() override {
        TestResets::RunAll();
        PlayerWrite(Player::anchored) = false;
        BroadsideFixture::TearDown();
    }
    // Takes two frames: one sees the key go down, the next sees it released. Without the second,
    // pressing the same key again would not count as a new press.
    static void Press(K shortcut) {
        InputInjector::KeyDown(KeyboardShortcuts::GetKeyCode(shortcut));
        Frames(1);
        InputInjector::KeyUp(KeyboardShortcuts::GetKeyCode(shortcut));
        Frames(1);
    }
    GameObject* hud = nullptr;
    Ship* s = nullptr;
    ShipControl* c = nullptr;
};

TEST_F(ShipControlKeyboardTest, EachShortcutClicksItsButtonInEachState) {
    enum State { sea, town, hudHidden, keysTaken };
    struct Case {
        State state;
        K shortcut;
        const char* clicked;  // "" for none
    };
    // The same shortcut opens a panel while the keys are free and closes it while a screen has
    // them: ShowMap clicks showMap at sea but hideMap under keysTaken.
    const Case cases[] = {
        {sea, K::ShowShipInfo, "showShipInfo"},  {sea, K::ShowShipsList, "showShipsList1"},
        {sea, K::ShowCargoShop, "showCargoShop"}, {sea, K::ShowMap, "showMap"},
        {sea, K::ShowMultiplayerChat, "chat"},    {sea, K::ShowCompass, "showCompass"},
        {town, K::ShowShipInfo, "showShipInfo"}, {town, K::ShowMap, "showMap"},
        {town, K::ShowCompass, "showCompass"},   {town, K::ZoomOnOff, ""},
        {town, K::Fire, ""},                     {hudHidden, K::ZoomOnOff, "hideSpyglass"},
        {hudHidden, K::ShowShipInfo, ""},        {hudHidden, K::ShowMap, ""},
        {keysTaken, K::ShowShipInfo, "hideShipInfo1"}, {keysTaken, K::ShowShipsList, "hideShipsList1"},
        {keysTaken, K::ShowCargoShop, "hideCargoShop1"}, {keysTaken, K::ShowMap, "hideMap"},
        {keysTaken, K::ShowCompass, ""},         {keysTaken, K::ZoomOnOff, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "state " << k.state << " shortcut " << static_cast<int>(k.shortcut));
        ClickLog::clicks.clear();
        // All three flags are written for every row, so nothing carries over from the row before
        // and the rows can stand in any order.
        PlayerWrite(Player::anchored) = k.state == town;
        hud->SetActive(k.state != hudHidden);
        LockGameInput::lockedInputKeysCounter = k.state == keysTaken ? 1 : 0;
        Press(k.shortcut);
        // The whole log is compared, so a second button or a double click fails the row too; a row
        // that names no button expects an empty log.
        const std::vector<std::string> expected =
            std::string(k.clicked).empty() ? std::vector<std::string>{} : std::vector<std::string>{k.clicked};
        EXPECT_EQ(ClickLog::clicks, expected);
        EXPECT_FALSE(CameraMovement::Spyglass()) << "the spyglass stays off";
    }
}

TEST_F(ShipControlKeyboardTest, FallBacksAndTheButtonsThatKeepTheMapShut) {
    c->showShipsList1Button->SetActive(false);
    c->hideShipInfoButton1->SetActive(false);
    c->showCompassButton->SetActive(false);
    Press(K::ShowShipsList);
    Press(K::ShowCompass);
    // One active object in this list is enough to keep the map shut, so the press below adds
    // nothing and the log still holds two names.
    c->mapOffButtons.emplace_back(GameObject::Create("mapLocked"));
    Press(K::ShowMap);
    EXPECT_EQ(ClickLog::clicks, (std::vector<std::string>{"showShipsList2", "hideCompass"}));
    LockGameInput::lockedInputKeysCounter = 1;
    Press(K::ShowShipInfo);
    // The log was not cleared, so only its last entry belongs to this press; the first hide button
    // is inactive and the second takes the click.
    EXPECT_EQ(ClickLog::clicks.back(), "hideShipInfo2");
}

TEST_F(ShipControlKeyboardTest, TheHelpKeyOpensThePanelInPlaceOfTheHudAndClosesIt) {
    c->keyboardHelpScreen = GameObject::Create("KeyboardHelp");
    c->keyboardHelpScreen->SetActive(false);
    Press(K::KeyboardHelp);
    EXPECT_TRUE(c->keyboardHelpScreen->activeSelf());
    EXPECT_FALSE(IngameUI::IsVisible());
    // The panel takes the keys while it is open.
    LockGameInput::lockedInputKeysCounter = 1;
    // The same key now goes through the keys-taken state, where it has to close the panel and
    // bring the HUD back.
    Press(K::KeyboardHelp);
    EXPECT_FALSE(c->keyboardHelpScreen->activeSelf());
    EXPECT_TRUE(IngameUI::IsVisible());
}

TEST_F(ShipControlKeyboardTest, UnderManualSailsTheSailKeysClickTheSailButtons) {
    MUI_data::Set(eCheck::sailsManualControl, true);
    // With the front "on" button inactive, SailsUp falls to the front "off" button. SailsDown
    // works the back pair, whose "on" button is still active, hence frontDown and then backUp:
    // each key toggles one pair.
    c->sailManualOnButton->SetActive(false);
    Press(K::SailsUp);
    Press(K::SailsDown);
    EXPECT_EQ(ClickLog::clicks, (std::vector<std::string>{"frontDown", "backUp"}));
    PlayerWrite(Player::anchored) = true;
    Press(K::SailsUp);
    EXPECT_EQ(ClickLog::clicks.size(), 2u) << "not in a town";
}

}  // namespace

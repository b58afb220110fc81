// The captains windows: the captain window shows a captain of the active ship and moves it
// to another ship (the captain's bonus moves with it, at sea), the ship choice window lists
// the other ships one under the other, and a row of the captains list tells where its
// captain serves (with the location of a ship in another area) or how to get the captain.
#include <gtest/gtest.h>

#include <string>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "screens/ship/FieldCaptain.h"
#include "screens/ship/WindowCaptain.h"
#include "state/Captain.h"
#include "state/Captains.h"
#include "state/eCaptain.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_data.h"

namespace {

const int quessel = static_cast<int>(eCaptain::Quessel);

// Sets up two ships of the player in one scene, with the captain aboard the active one. Bellona
// starts without a captain, which gives each test a ship to compare with or move to.
class CaptainsWindowsTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        // The window keeps its shown ship in static members, which would otherwise carry over from
        // the test before.
        WindowCaptain::ResetForTests();
        a = Own("Aurora", 0);
        b = Own("Bellona", 200);
        ShipControl::instance = Controls({a, b});
        // Aurora is made active before the captain joins, as the window shows the captains of the
        // active ship.
        ShipControl::SelectShip(a);
        ASSERT_TRUE(a->manifest->captains->AddCaptain(quessel));
        Frames(2);
    }
    // Besides setting the ship out, this adds its record to the player's fleet, so that the ship
    // counts as owned and a captain aboard can be found through it.
    Ship* Own(const char* name, float x) {
        Ship* s = SetOut(playerParty, x, 0);
        s->manifest->myName = name;
        PlayerWrite(Player::manifest)->push_back(s->manifest);
        return s;
    }
    // Creates only the text and the button that the tests read. The frame lets the component start
    // before Setup is called on it.
    WindowCaptain* CaptainWindow() {
        GameObject* go = GameObject::Create("WindowCaptain");
        auto* w = go->AddComponent<WindowCaptain>();
        w->captainShort = GameObject::Create("Short")->AddComponent<TextMesh>();
        w->buttonChangeShip = GameObject::Create("ChangeShip");
        Frames(1);
        return w;
    }
    Ship* a = nullptr;
    Ship* b = nullptr;
};

TEST_F(CaptainsWindowsTest, MovingACaptainMovesTheBonusToTheOtherShip) {
    // The value works as a penalty: 0 with a captain aboard and negative without one.
    EXPECT_EQ(a->captainAddSpeedPercent, 0) << "a captain aboard";
    EXPECT_LT(b->captainAddSpeedPercent, 0) << "no captain: slower";
    WindowCaptain* w = CaptainWindow();
    w->Setup(quessel);
    EXPECT_TRUE(w->buttonChangeShip->activeSelf()) << "two ships in the scene";
    EXPECT_NE(w->captainShort->text().find("Aurora"), std::string::npos);

    WindowCaptain::ChangeShip(b->manifest);
    EXPECT_FALSE(a->manifest->captains->HasCaptain(quessel));
    EXPECT_TRUE(b->manifest->captains->HasCaptain(quessel));
    EXPECT_EQ(Player::GetCaptainManifest(quessel), b->manifest);
    EXPECT_NE(w->captainShort->text().find("Bellona"), std::string::npos) << "the window shows the new ship";
    // The text changes within ChangeShip, but the speed values follow only after the ships have
    // been through a frame.
    Frames(2);
    EXPECT_LT(a->captainAddSpeedPercent, 0);
    EXPECT_EQ(b->captainAddSpeedPercent, 0);

    // To the ship it is already on: nothing changes.
    WindowCaptain::ChangeShip(b->manifest);
    EXPECT_TRUE(b->manifest->captains->HasCaptain(quessel));
    EXPECT_EQ(WindowCaptain::manifest, b->manifest);
}

TEST_F(CaptainsWindowsTest, TheShipChoiceListsTheOtherShipsOneUnderTheOther) {
    Ship* c = Own("Cassia", 400);
    ShipControl::instance->AddShipLocal(c);
    // The row distance checked below, 2.2, is measured at this scale. It is static, so it is put
    // back to 1 at the end.
    MUI_data::scale = 2;
    WindowCaptain* w = CaptainWindow();
    w->Setup(quessel);
    GameObject* choice = GameObject::Create("WindowCaptainChangeShip");
    // The object is inactive while the list component and its prefab are wired, and the list is
    // built when it is switched on. Activating it earlier would start it without a prefab.
    choice->SetActive(false);
    auto* list = choice->AddComponent<WindowCaptainChangeShip>();
    GameObject* prefab = GameObject::Create("ShipButton");
    prefab->transform()->SetParent(choice->transform(), false);
    prefab->transform()->SetLocalPosition(Vector3(0, 3, 0));
    prefab->AddComponent<ButtonCaptainChangeShip>();
    GameObject::Create("Text")->transform()->SetParent(prefab->transform(), false);
    list->buttonPrefab = prefab;
    choice->SetActive(true);
    ASSERT_EQ(list->buttons.size(), 2u) << "every ship but the captain's";
    EXPECT_EQ(list->buttons[0]->name(), "Bellona");
    EXPECT_EQ(list->buttons[1]->name(), "Cassia");
    // First minus second must be positive, so the second button lies lower.
    EXPECT_NEAR(list->buttons[0]->transform()->position().y - list->buttons[1]->transform()->position().y, 2.2f,
                1e-4f);
    // The prefab sits inside the window as a template and must not show up as an extra row beside
    // its copies.
    EXPECT_FALSE(prefab->activeSelf());

    // Sent by name, the way a click arrives, so the handler's name is tested along with its
    // effect.
    list->buttons[1]->SendMessage("Click");
    EXPECT_TRUE(c->manifest->captains->HasCaptain(quessel)) << "the button moves the captain to its ship";
    MUI_data::scale = 1;
}

TEST_F(CaptainsWindowsTest, WithOneShipThereIsNoChangeShipButton) {
    // Taking Bellona out of the scene leaves no ship to move to.
    ShipControl::instance->RemoveShipLocal(b);
    WindowCaptain* w = CaptainWindow();
    w->Setup(quessel);
    EXPECT_FALSE(w->buttonChangeShip->activeSelf());
    // A captain who is not on the shown ship closes the window.
    w->Setup(static_cast<int>(eCaptain::Morvath));
    EXPECT_FALSE(w->gameObject()->activeSelf());
}

TEST_F(CaptainsWindowsTest, ARowTellsWhereItsCaptainServesOrHowToGetIt) {
    // A ship in area 77 has only a record and is not set out in the scene, so its row has to add
    // the location. Aurora is present and needs only its name.
    auto away = Record(77);
    away->myName = "Dorado";
    AddLocation(77, true)->lName = "Port Sable";
    ASSERT_TRUE(away->captains->AddCaptain(static_cast<int>(eCaptain::Morvath)));

    struct Row {
        int id;
        bool button;
        std::string shows;
    } rows[] = {
        {quessel, true, "Aurora"},
        {static_cast<int>(eCaptain::Morvath), true, "Dorado " + Trl::Get("tCaptainOnShipInLocation") + " Port Sable"},
        {static_cast<int>(eCaptain::Ishwen), false, Trl::Get("tUnlockText")},
    };
    for (const Row& r : rows) {
        GameObject* go = GameObject::Create("Row");
        // Kept inactive until id, text and button are set, because the row fills itself when it is
        // switched on.
        go->SetActive(false);
        auto* row = go->AddComponent<FieldCaptain>();
        row->id = r.id;
        row->captainShort = GameObject::Create("Short")->AddComponent<TextMesh>();
        row->buttonUnlock = GameObject::Create("Button");
        go->SetActive(true);
        EXPECT_NE(row->captainShort->text().find(r.shows), std::string::npos) << row->captainShort->text();
        EXPECT_EQ(row->buttonUnlock->activeSelf(), r.button) << r.id;
    }
}

TEST_F(CaptainsWindowsTest, TheRowsButtonMakesTheCaptainsShipActive) {
    // Bellona is selected first, so that Aurora becoming active is a real change.
    ShipControl::SelectShip(b);
    GameObject* list = GameObject::Create("CaptainsList");
    GameObject* rows = GameObject::Create("Rows");
    rows->transform()->SetParent(list->transform(), false);
    GameObject* go = GameObject::Create("Row");
    // The row lies two levels below the list object, and the click has to close that outer object,
    // not just the row or its direct parent.
    go->transform()->SetParent(rows->transform(), false);
    auto* row = go->AddComponent<FieldCaptain>();
    row->id = quessel;
    row->manifest = Player::GetCaptainManifest(quessel);
    row->OnClickUnlock();
    EXPECT_EQ(ShipControl::GetShip(), a);
    EXPECT_FALSE(list->activeSelf()) << "the list closes";
}

}  // namespace

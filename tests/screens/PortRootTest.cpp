// The port root and the sailing root: anchoring and weighing anchor save exactly once each,
// the buttons of the other kinds of port hide (at once, or a frame later while the town is
// not yet registered), the camera looks at the town in port; the port sign's date and name.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/io/Prefs.h"
#include "platform/render/TextMesh.h"
#include "screens/port/PortName.h"
#include "screens/port/PotrInterface.h"
#include "screens/port/ShipInterface.h"
#include "ships/CameraMovement.h"
#include "state/eParty.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"
#include "world/Map.h"
#include "world/OpenWorldGenerator.h"

namespace {

// Switches a port root and a sailing root on and off and checks what each switch leaves behind:
// the anchored flag, the save entry, the visible buttons, the camera's town and the sign's text.
// Both roots start inactive, so a test can place its town first and then trigger the behaviour by
// activation. The player's area links the parts: it selects the town the port works with, and that
// town's party decides which buttons stay.
constexpr int townArea = 7;
// Put in the save entry before an action. A save overwrites it, so any other value there shows
// that one took place.
const std::string sentinel = "no save since";

class PortRootTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        Ship* s = SetOut(playerParty);
        ASSERT_NE(s, nullptr);
        PlayerWrite(Player::manifest)->push_back(s->manifest);
        ShipControl::instance = Controls({s});
        PlayerWrite(Player::area) = townArea;
        port = Root<PotrInterface>("Port");
        sea = Root<ShipInterface>("Sea");
        for (const char* name : {"Shipyard", "Cannibals", "Smugglers"}) {
            GameObject* b = GameObject::Create(name);
            b->transform()->SetParent(port->transform(), false);
            buttons.push_back(b);
        }
        // Every button is in two of the three lists, so each kind of port leaves exactly one:
        // Smugglers for smugglers, Cannibals for cannibals, Shipyard for a regular port.
        port->hideInSmugglers = {buttons[0], buttons[1]};
        port->hideInCannibal = {buttons[0], buttons[2]};
        port->hideInRegularPort = {buttons[1], buttons[2]};
    }
    template <class T>
    static T* Root(const char* name) {
        // Switched off before the component is added, so that nothing reacts to activation until
        // the test has its town and player state ready.
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go->AddComponent<T>();
    }
    static void MarkSaves() { Prefs::SetString(Player::saveGameName, sentinel); }
    // Tells only that a save happened since the last mark, not how many, so each step that is
    // checked on its own needs a fresh MarkSaves().
    static bool SavedSinceMark() { return Prefs::GetString(Player::saveGameName) != sentinel; }
    // Names come in creation order, each followed by a space, which is why the expected strings
    // end in one.
    std::string Shown() const {
        std::string s;
        for (GameObject* b : buttons) s += b->activeSelf() ? b->name() + " " : "";
        return s;
    }
    PotrInterface* port = nullptr;
    ShipInterface* sea = nullptr;
    std::vector<GameObject*> buttons;
};

TEST_F(PortRootTest, AnchoringAndWeighingAnchorSaveOnceEach) {
    AddLocation(townArea, true, ToInt(eParty::british));
    MarkSaves();
    port->gameObject()->SetActive(true);
    EXPECT_TRUE(Player::anchored);
    EXPECT_TRUE(SavedSinceMark()) << "anchoring saves";

    MarkSaves();
    port->gameObject()->SetActive(false);  // a port screen opens over it and closes again
    port->gameObject()->SetActive(true);
    EXPECT_FALSE(SavedSinceMark()) << "already anchored: no second save";

    port->gameObject()->SetActive(false);
    // Player::anchored is still true from the port here. The sea root clears it, and that change
    // is what saves; the second activation below finds it cleared already.
    sea->gameObject()->SetActive(true);
    EXPECT_FALSE(Player::anchored);
    EXPECT_TRUE(SavedSinceMark()) << "weighing anchor saves";
    MarkSaves();
    sea->gameObject()->SetActive(false);
    sea->gameObject()->SetActive(true);
    EXPECT_FALSE(SavedSinceMark()) << "at sea already: no save";
}

TEST_F(PortRootTest, TheButtonsOfOtherKindsOfPortHide) {
    Location* town = AddLocation(townArea, true);
    struct Row {
        int party;
        const char* shown;
    } rows[] = {{ToInt(eParty::british), "Shipyard "}, {smugglersParty, "Smugglers "}, {cannibalParty, "Cannibals "}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.party);
        town->party = r.party;
        // The party is read on activation, so the root must go off and on for each row. The rows
        // also need hidden buttons to come back: Smugglers is hidden in the first row and shown in
        // the second.
        port->gameObject()->SetActive(false);
        port->gameObject()->SetActive(true);
        EXPECT_EQ(Shown(), r.shown);
    }
}

TEST_F(PortRootTest, AnUnregisteredTownHidesItsButtonsOneFrameLater) {
    port->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(), "Shipyard Cannibals Smugglers ");
    // The town appears only after the port was activated, so the choice of buttons has to be made
    // again in a later frame, without another activation.
    AddLocation(townArea, true, smugglersParty);
    Frames(2);
    EXPECT_EQ(Shown(), "Smugglers ");

    PlayerWrite(Player::area) = townArea + 1;  // no town at all: everything stays
    port->gameObject()->SetActive(false);
    port->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(Shown(), "Shipyard Cannibals Smugglers ");
}

TEST_F(PortRootTest, TheCameraLooksAtTheTownInPortAndAtTheShipAtSea) {
    Location* town = AddLocation(townArea, true);
    GameObject* gen = GameObject::Create("OpenWorld");
    // The generator stays inactive and is made the instance by hand; the test gives it nothing but
    // the town's object.
    gen->SetActive(false);
    auto* g = gen->AddComponent<OpenWorldGenerator>();
    g->locationGO = town->gameObject();
    OpenWorldGenerator::instance = g;
    port->gameObject()->SetActive(true);
    EXPECT_EQ(CameraMovement::town.get(), town->transform());
    port->gameObject()->SetActive(false);
    sea->gameObject()->SetActive(true);
    EXPECT_EQ(CameraMovement::town.get(), nullptr);
}

TEST_F(PortRootTest, TheSignShowsTheDateAndTheKindOfPort) {
    EXPECT_EQ(PortName::DateLine(0), "19 III 1719\n");
    EXPECT_EQ(PortName::DateLine(282), "1 I 1720\n") << "d = 360";
    EXPECT_EQ(PortName::DateLine(281), "30 XII 1719\n");

    Location* town = AddLocation(townArea, true);
    GameObject* sign = GameObject::Create("Sign");
    sign->SetActive(false);
    auto* name = sign->AddComponent<PortName>();
    name->text = sign->AddComponent<TextMesh>();
    struct Row {
        int party;
        std::string text;
    } rows[] = {{ToInt(eParty::british), "19 III 1719\n" + Trl::Get("tPortOf") + " " + town->GetName()},
                {cannibalParty, "19 III 1719\n" + Trl::Get("tCannibalPort") + "\n" + town->GetName()},
                {smugglersParty, "19 III 1719\n" + Trl::Get("tSmugglersPort") + "\n" + town->GetName()}};
    for (const Row& r : rows) {
        town->party = r.party;
        // The sign writes its text when it is activated, so a changed party shows only after it
        // was off and on again.
        sign->SetActive(false);
        sign->SetActive(true);
        EXPECT_EQ(name->text->text(), r.text);
    }
    // A key without a translation comes back as itself, and the rows above would then match on
    // both sides. This makes sure that real text was compared.
    EXPECT_NE(Trl::Get("tPortOf"), "tPortOf") << "translated";
}

}  // namespace

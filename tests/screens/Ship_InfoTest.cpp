// The ship stat texts every screen prints (sails, hull, crew, guns with bow and stern guns,
// hold, speeds with their two roundings) and the panel's print and order indicators.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/TextMesh.h"
#include "online/Window_GiftGiver.h"
#include "platform/core/Engine.h"
#include "screens/ship/Ship_Info.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/ShipDataElement.h"
#include "state/eAI.h"
#include "state/eParty.h"
#include "state/eUpgrade.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"

namespace {

// Two kinds of subject serve these tests: bare records from Record for the static text functions,
// and a ship set out and selected by ActiveShip for the panel, which reads the current ship by
// itself.
class Ship_InfoTest : public BroadsideFixture {
protected:
    // Builds a record with no ship set out. The crew is filled to the type's full number, so crew
    // text starts in its short form, "20", and turns into "15 / 20" only when a test takes men
    // away.
    static std::shared_ptr<Manifest> Record(int type) {
        auto m = std::make_shared<Manifest>();
        m->Init(eManifest::ship, type, playerParty);
        m->crew = ShipData::GetCrew(*m);
        return m;
    }
    // A ship of the player's fleet set out and selected, the one the panel shows.
    Ship* ActiveShip() {
        // May come back null, so callers assert the result before using it. The controls that hold
        // the ship are installed before SelectShip is called on it.
        Ship* s = SetOut(playerParty);
        if (!s) return nullptr;
        PlayerWrite(Player::manifest)->push_back(s->manifest);
        ShipControl::instance = Controls({s});
        ShipControl::SelectShip(s);
        return s;
    }
};

TEST_F(Ship_InfoTest, StatTextsOfARecord) {
    // A type whose only guns are bow and stern guns, both fitted.
    AddShipType(ShipData::inst->gameObject(), 301, eShipType::cutter, 60, 30, 20, 100, {0, 0, 2, 2},
                {eUpgrade::cannonFront, eUpgrade::cannonBack}, {});
    ShipData::inst->InitiateData();

    auto sloop = Record(101);
    sloop->hullLeft = 40;
    EXPECT_EQ(Ship_Info::HullTextNum(*sloop), "40 + 50") << "left side first";
    EXPECT_EQ(Ship_Info::SailTextNum(*sloop), "30 + 30");
    EXPECT_EQ(Ship_Info::CrewTextNum(*sloop), "20");
    sloop->crew = 15;
    EXPECT_EQ(Ship_Info::CrewTextNum(*sloop), "15 / 20");
    EXPECT_EQ(Ship_Info::GunsTextNum(*sloop), "8") << "side guns only";
    EXPECT_EQ(Ship_Info::HullText(*sloop), Trl::Get("tHull") + " 40 + 50");

    auto cutter = Record(201);  // bow guns built in
    EXPECT_EQ(Ship_Info::GunsTextNum(*cutter), "12 + 2");
    // The full cutter has 12 side guns and 2 bow guns, 14 in all. With one gone the text drops the
    // split and prints fitted over total, 13 / 14.
    cutter->guns[0] -= 1;
    EXPECT_EQ(Ship_Info::GunsTextNum(*cutter), "13 / 14") << "a missing gun";

    EXPECT_EQ(Ship_Info::GunsTextNum(*Record(301)), "4") << "no side guns: the plain total";
    // This changes the type's shared entry, not one record, so it has to come before the text is
    // asked for.
    ShipData::Get(2581)->haveSails = false;
    EXPECT_EQ(Ship_Info::SailTextNum(*Record(2581)), "---") << "no sails";

    sloop->hold->Clear();
    sloop->hold->SetHold(ToInt(eCargo::wood), 3);
    const std::string load = std::to_string(sloop->hold->GetTotalWeight());
    const std::string size = std::to_string(sloop->hold->GetSize());
    EXPECT_EQ(Ship_Info::CargoTextNum(*sloop), load + " / " + size);
    EXPECT_EQ(Ship_Info::CargoTextNum(*sloop, false), size);
    EXPECT_EQ(Ship_Info::CargoText(*sloop), Trl::Get("tCargoE") + " " + load + " / " + size);
}

TEST_F(Ship_InfoTest, SpeedsTruncateInTextsAndRoundHalfToEvenInThePanel) {
    // Without rounding, further digits are dropped: 12.39 gives 12.3 and 7.99 gives 7.9, not 8.
    // With rounding, a tie goes to the even tenth: 0.25 gives 0.2, while 0.35 gives 0.4. A whole
    // number prints without a decimal.
    struct Row {
        float knots;
        bool round;
        const char* text;
    } rows[] = {{12, false, "12"},   {12, true, "12"},     {12.39f, false, "12.3"}, {12.39f, true, "12.4"},
                {12.5f, false, "12.5"}, {0.25f, true, "0.2"}, {0.35f, true, "0.4"},  {7.99f, false, "7.9"}};
    for (const Row& r : rows) EXPECT_EQ(Ship_Info::SpeedNumber(r.knots, r.round), r.text) << r.knots << " " << r.round;
    ShipData::Get(101)->speed = Vector3{12.39f, 8, 0};
    EXPECT_EQ(Ship_Info::SpeedText(*Record(101)), Trl::Get("tSpeed") + "   12.3 / 8 kn") << "unspawned: the type's";
    EXPECT_EQ(Ship_Info::SpeedText(*Record(101), false), Trl::Get("tSpeed") + " 12.3 / 8 kn");
}

TEST_F(Ship_InfoTest, ThePanelPrintsTheActiveShipAndShowsOnlyTheNoCrewIndicatorBelowMinimumCrew) {
    Ship* s = ActiveShip();
    ASSERT_NE(s, nullptr);
    GameObject* go = GameObject::Create("Panel");
    // The panel stays inactive until its texts, its buttons and the ship's order are set, because
    // activation alone must print the ship: the checks below run with no frame in between.
    go->SetActive(false);
    auto* panel = go->AddComponent<Ship_Info>();
    panel->text = GameObject::Create("Text")->AddComponent<TextMesh>();
    panel->text3 = GameObject::Create("Text3")->AddComponent<TextMesh>();
    for (int i = 0; i < 5; ++i) panel->button.push_back(GameObject::Create("Order" + std::to_string(i)));
    s->manifest->aiType = eAI::follow;
    go->SetActive(true);
    EXPECT_EQ(panel->text->text(), Ship_Info::SailTextNum(*s->manifest) + "\n" + Ship_Info::HullTextNum(*s->manifest));
    const int deadAngle = Mathf::RoundToInt(ShipData::Get(101)->GetDeadAngle(s->manifest.get(), 1) * 2);
    EXPECT_EQ(panel->text3->text(), " " + std::to_string(deadAngle) + "°");
    // One digit per button in index order, so "00010" means only button 3, the follow order here,
    // is showing.
    auto shown = [&] {
        std::string r;
        for (const auto& b : panel->button) r += b->activeSelf() ? "1" : "0";
        return r;
    };
    EXPECT_EQ(shown(), "00010");

    // UpdateButtons switches the indicator at once, but the order itself is checked only after a
    // frame has run.
    s->manifest->crew = 0;
    panel->UpdateButtons();
    EXPECT_EQ(shown(), "00001");
    Frames(1);
    EXPECT_EQ(s->manifest->aiType, eAI::stay) << "a ship without sailing crew stays";

    // With a steam speed on the type, the third text shows that speed in place of the doubled dead
    // angle.
    ShipData::Get(101)->steamSpeed = 9.5f;
    panel->PrintShip();
    EXPECT_EQ(panel->text3->text(), "9.5 kn");
}

// The gift button hands the shown ship's record to the gift window, which then gives that
// ship with its save line.
TEST_F(Ship_InfoTest, TheGiftButtonHandsTheShownShipToTheGiftWindow) {
    Ship* s = ActiveShip();
    ASSERT_NE(s, nullptr);
    GameObject* go = GameObject::Create("Panel");
    auto* panel = go->AddComponent<Ship_Info>();
    auto* giver = GameObject::Create("Gift")->AddComponent<Window_GiftGiver>();
    panel->OnShowGiftGiverWindow();
    EXPECT_EQ(giver->mode, Window_GiftGiver::nothing) << "no window wired: nothing happens";
    panel->windowGiftGiver = giver;
    Engine::Get().RunFrame(0.02f);  // the panel takes the active ship
    panel->OnShowGiftGiverWindow();
    EXPECT_EQ(giver->mode, Window_GiftGiver::ship);
    // Compares pointers, so the window must hold the ship's own record; an equal copy would fail.
    EXPECT_EQ(giver->manifest, s->manifest);
    EXPECT_FALSE(giver->shipSave.empty());
}

}  // namespace

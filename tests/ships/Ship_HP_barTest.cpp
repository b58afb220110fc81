// Tests of the ships' plates: the health plate's bars (each hull side, crew from the minimum,
// the two sail groups), its texts, the enemy plate that gives way to the spyglass icon for a
// merchant, a record shown at once, the ping condition, the class icon and the spyglass that
// looks at the plate's ship.
#include <gtest/gtest.h>

#include <memory>

#include "frame/Trl.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipTypeIcon.h"
#include "ships/Ship_HP_bar.h"
#include "state/ShipData.h"
#include "support/BroadsideFixture.h"
#include "ui/GameConditionResult.h"

namespace {

// Builds plates by hand from bare renderers and a text mesh, then reads the outcome back from the
// `_progress` value on each bar's material. SetUp supplies the ship types and a camera, Active
// makes a ship the player's selected one, and Plate assembles the object under test. Control then
// goes through UpdateBar, SetShipManifest or SetShip, depending on how the plate gets its ship. A
// value of 7, which no real fraction reaches here, is planted where a test must prove that a bar
// was left unwritten.
class Ship_HP_barTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        // Hull 100, sails 100, crew 30 (minimum 10); 12 a merchant of the cargo class.
        AddTypes({{111, eShipType::sloop, 100, 100, 30, 100}, {12, eShipType::cargo, 100, 100, 30, 100}});
        camera = GameObject::Create("Camera");
        // CameraMovement::t is static, so every set-up has to point it at the camera of its own
        // test.
        CameraMovement::t = camera->transform();
    }
    // Each bar gets a material of its own, so a value written for one bar cannot show up on
    // another.
    static Ref<MeshRenderer> Bar(const std::string& name) {
        auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::make_shared<Material>("Unlit/Color"));
        return r;
    }
    // Reads through material(), the accessor the tests also use to plant a value, so a planted 7
    // comes back unless the plate has overwritten it.
    static float Progress(const Ref<MeshRenderer>& bar) { return bar->material()->GetFloat("_progress"); }
    // The flags choose where the ship comes from: `player` for the selected ship, `enemy` for the
    // one in view. With both false the test itself hands over a record or a ship.
    Ship_HP_bar* Plate(bool player, bool enemy) {
        GameObject* go = GameObject::Create("Plate");
        go->AddComponent<MeshRenderer>();
        auto* p = go->AddComponent<Ship_HP_bar>();
        p->playerShip = player;
        p->enemyShip = enemy;
        p->barR = Bar("R");
        p->barL = Bar("L");
        p->barC = Bar("C");
        p->barS = Bar("S");
        p->barSB = Bar("SB");
        p->luneta = Bar("Luneta");
        p->text = GameObject::Create("Text")->AddComponent<TextMesh>();
        return p;
    }
    // Returns its argument so that the call can wrap SetOut.
    Ship* Active(Ship* s) {
        ShipControl* c = Controls({s});
        c->SelectShipLocal(s);
        return s;
    }
    GameObject* camera = nullptr;
};

TEST_F(Ship_HP_barTest, ThePlayersPlateShowsEachSideCrewFromTheMinimumAndBothSailGroups) {
    Ship* s = Active(SetOut(playerParty, 0, 0, 0, 111));
    Manifest& m = *s->manifest;
    // The four values differ, so a bar fed from the wrong field fails: against the type's 100 they
    // give 0.5, 1, 0.4 and 0.8.
    m.hull = 50;
    m.hullLeft = 100;
    m.sail = 40;
    m.sailBack = 80;
    struct Case {
        int crew;
        float fraction;
    };
    // The crew fraction is (crew - 10) / (30 - 10): 20 gives 0.5, 10 gives 0 and 5 gives -0.25.
    for (const Case& k : {Case{20, 0.5f}, Case{10, 0}, Case{5, -0.25f}}) {
        SCOPED_TRACE(k.crew);
        m.crew = k.crew;
        // A new plate for each case, because the previous one's right bar still holds the planted
        // 7.
        Ship_HP_bar* p = Plate(true, false);
        p->UpdateBar();
        EXPECT_FLOAT_EQ(Progress(p->barR), 0.5f);
        EXPECT_FLOAT_EQ(Progress(p->barL), 1);
        EXPECT_FLOAT_EQ(Progress(p->barC), k.fraction) << "not clamped below the minimum";
        EXPECT_FLOAT_EQ(Progress(p->barS), 0.4f);
        EXPECT_FLOAT_EQ(Progress(p->barSB), 0.8f);
        EXPECT_EQ(p->text->text(), ShipData::GetTypeName(111) + "\n" + s->GetSpeedKNString() + " kn\n" + Trl::Get("tNeutralShip"));
        // A value that did not change is not written again.
        p->barR->material()->SetFloat("_progress", 7);
        p->UpdateBar();
        EXPECT_FLOAT_EQ(Progress(p->barR), 7);
    }
}

TEST_F(Ship_HP_barTest, TheEnemyPlateShowsTheShipInViewAndGivesWayToTheSpyglassIconForAMerchant) {
    Active(SetOut(playerParty, 0, 0, 0, 111));
    Ship* warship = SetOut(3, 0, 200, 0, 111);
    Ship_HP_bar* p = Plate(false, true);
    p->UpdateBar();
    EXPECT_EQ(p->GetShip(), warship);
    EXPECT_TRUE(p->barR->gameObject()->activeSelf());
    EXPECT_TRUE(p->r->enabled());
    EXPECT_FALSE(p->luneta->gameObject()->activeSelf());
    EXPECT_EQ(p->text->text(), ShipData::GetTypeName(111) + "\n" + warship->GetSpeedKNString() + " kn");

    // Destroyed at once, so that the merchant set out on the same spot is the one the plate finds.
    // The plate itself is kept, which tests the change from bars to icon.
    Object::DestroyImmediate(warship->gameObject());
    Ship* merchant = SetOut(3, 0, 200, 0, 12);
    p->UpdateBar();
    EXPECT_EQ(p->GetShip(), merchant);
    EXPECT_FALSE(p->barR->gameObject()->activeSelf());
    EXPECT_FALSE(p->r->enabled());
    EXPECT_TRUE(p->luneta->gameObject()->activeSelf());
    // A merchant's plate names the type only: the speed line goes together with the bars.
    EXPECT_EQ(p->text->text(), ShipData::GetTypeName(12));
}

TEST_F(Ship_HP_barTest, ARecordShowsAtOnceAndStopsTheRefresh) {
    auto record = Record(-1, 111);
    record->hullLeft = 25;
    Ship_HP_bar* p = Plate(false, false);
    // No UpdateBar call and no frame comes between this and the check, so the call itself must
    // write the bar: 25 / 100 = 0.25.
    p->SetShipManifest(record);
    EXPECT_FLOAT_EQ(Progress(p->barL), 0.25f);
    p->barL->material()->SetFloat("_progress", 7);
    // Frames have to run here, since a refresh driven by them would replace the 7 with 0.25.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Progress(p->barL), 7) << "no refresh while a record is shown";
    // A null record empties the plate: bar and text objects are switched off instead of keeping
    // their last values.
    p->SetShipManifest(nullptr);
    EXPECT_FALSE(p->barL->gameObject()->activeSelf());
    EXPECT_FALSE(p->text->gameObject()->activeSelf());
}

TEST_F(Ship_HP_barTest, ThePingConditionAsksForAThirdLine) {
    Ship_HP_bar* p = Plate(false, false);
    auto ask = [p](const char* param, const char* text) {
        p->text->SetText(text);
        // The result starts as false, so a true can come only from the handler. Parameter "1" asks
        // that a third line is there, "0" that it is not.
        GameConditionResult r{param, false};
        p->GameCondition_CanShowPlatePing(r);
        return r.result;
    };
    EXPECT_TRUE(ask("1", "a\nb\nc"));
    EXPECT_FALSE(ask("1", "a\nb"));
    EXPECT_TRUE(ask("0", "a\nb"));
    EXPECT_FALSE(ask("0", "a\nb\nc"));
}

TEST_F(Ship_HP_barTest, TheClassIconCountsThePlayersShipsOfItsClass) {
    auto owned = std::make_shared<Material>("Unlit/Color");
    auto notOwned = std::make_shared<Material>("Unlit/Color");
    auto make = [&](eShipType type) {
        GameObject* go = GameObject::Create("Icon");
        // Kept inactive until all fields are filled, so that activation finds the type, the
        // material and the text in place.
        go->SetActive(false);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(notOwned);
        auto* icon = go->AddComponent<ShipTypeIcon>();
        icon->type = type;
        icon->materialOK = owned;
        icon->text = GameObject::Create("Text")->AddComponent<TextMesh>();
        go->SetActive(true);
        return icon;
    };
    Record(-1, 111);
    Record(-1, 111);
    ShipTypeIcon* sloops = make(eShipType::sloop);
    EXPECT_EQ(sloops->text->text(), ShipData::GetClassName(eShipType::sloop) + " x2");
    EXPECT_EQ(sloops->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial(), owned);
    // Both records are sloops, so the frigate icon shows the bare class name without a count and
    // keeps the material it was made with.
    ShipTypeIcon* frigates = make(eShipType::frigate);
    EXPECT_EQ(frigates->text->text(), ShipData::GetClassName(eShipType::frigate));
    EXPECT_EQ(frigates->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial(), notOwned);
}

TEST_F(Ship_HP_barTest, TheSpyglassLooksAtThePlatesShipBeforeTheOneInView) {
    Ship* s = SetOut(playerParty, 0, 0, 0, 111);
    ShipControl* c = Controls({s});
    c->SelectShipLocal(s);
    Ship* inView = SetOut(3, 0, 200, 0, 111);
    Ship* plated = SetOut(3, 200, 0, 0, 111);
    Ship_HP_bar* p = Plate(false, false);
    p->SetShip(plated);
    // The control reaches the plate through this field; the ship set on the plate then goes before
    // the one in view.
    c->enemyHPbar = p;
    c->ZoomOnOff();
    EXPECT_EQ(c->enemy.get(), plated);
    EXPECT_NE(c->enemy.get(), inView);
    // The plate's ship lies 200 along x from the player's, so the direction's x is 1; for the ship
    // in view it would be near 0.
    EXPECT_NEAR(CameraMovement::GetSpyglassDir().x, 1, 1e-4f);
    c->ZoomOnOff();
}

}  // namespace

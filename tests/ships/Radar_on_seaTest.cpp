// Tests of the sea radar: the ring of icons around the active ship (a circle for a short
// ship, an ellipse for a long one), icons lost with their ship and gained at the next
// refresh, the wreck's range, the area's fort in its threat colour, and the helpers setting
// that hides every icon.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "ships/Radar_on_sea.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "world/Fort.h"
#include "world/OpenWorldGenerator.h"

namespace {

class Radar_on_seaTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        MUI_data::Set(eCheck::showHelpers, true);
        OpenWorldGenerator::wreck = nullptr;
        active = SetOut(playerParty);
        c = Controls({active});
        c->SelectShipLocal(active);
        GameObject* go = GameObject::Create("Radar");
        go->SetActive(false);
        radar = go->AddComponent<Radar_on_sea>();
        for (int i = 0; i < 10; ++i) {
            GameObject* t = GameObject::Create("Icon" + std::to_string(i));
            t->AddComponent<MeshRenderer>();
            radar->templates.emplace_back(t);
        }
        go->SetActive(true);
    }
    void TearDown() override {
        if (OpenWorldGenerator::wreck) Object::DestroyImmediate(OpenWorldGenerator::wreck.get());
        OpenWorldGenerator::wreck = nullptr;
        BroadsideFixture::TearDown();
    }
    // The icon of a ship at the last refresh.
    GameObject* IconOf(const Ship* s) const {
        for (size_t i = 0; i < radar->ships.size() && i < radar->icons.size(); ++i)
            if (radar->ships[i].get() == s) return radar->icons[i].get();
        return nullptr;
    }
    float FromActive(const GameObject* icon) const {
        return Vector3::Distance(icon->transform()->position(), active->transform()->position());
    }
    Ship* active = nullptr;
    ShipControl* c = nullptr;
    Radar_on_sea* radar = nullptr;
};

TEST_F(Radar_on_seaTest, IconsRingTheShipOnACircleOrOutsideALongHull) {
    Ship* ahead = SetOut(3, 0, 300);
    Ship* abeam = SetOut(3, 300, 0);
    Seconds(1.1f);  // the first refresh comes 1 s after start
    GameObject* a = IconOf(ahead);
    GameObject* b = IconOf(abeam);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(IconOf(active)->activeSelf()) << "the active ship has no icon shown";
    active->sizeV.z = 30;
    Frames(1);
    EXPECT_NEAR(FromActive(a), 27, 0.05f);
    EXPECT_NEAR(FromActive(b), 27, 0.05f);
    EXPECT_NEAR(a->transform()->localEulerAngles().x, 90, 0.01f) << "flat on the water";
    active->sizeV.z = 70;
    Frames(1);
    EXPECT_NEAR(FromActive(a), 62, 0.05f) << "straight ahead: 27 + 70 − 35";
    EXPECT_NEAR(FromActive(b), 27, 0.05f) << "abeam the ellipse is 35 wide";

    MUI_data::Set(eCheck::showHelpers, false);
    Frames(1);
    EXPECT_FALSE(a->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(a->activeSelf()) << "hidden, not destroyed";
}

TEST_F(Radar_on_seaTest, ALostShipLosesItsIconAtOnceANewOneGetsOneAtTheNextRefresh) {
    Ship* gone = SetOut(3, 0, 300);
    Seconds(1.1f);
    GameObject* icon = IconOf(gone);
    ASSERT_NE(icon, nullptr);
    Ref<GameObject> iconRef(icon);
    Object::DestroyImmediate(gone->gameObject());
    Frames(2);
    EXPECT_FALSE(iconRef) << "destroyed with its ship";
    Ship* late = SetOut(3, 300, 0);
    EXPECT_EQ(IconOf(late), nullptr);
    Seconds(5.4f);
    EXPECT_NE(IconOf(late), nullptr) << "at most 5.3 s later";
}

TEST_F(Radar_on_seaTest, TheWreckShowsWithinEightHundredUnits) {
    Seconds(1.1f);
    for (auto [distance, shown] : {std::pair{799.0f, true}, std::pair{801.0f, false}}) {
        SCOPED_TRACE(distance);
        if (OpenWorldGenerator::wreck) Object::DestroyImmediate(OpenWorldGenerator::wreck.get());
        GameObject* w = GameObject::Create("Wreck");
        w->transform()->SetPosition(active->transform()->position() + Vector3{distance, 0, 0});
        OpenWorldGenerator::wreck = w;
        Frames(1);
        ASSERT_TRUE(radar->iconWreck);
        EXPECT_EQ(radar->iconWreck->activeSelf(), shown);
    }
}

TEST_F(Radar_on_seaTest, TheFortShowsInItsThreatColourAndHidesInThePlayersTownOrOnceDestroyed) {
    constexpr int town = 104;
    AddLocation(town, true, 1);
    PlayerWrite(Player::area) = town;
    PlayerWrite(Player::anchored) = true;  // the fort holds fire
    active->manifest->flag = 0;           // a flag the town's fort fires at
    GameObject* go = GameObject::Create("Fort");
    go->transform()->SetPosition(active->transform()->position() + Vector3{0, 0, 300});
    Fort* fort = go->AddComponent<Fort>();
    Seconds(1.1f);
    ASSERT_TRUE(radar->iconFort);
    EXPECT_EQ(radar->iconFort->name(), "Icon4(Clone)") << "a fort that targets the player";
    EXPECT_TRUE(radar->iconFort->activeSelf());
    const Vector3 d = radar->iconFort->transform()->position() - active->transform()->position();
    EXPECT_NEAR(d.z, 27, 0.05f) << "on the ring, towards the fort";
    EXPECT_NEAR(d.x, 0, 0.05f);

    // The player's own town: no icon, and its fort does not threaten.
    PlayerWrite(Player::towns).emplace();
    PlayerWrite(Player::towns)->push_back(town);
    Seconds(5.4f);
    ASSERT_TRUE(radar->iconFort);
    EXPECT_EQ(radar->iconFort->name(), "Icon9(Clone)");
    EXPECT_FALSE(radar->iconFort->activeSelf());

    PlayerWrite(Player::towns)->clear();
    Seconds(5.4f);
    ASSERT_TRUE(radar->iconFort);
    EXPECT_EQ(radar->iconFort->name(), "Icon4(Clone)") << "the colour follows at the next refresh";
    EXPECT_TRUE(radar->iconFort->activeSelf());
    fort->Hit(fort->maxHP);
    Frames(1);
    EXPECT_FALSE(radar->iconFort->activeSelf()) << "a destroyed fort has no icon";
}

}  // namespace

// Tests of the sea radar: the ring of icons around the active ship (a circle for a short
// ship, an ellipse for a long one), icons lost with their ship and gained at the next
// refresh, the wreck's range, the area's fort in its threat colour, the quest target (the
// main quest line's, else the side quests'), and the helpers setting that hides every icon.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "quests/QAction.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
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

// Sets each test on the sea with a selected player ship and a running radar. The radar's ten
// templates are bare objects told apart by name alone, so a test can read from a clone's name
// which template it was made from. The helpers setting and the wreck are static state, so SetUp
// puts both into a known state before the radar runs.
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
        // Kept inactive while the component is added and its templates are filled in, so that the
        // radar does not start with an empty template list.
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
        // The wreck is held by a static reference, so it is destroyed and cleared here, or the
        // next test's radar would find it.
        if (OpenWorldGenerator::wreck) Object::DestroyImmediate(OpenWorldGenerator::wreck.get());
        OpenWorldGenerator::wreck = nullptr;
        BroadsideFixture::TearDown();
    }
    // The icon of a ship at the last refresh.
    GameObject* IconOf(const Ship* s) const {
        // The radar keeps ships and icons as parallel lists, paired by index. Checking both sizes
        // keeps the lookup in range if one is longer, and a ship not yet taken up by a refresh
        // gives null.
        for (size_t i = 0; i < radar->ships.size() && i < radar->icons.size(); ++i)
            if (radar->ships[i].get() == s) return radar->icons[i].get();
        return nullptr;
    }
    float FromActive(const GameObject* icon) const {
        // A distance in space, so height counts too: at 27 units along the water, an icon about
        // 1.7 units higher or lower would already miss the 0.05 tolerance.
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
    // Changing the length on a live ship needs no new refresh: one frame moves the icons, so the
    // pointers fetched above stay good.
    active->sizeV.z = 30;
    Frames(1);
    EXPECT_NEAR(FromActive(a), 27, 0.05f);
    EXPECT_NEAR(FromActive(b), 27, 0.05f);
    EXPECT_NEAR(a->transform()->localEulerAngles().x, 90, 0.01f) << "flat on the water";
    active->sizeV.z = 70;
    Frames(1);
    EXPECT_NEAR(FromActive(a), 62, 0.05f) << "straight ahead: 27 + 70 − 35";
    EXPECT_NEAR(FromActive(b), 27, 0.05f) << "abeam the ellipse is 35 wide";

    // The setting also acts within a frame. It switches off the renderer and leaves the object
    // active, unlike the active ship's icon, which is itself inactive.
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
    // A raw pointer could not be tested after the icon is destroyed; the Ref turns false instead.
    Ref<GameObject> iconRef(icon);
    Object::DestroyImmediate(gone->gameObject());
    Frames(2);
    EXPECT_FALSE(iconRef) << "destroyed with its ship";
    Ship* late = SetOut(3, 300, 0);
    EXPECT_EQ(IconOf(late), nullptr);
    // Just over the longest gap of 5.3 s between refreshes, so one has surely come whatever the
    // moment the ship appeared.
    Seconds(5.4f);
    EXPECT_NE(IconOf(late), nullptr) << "at most 5.3 s later";
}

TEST_F(Radar_on_seaTest, TheWreckShowsWithinEightHundredUnits) {
    Seconds(1.1f);
    // The two distances bracket the limit of 800 by one unit each way. The wreck of the first pass
    // is destroyed before the second is placed, and TearDown removes the last.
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
    // The template is chosen only at a refresh, so the test waits one out. The icon is then a
    // clone of another template, which is why radar->iconFort is read anew after each wait.
    Seconds(5.4f);
    ASSERT_TRUE(radar->iconFort);
    EXPECT_EQ(radar->iconFort->name(), "Icon9(Clone)");
    EXPECT_FALSE(radar->iconFort->activeSelf());

    PlayerWrite(Player::towns)->clear();
    Seconds(5.4f);
    ASSERT_TRUE(radar->iconFort);
    EXPECT_EQ(radar->iconFort->name(), "Icon4(Clone)") << "the colour follows at the next refresh";
    EXPECT_TRUE(radar->iconFort->activeSelf());
    // A blow of the full maxHP destroys the fort at once. One frame is enough here, as showing or
    // hiding does not wait for a refresh.
    fort->Hit(fort->maxHP);
    Frames(1);
    EXPECT_FALSE(radar->iconFort->activeSelf()) << "a destroyed fort has no icon";
}


// A main quest action that points at one position.
struct PointsAt : QAction {
    explicit PointsAt(Vector3 p) : at(p) {}
    // Always a list of one position, whatever the state of the quest.
    std::optional<std::vector<Vector3>> GetTargetsPosition() override { return std::vector<Vector3>{at}; }
    Vector3 at;
};

// The two targets lie at right angles, the side quests' ship along x and the main quest's point
// along z, so the offset shows which one won. With a length of 30 the ring is a circle of 27, and
// 27 + 5 = 32: the second row expects (32, 0) in x and z, the third (0, 32).
TEST_F(Radar_on_seaTest, TheQuestIconPointsAtTheMainQuestsTargetElseAtTheSideQuestsShip) {
    active->sizeV.z = 30;
    Ship* sideTarget = SetOut(3, 300, 0);
    auto* side = GameObject::Create("SideQuests")->AddComponent<SideQuestsManager>();
    const Vector3 here = active->transform()->position();
    struct Row {
        const char* name;
        bool mainTarget;
        bool sideShips;
        bool shown;
        Vector3 towards;  // unit direction from the active ship
    };
    const Row rows[] = {
        {"no quest target at all", false, false, false, {}},
        {"the side quests' ship only", false, true, true, {1, 0, 0}},
        {"the main quest line's target wins", true, true, true, {0, 0, 1}},
        {"the main quest line's target alone", true, false, true, {0, 0, 1}},
    };
    Seconds(1.1f);
    // Each row sets or clears both sources, so nothing carries over from the row before.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.mainTarget)
            QuestsManager::activeAction = std::make_unique<PointsAt>(here + Vector3{0, 0, 400});
        else
            QuestsManager::activeAction.reset();
        if (r.sideShips)
            side->targetShips.emplace(std::vector<Ref<Ship>>{Ref<Ship>(sideTarget)});
        else
            side->targetShips.reset();
        Frames(1);
        ASSERT_TRUE(radar->iconQuest);
        EXPECT_EQ(radar->iconQuest->activeSelf(), r.shown);
        // A hidden icon has no direction to check, so the first row leaves its vector empty.
        if (!r.shown) continue;
        // On the ring (27) and 5 units beyond it at the opening zoom.
        const Vector3 d = radar->iconQuest->transform()->position() - here;
        EXPECT_NEAR(d.x, r.towards.x * 32, 0.05f);
        EXPECT_NEAR(d.z, r.towards.z * 32, 0.05f);
    }
    // The action is static and would otherwise outlive this test and give later ones a main quest
    // target.
    QuestsManager::activeAction.reset();
}

}  // namespace

// Tests of the sea loot: a wreck searched by a slow ship in reach (gold, a sailor,
// Varnholt's extra gold; never at 40 knots or more), the circle and the hint with and
// without helpers, a quest wreck's quicker checks; a crate's goods (the message tells
// what went into the hold), survivors (crew, a lone one's gold), no loot in a match, and
// crates that go on a hit unless immortal.
#include <gtest/gtest.h>

#include <string>

#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "quests/Window_Quest.h"
#include "screens/Message.h"
#include "screens/Mission_UI.h"
#include "ships/ShipControl.h"
#include "state/Captains.h"
#include "state/Cargo.h"
#include "state/CargoHold.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eCaptain.h"
#include "state/eCargo.h"
#include "support/BroadsideFixture.h"
#include "ui/MUI_data.h"
#include "ui/MUI_multipage_text.h"
#include "ui/MUI_setup_LineBreak.h"
#include "ui/game/IngameUI.h"
#include "world/FloatingCrate.h"
#include "world/Wreck.h"

namespace {

// Knots per unit of Ship::currentSpeed.
constexpr float knotsPerSpeed = 19.4385f;

class SeaLootTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        Reset();
        Trl::Has("tGold");
        own = SetOut(0);
        ASSERT_NE(own, nullptr);
        own->manifest->crew = 1;
        ShipControl* c = Controls({own});
        c->SelectShipLocal(own);
        hud = GameObject::Create("HUD");
        hud->AddComponent<IngameUI>();
        Mission_UI* ui = GameObject::Create("Mission_UI")->AddComponent<Mission_UI>();
        GameObject* w = GameObject::Create("Window_Quest");
        GameObject* area = GameObject::Create("Text");
        area->transform()->SetParent(w->transform(), false);
        text = area->AddComponent<TextMesh>();
        area->AddComponent<MUI_setup_LineBreak>()->wantedWidth = 1000;
        area->AddComponent<MUI_multipage_text>()->maxLines = 100;
        window = w->AddComponent<Window_Quest>();
        window->dialogText = window->dialogTextFullWidth = text;
        w->SetActive(false);
        ui->windowQuest = window;
        MUI_data::Set(eCheck::showHelpers, true);
    }
    void TearDown() override {
        Reset();
        BroadsideFixture::TearDown();
    }
    static void Reset() {
        Wreck::ResetForTests();
        FloatingCrate::ResetForTests();
        Mission_UI::ResetForTests();
        Message::ResetForTests();
        IngameUI::ResetForTests();
    }
    // A copy of the template at (x, 0, z), past its start.
    template <class T>
    static T* Place(const std::string& name, float x, float z = 0) {
        GameObject* go = Object::Instantiate(*Templates::Get(name), Vector3{x, 0, z}, Quaternion::identity);
        Frames(1);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The ship moved to (x, 0, 0) sailing at the speed in knots.
    // (The ship's own update is switched off, so that its speed stays as set.)
    void Sail(float x, float knots) {
        own->transform()->SetPosition(Vector3{x, 0, 0});
        own->currentSpeed = knots / knotsPerSpeed;
        own->SetEnabled(false);
    }
    // Closes the bosun's message, so that the HUD counts as visible again.
    std::string Said() {
        std::string t = window->gameObject()->activeSelf() ? text->text() : std::string();
        window->gameObject()->SetActive(false);
        return t;
    }
    void Varnholt() { own->manifest->captains->AddCaptain(static_cast<int>(eCaptain::Varnholt)); }

    Ship* own = nullptr;
    GameObject* hud = nullptr;
    Window_Quest* window = nullptr;
    TextMesh* text = nullptr;
};

// At 40 knots or more the circle shows but the wreck waits; at 39 it is searched within
// 120 units: the ship stops, a sailor joins and the gold is in the purse.
TEST_F(SeaLootTest, AWreckIsSearchedBySlowShipsInReachOnly) {
    Ref<Wreck> w = Place<Wreck>("Wreck_1", 100);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->circle);
    EXPECT_EQ(w->circle->transform()->parent(), nullptr) << "the circle lies on the water by itself";
    Sail(0, 45);
    const int gold = Player::gold;
    Seconds(6);
    EXPECT_TRUE(w->circle->activeSelf());
    EXPECT_FALSE(w->WasLooted()) << "too fast";
    EXPECT_EQ(w->circle->transform()->position().x, 100);
    Sail(0, 39);
    own->sailState = eSailState::full;
    Seconds(5.5f);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->WasLooted());
    EXPECT_FALSE(w->circle->activeSelf());
    EXPECT_EQ(own->sailState, eSailState::none) << "the ship stops";
    EXPECT_EQ(own->manifest->crew, 2);
    const int found = Player::gold - gold;
    EXPECT_GE(found, 22);
    EXPECT_LT(found, 77);
    EXPECT_NE(Said().find(std::to_string(found)), std::string::npos) << "the bosun tells the gold";
    // Far off, the circle hides; nothing is searched twice.
    Sail(600, 0);
    Seconds(11);
    EXPECT_EQ(Player::gold - gold, found);
}

TEST_F(SeaLootTest, WreckGoldRangesWithAndWithoutVarnholt) {
    for (bool varnholt : {false, true}) {
        if (varnholt) Varnholt();
        int lo = 1 << 30, hi = 0;
        for (int i = 0; i < 200; ++i) {
            Wreck* w = Place<Wreck>("Wreck_2", 50);
            w->ship = own;
            const int before = Player::gold;
            w->Loot();
            Said();
            lo = std::min(lo, Player::gold - before);
            hi = std::max(hi, Player::gold - before);
            Object::DestroyImmediate(w->gameObject());
        }
        EXPECT_GE(lo, varnholt ? 22 + 44 : 22);
        EXPECT_LE(hi, varnholt ? 76 + 98 : 76);
        EXPECT_GT(hi - lo, varnholt ? 60 : 30) << "the draws spread";
    }
    EXPECT_EQ(own->manifest->crew, ShipData::GetCrew(*own->manifest)) << "the crew grows to its type's size at most";
}

// Without helpers the circle is there but not drawn, and no hint is shown.
TEST_F(SeaLootTest, TheHintAndTheDrawnCircleFollowTheHelpersSetting) {
    for (bool helpers : {true, false}) {
        MUI_data::Set(eCheck::showHelpers, helpers);
        Message::ResetForTests();
        Ref<Wreck> w = Place<Wreck>("Wreck_3", 300);
        Sail(0, 60);
        Seconds(6);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->circle->activeSelf());
        Renderer* r = w->circle->GetComponentInChildren<Renderer>(true);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->enabled(), helpers);
        Object::DestroyImmediate(w->gameObject());
    }
}

// A quest's wreck looks every 2 s; without the quest's leave it shows no circle and is
// never searched.
TEST_F(SeaLootTest, AQuestWreckChecksSoonerAndWaitsForTheQuest) {
    Ref<Wreck> w = Place<Wreck>("Quests/QuestWreck", 50);
    w->SetOnlyQuestLoot();
    Sail(0, 0);
    Seconds(5.2f);
    const float first = w->time;
    Seconds(2);
    EXPECT_NEAR(w->time - first, 2, 0.05f) << "every 2 s";
    Seconds(10);
    EXPECT_FALSE(w->WasLooted()) << "no quest allows it";
    EXPECT_FALSE(w->circle->activeSelf());
}

// A crate is picked up by a slow ship in reach and goes. Into a hold with room for one
// of the lighter goods (40 units of weight), a crate of 2 or 3 adds 1 and says 1, with the
// word that the hold is full; a good that does not fit at all is told as found.
TEST_F(SeaLootTest, ACrateAddsWhatTheHoldTakesAndSaysSo) {
    CargoHold& hold = *own->manifest->hold;
    Ref<FloatingCrate> crate = Place<FloatingCrate>("FloatingCrate", 50);
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->sailors, 0);
    Sail(0, 10);
    const int before = hold.GetTotalWeight();
    Seconds(6);
    EXPECT_FALSE(crate) << "picked up and gone";
    EXPECT_GT(hold.GetTotalWeight(), before);
    EXPECT_EQ(Said().find(Trl::Get("tButWeHaveNoSpace")), std::string::npos);
    bool partly = false, none = false;
    for (int i = 0; i < 60; ++i) {
        FloatingCrate* c = Place<FloatingCrate>("FloatingCrate", 50);
        c->ship = own;
        hold.SetSize(hold.GetTotalWeight() + 40);
        std::vector<int> had;
        for (int g = 0; g < goodsCount; ++g) had.push_back(hold.GetCount(g));
        c->Loot();
        const std::string said = Said();
        EXPECT_NE(said.find(Trl::Get("tButWeHaveNoSpace")), std::string::npos) << said;
        int good = noGood, added = 0;
        for (int g = 0; g < goodsCount; ++g)
            if (hold.GetCount(g) != had[static_cast<size_t>(g)]) good = g, added = hold.GetCount(g) - had[static_cast<size_t>(g)];
        if (good != noGood) {
            EXPECT_EQ(added, 1);
            EXPECT_NE(said.find(Trl::GetFormat("tCargoFound", "1", Cargo::GetName(good))), std::string::npos) << said;
            partly = true;
        } else {
            none = true;
        }
    }
    EXPECT_TRUE(partly && none) << "both kinds of good were drawn";
}

// One survivor brings 3 to 24 gold; two or more join the crew and bring none.
TEST_F(SeaLootTest, SurvivorsJoinTheCrewAndALoneOneBringsGold) {
    own->manifest->crew = 1;
    int lo = 1 << 30, hi = 0;
    for (int i = 0; i < 100; ++i) {
        FloatingCrate* c = Place<FloatingCrate>("FloatingSailor", 40);
        ASSERT_EQ(c->sailors, 1);
        c->ship = own;
        const int before = Player::gold;
        c->Loot();
        Said();
        lo = std::min(lo, Player::gold - before);
        hi = std::max(hi, Player::gold - before);
    }
    EXPECT_GE(lo, 3);
    EXPECT_LE(hi, 24);
    own->manifest->crew = 1;
    FloatingCrate* boat = Place<FloatingCrate>("FloatingBoat3", 40);
    ASSERT_EQ(boat->sailors, 3);
    boat->ship = own;
    const int before = Player::gold;
    boat->Loot();
    EXPECT_EQ(Player::gold, before);
    EXPECT_EQ(own->manifest->crew, 4);
    EXPECT_NE(Said().find("3"), std::string::npos);
}

TEST_F(SeaLootTest, NoCrateIsLootedDuringAMatch) {
    GameObject* go = GameObject::Create("MultiplayerGame");
    MultiplayerGame::instance = go->AddComponent<MultiplayerGame>();
    Ref<FloatingCrate> crate = Place<FloatingCrate>("FloatingCrate", 30);
    Sail(0, 0);
    Seconds(12);
    EXPECT_TRUE(crate);
    MultiplayerGame::instance = nullptr;
    Seconds(6);
    EXPECT_FALSE(crate);
}

TEST_F(SeaLootTest, AHitSinksACrateButNotAnImmortalOne) {
    Ref<FloatingCrate> crate = Place<FloatingCrate>("FloatingCrate", 900);
    Ref<FloatingCrate> boat = Place<FloatingCrate>("FloatingBoat2", 950);
    ASSERT_TRUE(boat->immortal);
    crate->gameObject()->SendMessage("Hit", {}, SendMessageOptions::RequireReceiver);
    boat->gameObject()->SendMessage("Hit", {}, SendMessageOptions::RequireReceiver);
    Frames(1);
    EXPECT_FALSE(crate);
    EXPECT_TRUE(boat);
}

}  // namespace

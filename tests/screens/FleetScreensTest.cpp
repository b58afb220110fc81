// The fleet orders screen and the fleet list: the orders screen fills itself once the
// first ship is spawned; an order reaches the ship's pilot at once, is refused below the
// minimum sailing crew and, on the list, right after a scroll; ammunition controls show
// only what the hold carries and a choice the hold lacks changes nothing; the all-ships
// controls reach every line; the list's speeds round their tenths half to even, its
// scroll area has no size for one or two lines, and in the lobby the choice is stored per
// tier, a second choice in a tier replacing the first, and found again by its date.
#include <gtest/gtest.h>

#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/MultiplayerShipInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/io/Prefs.h"
#include "platform/render/TextMesh.h"
#include "platform/text/DateTime.h"
#include "screens/ship/Ship_UI_AI_Control.h"
#include "screens/ship/Ship_UI_AI_ShipLine.h"
#include "screens/ship/Ship_UI_ShipLine.h"
#include "screens/ship/Ship_UI_Ships.h"
#include "ships/CannonBattery.h"
#include "ships/ShipAI.h"
#include "state/Upgrade.h"
#include "state/eAI.h"
#include "state/eCargo.h"
#include "state/eParty.h"
#include "state/eUpgrade.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_Input.h"
#include "ui/MUI_Scroll.h"

namespace {

constexpr int follow = static_cast<int>(eAI::follow), escape = static_cast<int>(eAI::escape);

GameObject* Child(const std::string& name, GameObject* parent) {
    GameObject* c = GameObject::Create(name);
    c->transform()->SetParent(parent->transform(), false);
    return c;
}

class FleetScreensTest : public BroadsideFixture {
protected:
    void TearDown() override {
        MultiplayerSession::instance = nullptr;
        MUI_Input::drag = false;
        BroadsideFixture::TearDown();
    }
    Ship* Own(float x) {
        Ship* s = SetOut(playerParty, x, 0);
        if (!s) return nullptr;
        PlayerWrite(Player::manifest)->push_back(s->manifest);
        if (!ShipControl::instance) ShipControl::instance = Controls({});
        ShipControl::instance->AddShipLocal(s);
        return s;
    }
    // The orders screen with a line template: five order/no-crew markers, five ammunition
    // controls.
    Ship_UI_AI_Control* OrdersScreen() {
        GameObject* go = GameObject::Create("AIControl");
        go->SetActive(false);
        GameObject* prefab = Child("Line", go);
        auto* l = prefab->AddComponent<Ship_UI_AI_ShipLine>();
        for (int i = 0; i < 5; ++i) l->text.emplace_back(Child("Text" + std::to_string(i), prefab)->AddComponent<TextMesh>());
        for (int i = 0; i < 5; ++i) l->button.emplace_back(Child("Marker" + std::to_string(i), prefab));
        for (int i = 0; i < 5; ++i) l->ammoButton.emplace_back(Child("Ammo" + std::to_string(i), prefab));
        auto* screen = go->AddComponent<Ship_UI_AI_Control>();
        screen->linePrefab = prefab;
        return screen;
    }
    static Ship_UI_AI_ShipLine* LineOf(Ship_UI_AI_Control* c, size_t i) {
        return c->line.at(i)->GetComponent<Ship_UI_AI_ShipLine>();
    }
    Ship_UI_Ships* FleetList() {
        GameObject* go = GameObject::Create("Ships");
        go->SetActive(false);
        GameObject* prefab = Child("Line", go);
        auto* l = prefab->AddComponent<Ship_UI_ShipLine>();
        for (int i = 0; i < 11; ++i) l->text.emplace_back(Child("Text" + std::to_string(i), prefab)->AddComponent<TextMesh>());
        for (int i = 0; i < 6; ++i) l->button.emplace_back(Child("Button" + std::to_string(i), prefab));
        auto* list = go->AddComponent<Ship_UI_Ships>();
        list->linePrefab = prefab;
        list->scrollerObject = Child("Scroller", go);
        list->scrollerObject->AddComponent<MUI_Scroll>();
        return list;
    }
    static Ship_UI_ShipLine* LineOf(Ship_UI_Ships* c, size_t i) { return c->line.at(i)->GetComponent<Ship_UI_ShipLine>(); }
};

TEST_F(FleetScreensTest, TheOrdersScreenFillsOnceAShipIsSpawnedAndOrdersReachThePilot) {
    Ship_UI_AI_Control* screen = OrdersScreen();
    screen->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_TRUE(screen->line.empty()) << "no ship yet";
    Ship* a = Own(0);
    ASSERT_NE(a, nullptr);
    Frames(1);
    EXPECT_EQ(screen->line.size(), 1u) << "filled as soon as the first ship exists";
    Ship* b = Own(40);
    ASSERT_NE(b, nullptr);
    b->manifest->crew = ShipData::GetMinCrew(b->manifest->typeID) - 1;
    b->manifest->aiType = eAI::attack;
    screen->gameObject()->SetActive(false);
    screen->gameObject()->SetActive(true);
    Frames(2);
    ASSERT_EQ(screen->line.size(), 2u);
    EXPECT_FALSE(screen->linePrefab->activeSelf());
    EXPECT_TRUE(LineOf(screen, 1)->button[4]->activeSelf()) << "the no-crew marker";

    // The all-ships row: each line applies its own rules.
    screen->SetAIType(follow);
    EXPECT_EQ(a->manifest->aiType, eAI::follow);
    EXPECT_EQ(a->GetComponent<ShipAI>()->GetBehaviour(), eAI::follow);
    EXPECT_TRUE(LineOf(screen, 0)->button[3]->activeSelf()) << "the follow marker";
    EXPECT_EQ(b->manifest->aiType, eAI::attack) << "below its minimum crew";

    screen->SetAmmo(ToInt(eCargo::chainball));
    for (Ship* s : {a, b})
        for (int d = 0; d < 2; ++d) EXPECT_EQ(s->GetBattery(d)->GetAmmo(), ToInt(eCargo::chainball));
    // The current ammunition's control is the enlarged one.
    EXPECT_FLOAT_EQ(LineOf(screen, 0)->ammoButton[1]->transform()->localScale().x, 0.38f);
    EXPECT_FLOAT_EQ(LineOf(screen, 0)->ammoButton[0]->transform()->localScale().x, 0.25f);

    screen->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_TRUE(screen->line.empty());
}

TEST_F(FleetScreensTest, AmmunitionControlsShowWhatTheHoldCarries) {
    Ship* a = Own(0);
    ASSERT_NE(a, nullptr);
    a->manifest->hold->SetHold(ToInt(eCargo::ball), 0);
    a->manifest->hold->SetHold(ToInt(eCargo::explball), 0);
    Ship_UI_AI_Control* screen = OrdersScreen();
    screen->gameObject()->SetActive(true);
    Frames(2);
    ASSERT_EQ(screen->line.size(), 1u);
    Ship_UI_AI_ShipLine* line = LineOf(screen, 0);
    const bool shown[] = {false, true, true, false, false};  // balls, chain, crew, explosive, double
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(line->ammoButton[i]->activeSelf(), shown[i]) << i;
    const int before = a->GetBattery(0)->GetAmmo();
    line->SetAmmo(ToInt(eCargo::explball));
    EXPECT_EQ(a->GetBattery(0)->GetAmmo(), before) << "none in the hold";
    line->SetAmmo(-1);
    EXPECT_FALSE(a->GetBattery(0)->IsDouble()) << "double shot needs cannonballs";
}

TEST_F(FleetScreensTest, ListSpeedsRoundTheirTenthsHalfToEven) {
    struct Row {
        float knots;
        const char* text;
    } rows[] = {{1.375f, "1.4"}, {1.0f, "1"}, {1.25f, "1.2"}, {1.35f, "1.4"}, {0.04f, "0"}, {2.96f, "3"}};
    for (const Row& r : rows) EXPECT_EQ(Ship_UI_ShipLine::SpeedFigure(r.knots), r.text) << r.knots;

    Manifest record;
    record.Init(eManifest::ship, 101, playerParty);
    const Vector3 type = ShipData::GetSpeed(record.typeID);
    record.upgrade->Add(static_cast<int>(eUpgrade::speed));
    record.upgrade->Add(static_cast<int>(eUpgrade::yard_Sail));
    const Vector2 s = Ship_UI_ShipLine::RecordSpeeds(record);
    EXPECT_FLOAT_EQ(s.x, type.x * 1.1f * 1.2f);
    EXPECT_FLOAT_EQ(s.y, type.y * 1.1f);
}

TEST_F(FleetScreensTest, TheFleetListScrollsFromThreeLinesAndIgnoresATapEndingAScroll) {
    Ship* a = Own(0);
    Ship* b = Own(40);
    ASSERT_TRUE(a && b);
    Ship_UI_Ships* list = FleetList();
    list->gameObject()->SetActive(true);
    Frames(2);
    ASSERT_EQ(list->line.size(), 2u);
    auto* scroll = list->scrollerObject->GetComponent<MUI_Scroll>();
    EXPECT_FLOAT_EQ(scroll->size.y, 0) << "two lines";
    EXPECT_FALSE(LineOf(list, 0)->button[4]->activeSelf()) << "the first line has no one above it";
    EXPECT_TRUE(LineOf(list, 1)->button[4]->activeSelf());

    // A drag, then a tap on an order within 0.2 s: no order.
    Ship_UI_ShipLine* line = LineOf(list, 0);
    MUI_Input::drag = true;
    MUI_Input::vDrag = Vector2{5, 0};
    Frames(1);
    MUI_Input::drag = false;
    line->SetAIType(escape);
    EXPECT_NE(a->manifest->aiType, eAI::escape);
    Seconds(0.5f);
    line->SetAIType(escape);
    EXPECT_EQ(a->manifest->aiType, eAI::escape);

    // The move-up control swaps the two records in the fleet's order.
    LineOf(list, 1)->ChangeShipOrder();
    EXPECT_EQ((*Player::manifest)[0], b->manifest);

    list->gameObject()->SetActive(false);
    Ship* c = Own(80);
    ASSERT_NE(c, nullptr);
    c->manifest->crew = 0;
    c->manifest->aiType = eAI::attack;
    list->gameObject()->SetActive(true);
    Frames(2);
    ASSERT_EQ(list->line.size(), 3u);
    EXPECT_FLOAT_EQ(scroll->size.y, list->height * 0.5f) << "the area keeps half the size it is given";
    Ship_UI_ShipLine* shortLine = LineOf(list, 2);
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(shortLine->button[i]->activeSelf()) << i;
    EXPECT_TRUE(shortLine->button[5]->activeSelf()) << "only the no-crew marker";
    shortLine->SetAIType(follow);
    EXPECT_NE(c->manifest->aiType, eAI::follow);
}

TEST_F(FleetScreensTest, TheLobbyStoresTheChoicePerTierAndFindsTheLatestAgain) {
    Ship* a = Own(0);
    Ship* b = Own(40);
    ASSERT_TRUE(a && b);
    GameObject* lobbyGo = GameObject::Create("Lobby");
    lobbyGo->SetActive(false);
    MultiplayerSession::instance = lobbyGo->AddComponent<MultiplayerSession>();
    // Joining a session of a tier range: the lobby itself keeps the pick.
    MultiplayerSession* lobby = MultiplayerSession::instance.get();
    lobby->haveGameConfig = true;
    lobby->gameConfig.localPlayerShip = std::make_shared<MultiplayerShipInfo>();
    lobby->selectShipsTierMin = 0;
    lobby->selectShipsTierMax = 99;
    Ship_UI_Ships* list = FleetList();
    list->gameObject()->SetActive(true);
    Frames(2);
    ASSERT_EQ(list->line.size(), 2u);
    const int tier = MultiplayerSession::GetSessionTier(a->manifest->typeID);
    EXPECT_TRUE(MultiplayerSession::instance->IsShipSelected(a->manifest->typeID, 0))
        << "without a stored choice the first listed ship";

    DateTime::SetNowOverride(DateTime(2026, 3, 1, 10, 0, 0));
    list->OnBack();
    EXPECT_EQ(Prefs::GetInt(Ship_UI_Ships::SelectedShipUIDKey(tier)), a->manifest->uid);
    EXPECT_EQ(Prefs::GetString(Ship_UI_Ships::SelectedShipDateKey(tier)), "2026-03-01T10:00:00");

    // A second choice in the same tier replaces the first; another tier keeps its own.
    Prefs::SetInt(Ship_UI_Ships::SelectedShipUIDKey(tier + 1), 777);
    Prefs::SetString(Ship_UI_Ships::SelectedShipDateKey(tier + 1), "2026-03-05T00:00:00");
    LineOf(list, 1)->Center();
    DateTime::SetNowOverride(DateTime(2026, 3, 2, 9, 30, 0));
    list->OnBack();
    DateTime::SetNowOverride(std::nullopt);
    EXPECT_EQ(Prefs::GetInt(Ship_UI_Ships::SelectedShipUIDKey(tier)), b->manifest->uid);
    EXPECT_EQ(Prefs::GetInt(Ship_UI_Ships::SelectedShipUIDKey(tier + 1)), 777);

    // Built again with nothing chosen: the newest stored choice whose ship is listed.
    lobby->gameConfig.localPlayerShip = std::make_shared<MultiplayerShipInfo>();
    list->gameObject()->SetActive(false);
    list->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_TRUE(MultiplayerSession::instance->IsShipSelected(b->manifest->typeID, 1));
    // A tier range that leaves the ships out lists nothing.
    list->SetMultiplayerMatchingTiers(tier + 2, tier + 3);
    list->gameObject()->SetActive(false);
    list->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_TRUE(list->line.empty());
}

}  // namespace

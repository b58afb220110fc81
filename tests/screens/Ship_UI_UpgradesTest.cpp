// Ship upgrades: prices are truncated 32-bit float products of the base price and the
// type's multiplier (min(hull, 200) × 0.04), so some hulls cost one gold less than the
// exact product; an upgrade is offered once its prerequisite is owned, and only a leaf of
// the owned part of the tree can be removed, without refund; fitting and removing reach
// the live ship's speed and batteries; the next-ship control passes over Nautilus ships;
// the free upgrade needs its configured price limit.
#include <gtest/gtest.h>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "screens/ship/Ship_UI_UpgradeButton.h"
#include "screens/ship/Ship_UI_Upgrades.h"
#include "ships/CannonBattery.h"
#include "state/Upgrade.h"
#include "state/eParty.h"
#include "state/eUpgrade.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"
#include "ui/GameConditionResult.h"

namespace {

constexpr int Up(eUpgrade u) { return static_cast<int>(u); }

class Ship_UI_UpgradesTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        AddTypes({{121, eShipType::sloop, 30, 100, 20, 100},
                  {122, eShipType::sloop, 50, 100, 20, 100},
                  {123, eShipType::sloop, 100, 100, 20, 100},
                  {124, eShipType::sloop, 120, 100, 20, 100},
                  {125, eShipType::sloop, 250, 100, 20, 100}});
    }
    // The window with a tree of buttons four levels below it (window / group / tree /
    // branch / button): each row is an upgrade, its prerequisite and its base price.
    struct Node {
        eUpgrade id, previous;
        int price;
    };
    Ship_UI_Upgrades* Window(std::initializer_list<Node> tree) {
        GameObject* go = GameObject::Create("Upgrades");
        go->SetActive(false);
        GameObject* group = Child("Buttons", go);
        GameObject* branch = Child("Branch", Child("Tree", group));
        for (const Node& n : tree) {
            auto* b = Child("Button" + std::to_string(Up(n.id)), branch)->AddComponent<Ship_UI_UpgradeButton>();
            b->id = Up(n.id);
            b->previous = Up(n.previous);
            b->price = n.price;
            b->title = Child("Text", b->gameObject())->AddComponent<TextMesh>();
        }
        auto* w = go->AddComponent<Ship_UI_Upgrades>();
        w->buttons = group;
        w->descriptionWindow = Child("Description", go);
        w->descriptionText = Child("Text", w->descriptionWindow.get())->AddComponent<TextMesh>();
        w->upgradeButton = Child("Upgrade", go);
        w->removeButton = Child("Remove", go);
        go->SetActive(true);
        return w;
    }
    static GameObject* Child(const std::string& name, GameObject* parent) {
        GameObject* c = GameObject::Create(name);
        c->transform()->SetParent(parent->transform(), false);
        return c;
    }
    static Ship_UI_UpgradeButton* ButtonFor(Ship_UI_Upgrades* w, eUpgrade id) {
        for (const auto& b : w->upgradeButtons)
            if (b->id == Up(id)) return b.get();
        return nullptr;
    }
    Ship* Active(int type = 123) {
        Ship* s = SetOut(playerParty, 0, 0, 100, type);
        if (!s) return nullptr;
        PlayerWrite(Player::manifest)->push_back(s->manifest);
        ShipControl::instance = Controls({s});
        ShipControl::SelectShip(s);
        return s;
    }
};

TEST_F(Ship_UI_UpgradesTest, PricesAreTruncatedFloatProductsOfTheBaseAndTheHullMultiplier) {
    struct Row {
        int type, base, price;
    } rows[] = {
        {123, 100, 400},   // 100 hull: 4 times the base
        {125, 100, 800},   // 250 hull: the multiplier stops at 200 hull
        {122, 100, 200},   // 50 hull
        {124, 100, 479},   // 120 × 0.04f × 100 is 479.99997 in floats, not 480
        {121, 250, 299},   // 30 × 0.04f × 250 is 299.99997
    };
    for (const Row& r : rows)
        EXPECT_EQ(Ship_UI_UpgradeButton::Price(r.base, ShipData::GetUpgradePriceMul(r.type)), r.price) << r.type;

    Ship* s = Active(124);
    ASSERT_NE(s, nullptr);
    Ship_UI_Upgrades* w = Window({{eUpgrade::speed, eUpgrade::none, 100}});
    Ship_UI_UpgradeButton* b = ButtonFor(w, eUpgrade::speed);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Price(), 479);
    EXPECT_EQ(b->title->text(), Trl::Get("tUpgrade12") + "\n479");
}

TEST_F(Ship_UI_UpgradesTest, OnlyUpgradesWithTheirPrerequisiteAreOfferedAndOnlyOwnedLeavesRemoved) {
    Ship* s = Active();
    ASSERT_NE(s, nullptr);
    s->manifest->upgrade->Add(Up(eUpgrade::hp1));
    s->manifest->upgrade->Add(Up(eUpgrade::hp2));
    Ship_UI_Upgrades* w = Window({{eUpgrade::hp1, eUpgrade::none, 100},
                                  {eUpgrade::hp2, eUpgrade::hp1, 100},
                                  {eUpgrade::crew1, eUpgrade::none, 100},
                                  {eUpgrade::crew2, eUpgrade::crew1, 100}});
    PlayerWrite(Player::gold) = 10000;
    const std::string needs = Trl::Get("tNeedUpgrade");
    struct Row {
        eUpgrade id, previous;
        bool canUpgrade, canRemove, needsText;
    } rows[] = {
        {eUpgrade::hp1, eUpgrade::none, false, false, false},  // owned, hp2 rests on it
        {eUpgrade::hp2, eUpgrade::hp1, false, true, false},    // the owned leaf
        {eUpgrade::crew1, eUpgrade::none, true, false, false}, // no prerequisite: at once
        {eUpgrade::crew2, eUpgrade::crew1, false, false, true},
    };
    for (const Row& r : rows) {
        w->OpenDescripion(Up(r.id), Up(r.previous), 400, nullptr);
        EXPECT_EQ(w->uCanUpgrage, r.canUpgrade) << Up(r.id);
        EXPECT_EQ(w->uCanRemove, r.canRemove) << Up(r.id);
        EXPECT_EQ(w->upgradeButton->activeSelf(), r.canUpgrade) << Up(r.id);
        EXPECT_EQ(w->removeButton->activeSelf(), r.canRemove) << Up(r.id);
        EXPECT_EQ(w->descriptionText->text().find(needs) != std::string::npos, r.needsText) << Up(r.id);
        EXPECT_FALSE(w->buttons->activeSelf());
        w->CloseDescription();
    }
    // Not enough gold: offered, but the buy control stays hidden and the text says why.
    PlayerWrite(Player::gold) = 399;
    w->OpenDescripion(Up(eUpgrade::crew1), 0, 400, nullptr);
    EXPECT_TRUE(w->uCanUpgrage);
    EXPECT_FALSE(w->upgradeButton->activeSelf());
    EXPECT_NE(w->descriptionText->text().find(Trl::Get("tNotEnoughGold")), std::string::npos);
}

TEST_F(Ship_UI_UpgradesTest, FittingAndRemovingReachTheLiveShipAndRemovingRefundsNothing) {
    Ship* s = Active();
    ASSERT_NE(s, nullptr);
    const Vector3 base = ShipData::GetSpeed(s->manifest->typeID);
    Ship_UI_Upgrades* w = Window({{eUpgrade::speed, eUpgrade::none, 100},
                                  {eUpgrade::cannonFront, eUpgrade::none, 100}});
    PlayerWrite(Player::gold) = 1000;
    ButtonFor(w, eUpgrade::speed)->Click();
    ASSERT_TRUE(w->upgradeButton->activeSelf());
    w->UpgradeNow();
    EXPECT_EQ(Player::gold, 600);
    EXPECT_TRUE(s->manifest->upgrade->Has(Up(eUpgrade::speed)));
    EXPECT_FLOAT_EQ(s->GetNominalSpeed().x, base.x * 1.1f);
    EXPECT_FLOAT_EQ(s->GetNominalSpeed().y, base.y * 1.1f);
    EXPECT_FALSE(w->upgradeButton->activeSelf()) << "an upgrade owned cannot be paid for twice";
    EXPECT_TRUE(w->removeButton->activeSelf());

    w->RemoveUpgrade();
    EXPECT_EQ(Player::gold, 600) << "no refund";
    EXPECT_FALSE(s->manifest->upgrade->Has(Up(eUpgrade::speed)));
    EXPECT_FLOAT_EQ(s->GetNominalSpeed().x, base.x);
    EXPECT_FALSE(w->removeButton->activeSelf());

    w->CloseDescription();
    ButtonFor(w, eUpgrade::cannonFront)->Click();
    w->UpgradeNow();
    EXPECT_TRUE(s->manifest->HasBattery(2));
    EXPECT_GT(s->GetGunsCount(2), 0) << "the front battery is fitted at sea";
    w->RemoveUpgrade();
    EXPECT_FALSE(s->manifest->HasBattery(2)) << "the record no longer counts the front battery";
}

TEST_F(Ship_UI_UpgradesTest, TheFreeUpgradeNeedsItsPriceLimitAndNextShipPassesOverNautilus) {
    Ship* s = Active();
    ASSERT_NE(s, nullptr);
    Ship_UI_Upgrades* w = Window({{eUpgrade::speed, eUpgrade::none, 100}});
    w->OpenDescripion(Up(eUpgrade::speed), 0, 400, nullptr);
    GameConditionResult r;
    w->GameCondition_CanShowFreeUpgradeForVideo(r);
    EXPECT_FALSE(r.result) << "no RewardFreeShipUpgradePriceLimit: 0";

    // A fleet of one: the next ship is the same ship.
    w->NextShip(1);
    EXPECT_EQ(ShipControl::GetShip(), s);
    Ship* nautilus = SetOut(playerParty, 30, 0);
    Ship* third = SetOut(playerParty, 60, 0);
    ASSERT_TRUE(nautilus && third);
    nautilus->manifest->nautilus = true;
    ShipControl::instance->AddShipLocal(nautilus);
    ShipControl::instance->AddShipLocal(third);
    w->NextShip(1);
    EXPECT_EQ(ShipControl::GetShip(), third);
    w->NextShip(1);
    EXPECT_EQ(ShipControl::GetShip(), s) << "wrapping at the end";
    w->NextShip(-1);
    EXPECT_EQ(ShipControl::GetShip(), third);
}

}  // namespace

/*
 * Lets the player browse, buy and remove upgrades of the active ship, with the button tree and the
 * description taking turns on screen. WriteTitle also takes the ship's manifest into m, which the
 * rest of the window works on, so it has to run before a description is opened. OpenDescripion
 * stores the tapped upgrade, its prerequisite and its price, and works out what may be done;
 * DoUpdate and RemoveUpgrade then act on those stored values. A free upgrade goes from a question
 * through a rewarded video to DoUpdate(true), by way of callbacks.
 */
#include "screens/ship/Ship_UI_Upgrades.h"

#include <string>

#include "frame/GameConfig.h"
#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "screens/Mission_UI.h"
#include "screens/ScreenWidgets.h"
#include "screens/ship/Ship_UI_UpgradeButton.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "shop/AdsManager.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/Upgrade.h"
#include "ui/GameConditionResult.h"

using ScreenWidgets::Print;
using ScreenWidgets::Show;

namespace {
bool Owns(const Manifest* m, int id) { return m && m->upgrade && m->upgrade->Has(id); }
}  // namespace

void Ship_UI_Upgrades::Describe(TypeBuilder<Ship_UI_Upgrades>& type) {
    type.Field("title", &Ship_UI_Upgrades::title)
        .Field("buttons", &Ship_UI_Upgrades::buttons)
        .Field("descriptionWindow", &Ship_UI_Upgrades::descriptionWindow)
        .Field("descriptionTitle", &Ship_UI_Upgrades::descriptionTitle)
        .Field("descriptionText", &Ship_UI_Upgrades::descriptionText)
        .Field("upgradeButton", &Ship_UI_Upgrades::upgradeButton)
        .Field("removeButton", &Ship_UI_Upgrades::removeButton)
        .Field("getGoldButton", &Ship_UI_Upgrades::getGoldButton)
        .Field("icon", &Ship_UI_Upgrades::icon)
        .Message("UpgradeNow", &Ship_UI_Upgrades::UpgradeNow)
        .Message("RemoveUpgrade", &Ship_UI_Upgrades::RemoveUpgrade)
        .Message("NextShip", &Ship_UI_Upgrades::NextShip)
        .Message("CloseDescription", &Ship_UI_Upgrades::CloseDescription)
        .Message("GameCondition_CanShowFreeUpgradeForVideo", &Ship_UI_Upgrades::GameCondition_CanShowFreeUpgradeForVideo)
        .Message("OnFreeUpgradeForVideoAd", &Ship_UI_Upgrades::OnFreeUpgradeForVideoAd);
}
REGISTER_COMPONENT(Ship_UI_Upgrades, Component)

std::string Ship_UI_Upgrades::UpgradeName(int n) { return Trl::Get("tUpgrade" + std::to_string(n)); }

void Ship_UI_Upgrades::Awake() {
    // The list is gathered once and serves two purposes: refreshing the looks in ShowButtons and
    // finding dependent upgrades in OpenDescripion.
    for (Ship_UI_UpgradeButton* b : gameObject()->GetComponentsInChildren<Ship_UI_UpgradeButton>(true))
        upgradeButtons.emplace_back(b);
}

void Ship_UI_Upgrades::OnEnable() {
    Show(descriptionWindow.get(), false);
    ShowButtons();
    WriteTitle();
}

void Ship_UI_Upgrades::ShowButtons() {
    if (GameObject* group = buttons.get()) {
        // The group is activated first, because activeInHierarchy is false for buttons under a
        // hidden group and they would be skipped.
        group->SetActive(true);
        // Showing the group again refreshes every button's look.
        for (const Ref<Ship_UI_UpgradeButton>& b : upgradeButtons)
            if (b && b->gameObject()->activeInHierarchy()) b->Refresh();
    }
}

void Ship_UI_Upgrades::WriteTitle() {
    Ship* active = ShipControl::GetShip();
    m = active ? active->manifest : nullptr;
    if (!m) {
        Print(title.get(), "No active ship");
        return;
    }
    Print(title.get(), Trl::Get("tShipUpgrades") + "\n" + ShipData::GetClassName(ShipData::GetTypeByID(m->typeID)) +
                           "   " + m->myName);
}

void Ship_UI_Upgrades::OpenDescripion(int i, int prev, int price, std::shared_ptr<Material> mat) {
    uid = i;
    uprev = prev;
    uprice = price;
    const Manifest* record = m.get();
    uCanUpgrage = record && !Owns(record, i) && Owns(record, prev);
    uCanRemove = false;
    if (Owns(record, i)) {
        // With 1, 2 and 3 owned, where 2 needs 1 and 3 needs 2, opening 3 leaves this true, while
        // opening 2 finds 3 and clears it.
        uCanRemove = true;
        // Only a leaf of the owned tree: no owned upgrade may need this one.
        for (const Ref<Ship_UI_UpgradeButton>& b : upgradeButtons)
            if (b && b->previous == i && Owns(record, b->id)) uCanRemove = false;
    }
    if (Renderer* r = icon.get()) r->SetSharedMaterial(std::move(mat));
    Show(descriptionWindow.get(), true);
    Print(descriptionTitle.get(), UpgradeName(i));
    std::string text = Trl::Get("tUpgradeD" + std::to_string(i)) + "\n\n";
    const int gold = Player::GetGold();
    if (!Owns(record, i)) {
        text += Trl::Get("tPrice") + ": " + std::to_string(price) + "\n";
        if (Owns(record, prev)) {
            if (gold < price) text += Trl::Get("tNotEnoughGold");
        } else {
            text += Trl::Get("tNeedUpgrade") + " " + UpgradeName(prev);
        }
    }
    Print(descriptionText.get(), text);
    if (TextMesh* t = descriptionText.get())
        t->gameObject()->SendMessage("BreakNow", {}, SendMessageOptions::DontRequireReceiver);
    Show(upgradeButton.get(), uCanUpgrage && gold >= price);
    // With a price of 150 and 120 gold, the buy button stays hidden and this one shows in town; at
    // 150 gold it is the other way round.
    Show(getGoldButton.get(), uCanUpgrage && gold < price && Player::IsInTown());
    Show(removeButton.get(), uCanRemove);
    Show(buttons.get(), false);
}

void Ship_UI_Upgrades::CloseDescription() {
    Show(descriptionWindow.get(), false);
    ShowButtons();
}

void Ship_UI_Upgrades::DoUpdate(bool forFree) {
    if (!m) return;
    // The charge is the price stored by OpenDescripion, the same figure the player read.
    if (!forFree) Player::AddGold(-uprice);
    m->AddUpgrade(uid);
    Player::RaiseChangesCounter();
    Log::Info("Upgrades: fitted upgrade " + std::to_string(uid) + " to ship " + std::to_string(m->uid) +
              (forFree ? " for free" : " for " + std::to_string(uprice)));
    WriteTitle();
    // Runs after AddUpgrade, so that OpenDescripion sees the upgrade as owned and hides the buy
    // button.
    RefreshDescription();
}

void Ship_UI_Upgrades::RemoveUpgrade() {
    if (!m) return;
    m->RemoveUpgrade(uid);
    Player::RaiseChangesCounter();
    Log::Info("Upgrades: removed upgrade " + std::to_string(uid) + " from ship " + std::to_string(m->uid));
    RefreshDescription();
}

void Ship_UI_Upgrades::RefreshDescription() {
    // The open description follows the change, so that its buy or remove control cannot
    // be used twice for one upgrade.
    if (descriptionWindow && descriptionWindow->activeSelf())
        OpenDescripion(uid, uprev, uprice, icon ? icon->sharedMaterial() : nullptr);
}

void Ship_UI_Upgrades::NextShip(int dir) {
    const auto* list = ShipControl::GetShips();
    Ship* active = ShipControl::GetShip();
    if (!list || !*list || !active) return;
    const std::vector<Ref<Ship>>& ships = **list;
    const int n = static_cast<int>(ships.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (ships[i].get() == active) at = i;
    // The active ship may be absent from the list, and then there is no place to step from.
    if (at < 0) return;
    const int step = dir > 0 ? 1 : -1;
    // At most one full round is made. If no other ship fits, the last try lands on the active ship
    // again, so ships[at] is valid after the loop.
    for (int tries = 0; tries < n; ++tries) {
        // Adding n keeps the left side from going negative: with 3 ships, stepping back from 0
        // gives (0 - 1 + 3) % 3 = 2.
        at = (at + step + n) % n;
        Ship* s = ships[at].get();
        if (s && !(s->manifest && s->manifest->nautilus)) break;
    }
    ShipControl::SelectShip(ships[at].get());
    // Reuses the opening sequence, which closes the description and reads the newly selected ship
    // into the buttons, the title and m.
    OnEnable();
}

// ---- The free upgrade ----

void Ship_UI_Upgrades::GameCondition_CanShowFreeUpgradeForVideo(GameConditionResult& result) {
    // Without the config value the limit is 0, which rules out an upgrade with a price above 0.
    const int limit = GameConfig::HaveConfigValue("RewardFreeShipUpgradePriceLimit")
                          ? GameConfig::GetConfigValueAsInt("RewardFreeShipUpgradePriceLimit")
                          : 0;
    // Nothing is written when the test fails, so the result the caller put in stands.
    if (uCanUpgrage && limit >= uprice && AdsManager::CanShowRewardedVideo(eVideoRewardType::doubleReward))
        result.result = true;
}

void Ship_UI_Upgrades::OnFreeUpgradeForVideoAd() {
    // The answer comes through a callback, so a Ref is captured and tested in case the window is
    // gone by then.
    Mission_UI::MessageBox("tFreeShipUpgradeForVideoQuestion", true, [self = Ref<Ship_UI_Upgrades>(this)](bool yes) {
        if (self) self->OnResultFreeUpgradeForVideoAd(yes);
    });
    SoundManager::Play(eSoundFX::check_out);
}

void Ship_UI_Upgrades::OnResultFreeUpgradeForVideoAd(bool yes) {
    if (!yes) return;
    AdsManager::ShowRewardedVideo(eVideoRewardType::doubleReward, 0, 0,
                                  [self = Ref<Ship_UI_Upgrades>(this)](bool completed, eVideoRewardType type, int p1,
                                                                       int p2) {
                                      if (self) self->RewardVideoAdFinishedCallback(completed, type, p1, p2);
                                  });
}

void Ship_UI_Upgrades::RewardVideoAdFinishedCallback(bool completed, eVideoRewardType, int, int) {
    if (!completed) return;
    DoUpdate(true);
    // DoUpdate redraws the description if it is showing, so closing comes last and returns to the
    // refreshed tree.
    CloseDescription();
}

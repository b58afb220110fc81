/*
 * Shows the condition of the selected ship's hull, sails and cannons with the repair costs, and
 * repairs them for gold or for a watched video. UpdateStatus computes the texts, the damage flags
 * and the flags for what can be paid, and the buttons and DoFullRepair work from those flags. Each
 * repair method mends a single point or cannon and reports whether it did, so a full repair is a
 * loop over the three. The flags are only as fresh as the last UpdateStatus, which is why it runs
 * after each change shown to the player.
 */
#include "screens/ScreenWidgets.h"
#include "screens/port/Ship_UI_Repairs.h"

#include <algorithm>
#include <string>

#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "screens/Mission_UI.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "shop/AdsManager.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "ui/GameConditionResult.h"

namespace {
constexpr int rightSide = 0, leftSide = 1;

std::string N(int v) { return std::to_string(v); }

// A reference to the shared print function, which gives it a short local name.
constexpr auto& Write = ScreenWidgets::Print;

void EnableButton(GameObject* button, bool on) {
    if (button) button->SendMessage("SetEnabled", on, SendMessageOptions::DontRequireReceiver);
}
}  // namespace

void Ship_UI_Repairs::Describe(TypeBuilder<Ship_UI_Repairs>& type) {
    type.Field("shipName", &Ship_UI_Repairs::shipName)
        .Field("statusHull", &Ship_UI_Repairs::statusHull)
        .Field("statusSail", &Ship_UI_Repairs::statusSail)
        .Field("statusGuns", &Ship_UI_Repairs::statusGuns)
        .Field("buttonRepairHull", &Ship_UI_Repairs::buttonRepairHull)
        .Field("buttonRepairSails", &Ship_UI_Repairs::buttonRepairSails)
        .Field("buttonRepairGuns", &Ship_UI_Repairs::buttonRepairGuns)
        .Field("buttonFullRepair", &Ship_UI_Repairs::buttonFullRepair)
        .Field("pricePerPoint", &Ship_UI_Repairs::pricePerPoint)
        .Field("pricePerCannon", &Ship_UI_Repairs::pricePerCannon)
        .Message("OnRepairHull", &Ship_UI_Repairs::OnRepairHull)
        .Message("OnRepairSails", &Ship_UI_Repairs::OnRepairSails)
        .Message("OnRepairGuns", &Ship_UI_Repairs::OnRepairGuns)
        .Message("OnFullRepair", &Ship_UI_Repairs::OnFullRepair)
        .Message("OnFreeRepairForVideoAd", &Ship_UI_Repairs::OnFreeRepairForVideoAd)
        .Message("GameCondition_CanShowFreeRepairForVideo", &Ship_UI_Repairs::GameCondition_CanShowFreeRepairForVideo);
}
REGISTER_COMPONENT(Ship_UI_Repairs, Component)

void Ship_UI_Repairs::OnEnable() {
    Ship* s = ShipControl::GetShip();
    // Without an active ship this passes null, which clears the name. UpdateStatus then returns at
    // once.
    SetManifest(s ? s->manifest : nullptr);
    UpdateStatus();
}

void Ship_UI_Repairs::SetManifest(std::shared_ptr<Manifest> mi) {
    m = std::move(mi);
    if (!m) {
        Write(shipName.get(), "");
        return;
    }
    // Keeps the port's selected ship the same as the one being repaired.
    if (m->ship) ShipControl::SelectShip(m->ship);
    UpdateStatus();
}

// The full number of cannons depends on which batteries the ship has, so two ships of one type can
// differ. An unknown type gives 0. The caller must have checked m.
int Ship_UI_Repairs::MaxGuns() const {
    const ShipDataElement* type = ShipData::GetOrNull(m->typeID);
    return type ? type->GetTotalGunsCount(m->HasBattery(2), m->HasBattery(3)) : 0;
}

void Ship_UI_Repairs::UpdateStatus() {
    // A record without a ship in the scene cannot be repaired here, and the texts, flags and
    // buttons keep their last state.
    if (!m || !m->ship) return;
    const int gold = Player::GetGold();
    const std::string coins = " " + Trl::Get("tcoins");
    Write(shipName.get(), ShipData::GetTypeName(m->typeID) + " " + m->myName);

    const int hullMax = ShipData::GetHull(*m);
    const int right = m->GetHull(), left = m->GetHullLeft();
    // Each side can hold hullMax points, so the whole is twice that. With 80 and 60 of 100 and a
    // price of 5, the cost is (200 - 140) * 5 = 300.
    const int hullCost = (2 * hullMax - right - left) * pricePerPoint;
    Write(statusHull.get(), Trl::Get("tHull") + "  " + N(right) + "/" + N(left) + "/" + N(hullMax) + "\n" +
                                N(hullCost) + coins);
    // The mean of both sides in percent: 80 and 60 of 100 give (0.8 + 0.6) * 50 = 70. The cast
    // drops the fraction, so 100 and 99 give 99.5, cut to 99, and one missing point still counts
    // as damage. A maximum of 0 counts as whole, which avoids dividing by it.
    const int hullPercent =
        hullMax > 0 ? static_cast<int>((static_cast<float>(right) / hullMax + static_cast<float>(left) / hullMax) * 50)
                    : 100;
    damaged_hull = hullPercent < 100;
    // Gold for one point is enough, as a single press repairs just one.
    repair_hull = damaged_hull && gold >= pricePerPoint;

    // Stays 0 for a ship without sails, so that the total for the full repair is still right.
    int sailCost = 0;
    if (m->HaveSails()) {
        const int sailMax = ShipData::GetSail(*m);
        const int front = m->GetSail(), back = m->GetSailBack();
        sailCost = (2 * sailMax - front - back) * pricePerPoint;
        Write(statusSail.get(), Trl::Get("tSail") + "  " + N(front) + "/" + N(back) + "/" + N(sailMax) + "\n" +
                                    N(sailCost) + coins);
        // The divisor is at least 1, so a sail maximum of 0 does not divide by zero.
        const int sailPercent =
            static_cast<int>(static_cast<float>(front + back) * 0.5f / static_cast<float>(std::max(1, sailMax)) * 100);
        damaged_sails = sailPercent < 100;
    } else {
        Write(statusSail.get(), Trl::Get("tSail") + "  ---");
        damaged_sails = false;
    }
    repair_sails = damaged_sails && gold >= pricePerPoint;

    const int gunsMax = MaxGuns();
    const int guns = m->GetTotalGunsCount();
    const int gunsCost = pricePerCannon * (gunsMax - guns);
    Write(statusGuns.get(),
          Trl::Get("tGunsE") + "  " + N(guns) + "/" + N(gunsMax) + "\n" + N(gunsCost) + coins);
    // Multiplying before the whole-number division keeps the result useful: 9 of 10 gives 90,
    // where dividing first would give 0.
    const int gunsPercent = gunsMax > 0 ? guns * 100 / gunsMax : 0;
    damaged_guns = gunsPercent < 100;
    repair_guns = damaged_guns && gold >= pricePerCannon;

    EnableButton(buttonRepairHull.get(), repair_hull);
    EnableButton(buttonRepairSails.get(), repair_sails);
    EnableButton(buttonRepairGuns.get(), repair_guns);
    // Unlike the single repairs, the full one asks for the entire sum up front.
    EnableButton(buttonFullRepair.get(), gold >= hullCost + sailCost + gunsCost);
}

bool Ship_UI_Repairs::Affords(int price, bool forFree) {
    // A repair paid by a rewarded video needs no gold at all.
    return forFree || Player::GetGold() >= price;
}

void Ship_UI_Repairs::Charge(int price, bool forFree) {
    if (!forFree) Player::AddGold(-price);
}

// With updateS false the texts and buttons are not redrawn, which DoFullRepair uses to redraw once
// after its loop instead of after every point.
bool Ship_UI_Repairs::RepairHull(bool updateS, bool forFree) {
    if (!m || !m->ship) return false;
    if (!Affords(pricePerPoint, forFree)) return false;
    const int max = ShipData::GetHull(*m);
    // Checked before the charge, so pressing the button on a whole hull costs nothing.
    if (m->GetHull() >= max && m->GetHullLeft() >= max) return false;
    Charge(pricePerPoint, forFree);
    // The weaker side gets the point, and a tie goes to the left. From 60 and 60, the left becomes
    // 61, then the right is lower and follows, so the sides rise evenly.
    m->ship->RepairHull(m->GetHull() >= m->GetHullLeft() ? leftSide : rightSide, 1);
    Player::RaiseChangesCounter();
    if (updateS) UpdateStatus();
    return true;
}

bool Ship_UI_Repairs::RepairSails(bool updateS, bool forFree) {
    if (!m || !m->ship || !m->HaveSails()) return false;
    if (!Affords(pricePerPoint, forFree)) return false;
    const int max = ShipData::GetSail(*m);
    if (m->GetSail() >= max && m->GetSailBack() >= max) return false;
    Charge(pricePerPoint, forFree);
    // The flag is true when GetSail is level with or above GetSailBack, the same balancing as for
    // the two hull sides.
    m->ship->RepairSail(m->GetSail() >= m->GetSailBack(), 1);
    Player::RaiseChangesCounter();
    if (updateS) UpdateStatus();
    return true;
}

bool Ship_UI_Repairs::RepairGuns(bool updateS, bool forFree) {
    if (!m || !m->ship) return false;
    if (!Affords(pricePerCannon, forFree)) return false;
    if (m->GetTotalGunsCount() >= MaxGuns()) return false;
    // The count before the attempt is the only evidence of success used here, so the charge has to
    // come after the repair, unlike with the hull and sails.
    const int before = m->GetTotalGunsCount();
    m->ship->RepairCannons(1);
    // A cannon that could not be re-mounted costs nothing.
    if (m->GetTotalGunsCount() <= before) return false;
    Charge(pricePerCannon, forFree);
    Player::RaiseChangesCounter();
    if (updateS) UpdateStatus();
    return true;
}

void Ship_UI_Repairs::DoFullRepair(bool forFree) {
    // The repair flags also depend on the player's gold. A free repair must not, so here they are
    // taken from the damage alone.
    if (forFree) {
        repair_hull = damaged_hull;
        repair_sails = damaged_sails;
        repair_guns = damaged_guns;
    }
    // A pass mends at most one hull point, one sail point and one cannon, and fullRepairPasses
    // bounds the loop. In a paid repair each step checks the gold again.
    for (int pass = 0; pass < fullRepairPasses; ++pass) {
        bool any = false;
        // The inner assignment runs first, so a part that is finished or cannot be paid for clears
        // its own flag and is skipped from then on. With 5 hull points missing, the sixth call
        // returns false, while sails and cannons may go on.
        if (repair_hull) any |= repair_hull = RepairHull(false, forFree);
        if (repair_sails) any |= repair_sails = RepairSails(false, forFree);
        if (repair_guns) any |= repair_guns = RepairGuns(false, forFree);
        if (!any) break;
    }
    Player::RaiseChangesCounter();
    // Redraws everything and works out the flags afresh, since the loop has used them up.
    UpdateStatus();
}

// Sets the result to true when a video is available and something is damaged, and otherwise leaves
// it as it came in.
void Ship_UI_Repairs::GameCondition_CanShowFreeRepairForVideo(GameConditionResult& result) {
    if (AdsManager::CanShowRewardedVideo(eVideoRewardType::doubleReward) &&
        (damaged_hull || damaged_sails || damaged_guns))
        result.result = true;
}

void Ship_UI_Repairs::OnFreeRepairForVideoAd() {
    // The answer arrives later, when this window may be gone, so the callback holds a Ref and
    // checks it before use.
    Mission_UI::MessageBoxNoTranslate(
        Trl::Get("tFreeRepairForVideoQuestion"), true,
        [self = Ref<Ship_UI_Repairs>(this)](bool yes) {
            if (self) self->OnResultFreeRepairForVideoAd(yes);
        },
        false, false);
    SoundManager::Play(eSoundFX::check_out);
}

void Ship_UI_Repairs::OnResultFreeRepairForVideoAd(bool yes) {
    if (!yes) return;
    // The video also finishes later, so the same check is repeated for the second callback.
    AdsManager::ShowRewardedVideo(eVideoRewardType::doubleReward, 0, 0,
                                  [self = Ref<Ship_UI_Repairs>(this)](bool completed, eVideoRewardType type, int p1,
                                                                      int p2) {
                                      if (self) self->RewardVideoAdFinishedCallback(completed, type, p1, p2);
                                  });
}

// A video broken off early repairs nothing. The reward type and numbers are ignored, as the reward
// is always the free repair.
void Ship_UI_Repairs::RewardVideoAdFinishedCallback(bool completed, eVideoRewardType, int, int) {
    if (completed) DoFullRepair(true);
}

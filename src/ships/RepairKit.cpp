/*
 * Repairs the active ship in full for a kit or a watched video and keeps the HUD labels in step.
 * ShowText and RepairNow first take the active ship and its manifest into the members, and
 * DoFullRepair then works on those. With a kit the repair happens at once; without one it passes
 * through a question box and the video, each answering by a callback. DoFullRepair ends with
 * ShowText, so the new kit count appears after the repair.
 */
#include "ships/RepairKit.h"

#include <string>

#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "screens/Mission_UI.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "shop/AdsManager.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/Special.h"

namespace {
// Four conditions adding up to this or more: the ship is as good as whole.
constexpr float wholeConditionSum = 3.95f;

// Without a Special the count is 0, so RepairNow may use Player::special once this is above 0.
int KitCount() { return Player::special ? Player::special->GetRepairKitCount() : 0; }

// The limit is counted for each ship and holds only in a match.
bool AtKitLimit(const Ship& s) {
    return MultiplayerGame::instance && s.usedRepairKits >= MultiplayerConfig::maxUsedRepairKits;
}

void SetLabel(const std::vector<Ref<TextMesh>>& text, size_t i, const std::string& value) {
    if (i < text.size() && text[i]) text[i]->SetText(value);
}
}  // namespace

void RepairKit::Describe(TypeBuilder<RepairKit>& type) {
    type.Field("text", &RepairKit::text);
    type.Message("RepairNow", &RepairKit::RepairNow);
    type.Message("ShowText", &RepairKit::ShowText);
}

REGISTER_COMPONENT(RepairKit, Component)

void RepairKit::OnEnable() { ShowText(); }

void RepairKit::Update() {
    // When no ship is active, ShowText still stores the null ship, so the two compare equal in the
    // next frame and the labels keep their last text.
    if (ShipControl::GetShip() != ship.get()) ShowText();
}

bool RepairKit::TakeActiveShip() {
    ship = ShipControl::GetShip();
    m = ship ? ship->manifest : nullptr;
    return ship && m;
}

void RepairKit::ShowText() {
    if (!TakeActiveShip()) return;
    const int kits = KitCount();
    SetLabel(text, 0, std::to_string(kits));
    if (AtKitLimit(*ship)) {
        SetLabel(text, 1, Trl::GetFormat("tRepairsRapairKitUsedLimitInMultiplayerGame",
                                         std::to_string(MultiplayerConfig::maxUsedRepairKits)));
    } else if (kits <= 0) {
        if (CanFreeRepairForVideo()) {
            // The video offer leaves the count blank instead of showing a 0.
            SetLabel(text, 0, "");
            SetLabel(text, 1, Trl::Get("tRepairsFreeRepairKidForVideoAd"));
        } else {
            SetLabel(text, 1, Trl::Get("tRepairsRapairKitNo"));
        }
    } else {
        SetLabel(text, 1, Trl::Get("tRepairsRapairKit"));
    }
}

bool RepairKit::CanFreeRepairForVideo() {
    return !MultiplayerGame::instance && AdsManager::CanShowRewardedVideo(eVideoRewardType::doubleReward);
}

void RepairKit::RepairNow() {
    if (!TakeActiveShip()) return;
    const Manifest& rec = *m;
    // A ship with either hull side at zero is lost, by the same rule as Ship::IsAlive, and a kit
    // cannot bring it back.
    if (rec.hull <= 0 || rec.hullLeft <= 0) return;
    const float sum = Ship::HullCondition(rec, true) + Ship::HullCondition(rec, false) +
                      Ship::SailConditionFront(rec) + Ship::SailConditionBack(rec);
    // Four conditions of 0.99 add up to 3.96 and cost no kit; 1, 1, 0.98 and 0.96 add up to 3.94
    // and are repaired.
    if (sum >= wholeConditionSum) return;
    if (KitCount() > 0) {
        // This comes before the kit is taken, so a press at the limit costs nothing. It also does
        // not fall through to the video.
        if (AtKitLimit(*ship)) return;
        Player::special->AddRepairKit(-1);
        ship->usedRepairKits += 1;
        DoFullRepair();
        if (ship->IsRepairMode()) ship->SwitchRepairMode();
        return;
    }
    if (!CanFreeRepairForVideo()) return;
    // The answer comes later, when this control may be gone, so the callback keeps a Ref and tests
    // it before use.
    Ref<RepairKit> self(this);
    Mission_UI::MessageBoxNoTranslate(Trl::Get("tFreeRepairForVideoQuestion"), true, [self](bool yes) {
        if (self) self->OnResultFreeRepairForVideoAd(yes);
    });
    SoundManager::Play(eSoundFX::check_out);
}

void RepairKit::OnResultFreeRepairForVideoAd(bool yes) {
    if (!yes) return;
    Ref<RepairKit> self(this);
    AdsManager::ShowRewardedVideo(eVideoRewardType::doubleReward, 0, 0,
                                  [self](bool completed, eVideoRewardType kind, int p1, int p2) {
                                      if (self) self->RewardVideoAdFinishedCallback(completed, kind, p1, p2);
                                  });
}

void RepairKit::RewardVideoAdFinishedCallback(bool completed, eVideoRewardType, int, int) {
    // The free repair spends no kit and does not count towards the match's limit.
    if (completed) DoFullRepair();
}

void RepairKit::DoFullRepair() {
    // After a video the ship may have been lost. Update may also have taken another active ship
    // meanwhile, and then that one is repaired.
    if (!ship || !m) return;
    // The kit promises a full repair: each side and group gets all the points it misses,
    // however large the ship.
    const int hull = ShipData::GetHull(*m);
    const float sail = float(std::max(ShipData::GetSail(*m), 1));
    ship->RepairHull(1, hull);
    ship->RepairHull(0, hull);
    ship->RepairSail(true, sail);
    ship->RepairSail(false, sail);
    // The number of missing guns is read once, before the loop: 12 in full and 9 left give three
    // calls, and none missing gives no call.
    for (int i = Ship::FullGunsCount(*m) - m->GetTotalGunsCount(); i > 0; --i) ship->RepairCannons(1);
    ShowText();
}

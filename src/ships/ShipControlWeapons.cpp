// The fleet control's weapon orders and the weapon part of the sea HUD: which battery is
// selected and what it loads, the range markers hung under the active ship, the counters,
// the fire button and auto-fire with its probe, the directional cannon's aim, the mortar,
// barrels and oil overboard, rum, and the free cannonballs offered for a rewarded video.
// The weapons themselves are the ship's (ShipWeapons.cpp, ShipMortarControl.cpp).
#include <algorithm>
#include <cmath>

#include "frame/GameConfig.h"
#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "looks/Seagull.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "screens/Message.h"
#include "quests/QuestsManager.h"
#include "screens/Mission_UI.h"
#include "ships/Cannon.h"
#include "ships/CannonBattery.h"
#include "ships/Kraken.h"
#include "ships/Mortar.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "shop/AdsManager.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/Upgrade.h"
#include "state/eCaptain.h"
#include "state/eCargo.h"
#include "state/eUpgrade.h"
#include "ui/MUI_Input.h"

namespace {


int Count(const Ship& s, eCargo good) { return s.GetCargoCount(ToInt(good)); }

bool Has(const Ship& s, eCaptain c) { return s.HaveCaptain(ToInt(c)); }

void Show(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Tests the label's own flag and not its parents, so the answer follows what ShowCount set even
// while the panel around it is hidden. A missing label counts as hidden.
bool Shown(const std::vector<Ref<TextMesh>>& labels, size_t i) {
    return i < labels.size() && labels[i] && labels[i]->gameObject()->activeSelf();
}

// Null for an index past the table, which lets a HUD with fewer labels work as long as callers
// test the result.
TextMesh* Label(const std::vector<Ref<TextMesh>>& labels, size_t i) {
    return i < labels.size() ? labels[i].get() : nullptr;
}

// A hidden label keeps its old text; it is written afresh when the label is shown again.
void ShowCount(TextMesh* label, bool shown, int count) {
    if (label == nullptr) return;
    label->gameObject()->SetActive(shown);
    if (shown) label->SetText(std::to_string(count));
}

// All values are local to the ship the marker hangs under: yaw 0 points to the bow, and z of the
// scale is the marker's length.
void Place(const Ref<GameObject>& marker, const Vector3& position, float yaw, const Vector3& scale) {
    if (!marker) return;
    Transform* t = marker->transform();
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles(Vector3(0, yaw, 0));
    t->SetLocalScale(scale);
}

// An index outside the table, or an empty entry, leaves the current material in place.
void TakeMaterial(const Ref<GameObject>& go, const std::vector<std::shared_ptr<Material>>& table, int i) {
    if (!go || i < 0 || i >= static_cast<int>(table.size()) || !table[static_cast<size_t>(i)]) return;
    if (auto* r = go->GetComponent<MeshRenderer>()) r->SetSharedMaterial(table[static_cast<size_t>(i)]);
}

bool MatchNotStarted() { return MultiplayerGame::instance && !MultiplayerGame::instance->IsGameStarted(); }

}  // namespace

// ---- Battery and ammunition ----------------------------------------------------------------

bool ShipControl::SetBattery(int a, bool selectActive) {
    // False means that the asked battery was not selected, and SwapBatteries relies on that to try
    // the other one. Batteries cannot be chosen before the match has begun or in sail mode.
    Ship* s = GetShip();
    if (MatchNotStarted() || s == nullptr || s->mode == eShipMode::sail) return false;
    if (s->GetActiveBattery(a) == nullptr) {
        // A plain request for a battery that is not active changes nothing. With selectActive the
        // choice falls to the first active one, in the order front, rear, right, left.
        if (!selectActive) return false;
        a = -1;
        for (int d : {2, 3, 0, 1})
            if (s->GetActiveBattery(d) != nullptr) {
                a = d;
                break;
            }
        if (a < 0) {
            // With nothing left to fire the ship returns to sail mode; an ordinary mortar is
            // enough to keep it in guns mode. The mode must change before UpdateShipMode is
            // called, because in guns mode without a battery that method calls back into this one.
            if (s->GetMortar() == nullptr || s->HaveDirectionalCannon()) {
                s->mode = eShipMode::sail;
                UpdateShipMode(true);
            }
            return false;
        }
    }
    // Compared before batteryDir is overwritten, so choosing the same battery again is silent.
    if (a != batteryDir) SoundManager::Play(eSoundFX::set_ammo);
    batteryDir = a;
    // battery and batteryDir describe the same choice and must change together: UpdateBattery
    // reads the ammunition from one and the side from the other.
    battery = s->GetBattery(a);
    UpdateBattery();
    UpdateAmmoText();
    return true;
}

// Kinds are numbered as in the cargo: 0 cannonballs, 1 chain balls, 2 grapeshot, 3 bombs. While a
// video offer stands, kind 0 asks about the offer instead of loading.
void ShipControl::SetAmmo(int a) {
    if (a == 0 && freeEmergencyAmmoForVideoCurrCount > 0) {
        Ref<ShipControl> self = this;
        Mission_UI::MessageBoxNoTranslate(
            Trl::GetFormat("tFreeEmergencyAmmoForVideoQuestion", std::to_string(freeEmergencyAmmoForVideoCurrCount)),
            true,
            [self, offered = freeEmergencyAmmoForVideoCurrCount](bool yes) {
                // The control may be gone by the time the player answers. The count is captured
                // when the question is asked, because a refresh of the counters resets the current
                // one.
                if (!self) return;
                if (yes) self->freeEmergencyAmmoForVideoAccepted = offered;
                self->OnResultEmergencyAmmoForVideoAd(yes);
            },
            false, false);
        SoundManager::Play(eSoundFX::check_out);
        return;
    }
    Ship* s = GetShip();
    if (s == nullptr || !battery) return;
    // Choosing a kind ends double loading. SetDouble depends on this order: it picks cannonballs
    // first and switches double on afterwards.
    s->SetDouble(batteryDir, false);
    s->SetAmmo(batteryDir, a);
    UpdateBattery();
    UpdateAmmoText();
}

void ShipControl::SetDouble() {
    SetAmmo(0);
    Ship* s = GetShip();
    if (s == nullptr) return;
    s->SetDouble(batteryDir, true);
    UpdateAmmoText();
    UpdateBattery();
}

// The offer exists only outside multiplayer, and only while a rewarded video can be shown.
bool ShipControl::CanAddFreeEmergencyAmmoForVideo() const {
    return !MultiplayerGame::instance && AdsManager::CanShowRewardedVideo(eVideoRewardType::doubleReward);
}

// Refreshes the counters, the video offer and the buttons that depend on them. The first label is
// required; the others may be missing.
void ShipControl::UpdateAmmoText() {
    Ship* s = GetShip();
    if (s == nullptr || ammoText.empty() || !ammoText[0]) return;
    for (size_t i = 0; i < 4 && i < ammoText.size(); ++i) {
        // The label's index is also the cargo number, so the order of the first four labels must
        // match the ammunition kinds.
        const int n = s->GetCargoCount(static_cast<int>(i));
        ShowCount(ammoText[i].get(), n > 0, n);
        // The cannonball caption (an offer below replaces it, and a withdrawn one goes).
        if (i == 0)
            if (TextMesh* caption = Label(extraText, 6)) caption->SetText(Trl::Get("tAmmoBallD"));
    }
    const int balls = Count(*s, eCargo::ball);
    const int bombs = Count(*s, eCargo::explball);
    const bool mortarMode = s->IsDirectionalCannonInMortarMode();
    // hasMortar is what UpdateShipMode last computed, so after a change of the mortar that method
    // has to run before this one.
    ShowCount(Label(ammoText, 4), hasMortar && !mortarMode, bombs);
    if (TextMesh* cannonBombs = Label(ammoText, 5)) {
        cannonBombs->gameObject()->SetActive(true);
        if (mortarMode && hasMortar) cannonBombs->SetText(std::to_string(bombs));
    }

    // The video offer is made afresh by every refresh.
    freeEmergencyAmmoForVideoCurrCount = 0;
    // Brought back first, so that the button returns once an offer has ended; a new offer hides it
    // again below.
    Show(buttonAmmoDoubleBall, true);
    // An offer is made only when both cannonballs and bombs have run out.
    if (balls <= 0 && bombs <= 0 && !ammoText[0]->gameObject()->activeSelf() && !MultiplayerGame::instance &&
        CanAddFreeEmergencyAmmoForVideo()) {
        // Limited by the hold as well as by the configured maximum: with room for 12 and a maximum
        // of 20 the offer is 12. No hold or no room gives 0, which means no offer.
        const int space = s->manifest && s->manifest->hold ? s->manifest->hold->GetFreeSpace() : 0;
        freeEmergencyAmmoForVideoCurrCount =
            std::max(0, std::min(space, GameConfig::GetConfigValueAsInt("RewardVideoEmergencyAmmoMaxCount")));
    }
    if (freeEmergencyAmmoForVideoCurrCount > 0) {
        // ShowCount has just hidden this label because there are no balls. It is shown again with
        // empty text, and the caption carries the offer.
        ammoText[0]->gameObject()->SetActive(true);
        ammoText[0]->SetText("");
        if (TextMesh* caption = Label(extraText, 6))
            caption->SetText(
                Trl::GetFormat("tFreeEmergencyAmmoForVideoAd", std::to_string(freeEmergencyAmmoForVideoCurrCount)));
        Show(buttonAmmoDoubleBall, false);
    }

    const int powder = Count(*s, eCargo::powder), oil = Count(*s, eCargo::oil), rum = Count(*s, eCargo::rum);
    // A good is shown only when it is in stock and the captain who uses it is aboard. Rum is also
    // hidden while it is already in use.
    ShowCount(Label(extraText, 0), powder > 0 && Has(*s, eCaptain::Quessel), powder);
    ShowCount(Label(extraText, 1), oil > 0 && Has(*s, eCaptain::Morvath), oil);
    ShowCount(Label(extraText, 5), rum > 0 && !s->usesRum && Has(*s, eCaptain::Soveen), rum);
    // The sea monster's waiting time, with the captain who calls it: why it cannot come
    // while a quest holds it back, else the hours still to wait (none once it may come).
    if (TextMesh* kraken = Label(extraText, 7)) {
        const bool shown = Has(*s, eCaptain::Ishwen);
        kraken->gameObject()->SetActive(shown);
        const int hours = Kraken::HoursToSummonKraken();
        if (shown)
            kraken->SetText(QuestsManager::IsBlockedKrakenUse() ? Trl::Get("tKrakenUseLockedFromQuests")
                            : hours <= 0 ? std::string()
                                         : Trl::GetFormat("tWaitForKraken", std::to_string(hours)));
    }
    if (TextMesh* ballsLabel = Label(extraText, 2)) ballsLabel->SetText(std::to_string(balls));
    // Must follow the powder and oil counters, since it reads the flags they have just set.
    Show(throwBarrelDirButton, Shown(extraText, 0) || Shown(extraText, 1));
    UpdateSpeedAccelerate();
    UpdateShipFireButton();
    UpdateBatteryInfo();
}

void ShipControl::StartSpeedAccelerate() {
    if (Ship* s = GetShip()) s->StartSpeedAccelerate();
}

// Does nothing for a ship without the speed-up or while the button is out of view.
void ShipControl::UpdateSpeedAccelerate() {
    Ship* s = GetShip();
    if (s == nullptr || !s->HaveSpeedAccelerate() || !buttonSpeedAccelerate || !buttonSpeedAccelerate->activeInHierarchy())
        return;
    buttonSpeedAccelerate->SendMessage(s->CanStartSpeedAccelerating() ? "Enable" : "Disable", {},
                                       SendMessageOptions::DontRequireReceiver);
    TextMesh* reload = Label(extraText, 8);
    if (reload == nullptr) return;
    // With 0.4 s left the text still shows 0 seconds; it is emptied only when no time remains.
    const float left = s->speedAccelerateReloadLeftTime;
    // std::nearbyint rounds halves to the even second in the default rounding mode.
    reload->SetText(left > 0 ? Trl::GetFormat("tSpeedAccelerateReloadTimeSec",
                                              std::to_string(static_cast<int>(std::nearbyint(left))))
                             : "");
}

// Draws the selected battery's field of fire: two edge markers and one ammunition icon, or two
// when double loaded. To be called after a change of battery, ammunition or mode.
void ShipControl::UpdateBattery() {
    Ship* s = GetShip();
    if (s == nullptr) return;
    CannonBattery* b = battery.get();
    const bool dbl = b != nullptr && b->IsDouble();
    Show(rangeIcon2, dbl && s->mode == eShipMode::guns);
    // The fire panel's own flag decides whether markers appear, so UpdateShipMode has to switch
    // the panel before it calls this method.
    const bool fireShown = fireUI && fireUI->activeSelf();
    const Ref<GameObject>* markers[] = {&rangeR, &rangeL, &rangeIcon, &rangeIcon2};
    auto hideAll = [&] {
        for (const Ref<GameObject>* m : markers)
            if (*m) {
                (*m)->SetActive(false);
                (*m)->transform()->SetLocalPosition(Vector3());
            }
    };
    if (b == nullptr || !fireShown || s->IsDirectionalCannonInMortarMode()) {
        hideAll();
        return;
    }
    Show(rangeR, true);
    Show(rangeL, true);
    // The edges stay visible without ammunition; only the icons need some.
    Show(rangeIcon, !b->NoAmmo());
    Show(rangeIcon2, !b->NoAmmo() && dbl);
    const int ammo = b->GetAmmo();
    if (ammoButton) {
        // Entries 0 to 3 are the ammunition kinds, entry 4 is the double load.
        const size_t i = dbl ? 4 : static_cast<size_t>(ammo);
        if (i < ammoButtonMaterial.size() && ammoButtonMaterial[i]) ammoButton->SetSharedMaterial(ammoButtonMaterial[i]);
    }
    TakeMaterial(rangeIcon, rangeIconMaterial, ammo);
    TakeMaterial(rangeIcon2, rangeIconMaterial, ammo);

    const float range = b->GetRange(), offset = b->GetAngleOffset();
    // Half the battery's length, from a length of at least 2.5: size 8 gives 4, size 1 gives 1.25.
    const float e = std::max(b->size, 2.5f) / 2;
    const float h = s->HaveDirectionalCannon() ? 0.5f : 1;
    const float sx = s->sizeV.x, sz = s->sizeV.z;
    const float z = b->transform()->localPosition().z;
    Vector3 icon;
    Vector3 icon2;
    switch (batteryDir) {
        case 0: {
            // Right side. For a width of 10, c = 1, e = 4, an offset of 5 and h = 1, rangeR sits
            // at (5, 1, -3) with yaw 85 and rangeL at (5, 1, 5) with yaw 95.
            const float c = z - b->center;
            Place(rangeR, Vector3(sx / 2, h, c - e), 90 - offset, Vector3(-10, 1, range));
            Place(rangeL, Vector3(sx / 2, h, c + e), 90 + offset, Vector3(10, 1, range));
            icon = Vector3(20, h, c), icon2 = Vector3(11, 0, 0);
            break;
        }
        case 1: {
            // Left side: center is added here instead of subtracted, and the two markers swap
            // ends. The numbers above give rangeR at (-5, 1, 5) with yaw -95 and rangeL at (-5, 1,
            // -3) with yaw -85.
            const float c = z + b->center;
            Place(rangeR, Vector3(-sx / 2, h, c + e), -90 - offset, Vector3(-10, 1, range));
            Place(rangeL, Vector3(-sx / 2, h, c - e), offset - 90, Vector3(10, 1, range));
            icon = Vector3(-20, h, c), icon2 = Vector3(-11, 0, 0);
            break;
        }
        case 2:
            // At bow and stern the battery's length runs across the ship. The markers are drawn
            // shorter than the range CastFire probes: a range of 100 is drawn as 80 at the bow and
            // 90 at the stern.
            Place(rangeR, Vector3(e, h, sz / 2), -offset, Vector3(-10, 1, 0.8f * range));
            Place(rangeL, Vector3(-e, h, sz / 2), offset, Vector3(10, 1, 0.8f * range));
            icon = Vector3(0, h, sz / 2 + 12), icon2 = Vector3(0, 0, 8);
            break;
        case 3:
            // Turned to the stern, a marker's x axis points the other way, so the signs of the x
            // scales are swapped against the bow's.
            Place(rangeR, Vector3(e, h, -sz / 2), 180 + offset, Vector3(10, 1, 0.9f * range));
            Place(rangeL, Vector3(-e, h, -sz / 2), 180 - offset, Vector3(-10, 1, 0.9f * range));
            icon = Vector3(0, h, -sz / 2 - 12), icon2 = Vector3(0, 0, -8);
            break;
        default:
            hideAll();
            return;
    }
    if (rangeIcon) rangeIcon->transform()->SetLocalPosition(icon);
    // icon2 is a step from the first icon, not a position: on the right side the second icon lands
    // 11 further out, at x = 31.
    if (rangeIcon2) rangeIcon2->transform()->SetLocalPosition(icon + icon2);
}

// Fire is enabled only for a selected battery that reports ready; with no battery the button is
// disabled.
void ShipControl::UpdateShipFireButton() {
    if (!fireButton2 || !fireButton2->activeInHierarchy()) return;
    const bool ready = battery && battery->Ready();
    fireButton2->SendMessage(ready ? "Enable" : "Disable", {}, SendMessageOptions::DontRequireReceiver);
}

// ---- Fire --------------------------------------------------------------------------------

void ShipControl::FireAuto() {
    Ship* s = GetShip();
    if (s == nullptr) return;
    // A directional cannon in mortar mode fires its mortar: only a shot that left counts.
    if (s->IsDirectionalCannonInMortarMode()) {
        // FireMortar refreshes the counters itself when a shot has left, so only the markers
        // remain to be updated here.
        FireMortar();
        UpdateBattery();
        return;
    }
    UpdateIsPirate();
    Seagull::Fire();
    s->Fire(batteryDir);
    // The counters are refreshed after the shot, so they show the stock as it stands then.
    UpdateAmmoText();
    UpdateBattery();
}

// Fires by itself when a target stands before the selected battery and is still there half a
// second later.
Routine ShipControl::CheckAutoFire() {
    Ship* s = GetShip();
    if (s == nullptr || s->mode != eShipMode::guns || s->IsDirectionalCannonInMortarMode() || processingAutofire)
        co_return;
    // Keeps a second run from starting during the wait. The flag is cleared only at the end, so an
    // early return added in between would block auto-fire from then on.
    processingAutofire = true;
    const int d = batteryDir;
    if (s->CanFire(d) && CastFire(d)) {
        co_await WaitForSeconds{0.5f};
        // The active ship is fetched again because it may have changed or gone during the wait,
        // and both the battery and the target are checked anew.
        Ship* now = GetShip();
        if (now != nullptr && now->CanFire(d) && CastFire(d)) FireAuto();
    }
    processingAutofire = false;
}

// Sweeps a sphere from the ship's side over the battery's range and judges the first thing it
// hits, so whatever stands in front of an enemy keeps the answer false.
bool ShipControl::CastFire(int d) {
    Ship* s = GetShip();
    if (s == nullptr || !battery) return false;
    const Transform* t = s->transform();
    const float sx = s->sizeV.x, sz = s->sizeV.z;
    Vector3 along;
    float offset;
    float radius;
    switch (d) {
        // The start lies far enough out for the sphere to clear the ship's own side: for a width
        // of 10 its centre is 8 from the middle, and its near edge 6, against a half-width of 5.
        case 0: along = t->right(), offset = 0.6f * sx + 2, radius = 2; break;
        case 1: along = -t->right(), offset = 0.6f * sx + 2, radius = 2; break;
        case 2: along = t->forward(), offset = 0.6f * sz + 1, radius = 1; break;
        case 3: along = -t->forward(), offset = 0.6f * sz + 1, radius = 1; break;
        default: return false;
    }
    Vector3 start = t->position() + along * offset;
    if (s->HaveDirectionalCannon()) {
        if (Cannon* cannon = s->GetDirectionalCannonObject()) {
            // The probe follows the cannon's current turn and starts in front of its muzzle, one
            // radius ahead and slightly raised. Without a muzzle point the cannon's own position
            // serves.
            along = Quaternion::AngleAxis(s->cannonCurrDirection, Vector3::up) * along;
            const Vector3 muzzle = cannon->pos ? cannon->pos->position() : cannon->transform()->position();
            start = muzzle + along * radius + Vector3(0, 0.5f, 0);
        }
    }
    RaycastHit hit;
    if (!Physics::SphereCast(start, radius, along, hit, battery->GetRange(), layerMask)) return false;
    Ship* target = Ship::OfProbeHit(hit.collider());
    if (target == nullptr) return false;
    // In a match the parties must be enemies, but that alone is not enough: the tests below still
    // apply.
    if (MultiplayerGame::instance && !MultiplayerGame::instance->ArePartiesEnemies(s->party, target->party))
        return false;
    if (target == s || target->party == s->party) return false;
    if (IsWhiteFlag(target->party)) return false;
    const Manifest* m = target->manifest.get();
    // The flag a ship flies counts before its party; the party stands in only when there is no
    // manifest.
    const int flag = m != nullptr ? m->flag : target->party;
    // A flag that is neither ours nor our friend's makes the ship a target at once. Under our own
    // or a friendly flag it needs one of the reasons below.
    if (flag != s->party && flag != Party::GetFriend(s->party)) return true;
    if (m != nullptr && m->isPirate) return true;
    if (target->HavePlayerPirateFlag()) return true;
    // The last reason depends on our own ship and the current area, not on the target.
    return s->manifest && s->manifest->townProtection && Player::IsTownAggressive(Player::area);
}

// Turns a click on the dial into a cannon direction relative to the ship, taking out the dial's
// own rotation.
void ShipControl::OnClickCannonDirection() {
    Ship* s = GetShip();
    if (s == nullptr || !cannonDirectionArea || !batteryPivot2) return;
    const Vector3 centre = cannonDirectionArea->transform()->position();
    float dx = MUI_Input::hitPointMUI.x - centre.x;
    float dy = MUI_Input::hitPointMUI.y - centre.y;
    // The drawn area may be the object itself or its first child.
    Renderer* r = cannonDirectionArea->GetComponent<MeshRenderer>();
    if (r == nullptr && cannonDirectionArea->transform()->childCount() > 0)
        r = cannonDirectionArea->transform()->GetChild(0)->gameObject()->GetComponent<MeshRenderer>();
    const float height = r != nullptr ? 2 * r->bounds().extents.y : 0;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Clicks close to the middle give no clear direction and are ignored: on a dial 200 high,
    // those within 46 of the centre. Without a renderer the height is 0 and this limit falls away.
    if (length < 0.23f * height) return;
    if (length > 1e-5f) {
        dx /= length;
        dy /= length;
    } else {
        dx = dy = 0;
    }
    // Degrees from straight down: 0 is down, 90 right, 180 up.
    float a = std::atan2(dx, -dy) * 57.29578f;
    // At a dial angle of 315 nothing is taken off, so a click to the right stays 90 and orders
    // -90. At 45 the same click becomes 360, which the loops below fold to 0. The folding also
    // makes -45 and 315 equal as dial angles.
    a -= batteryPivot2->localEulerAngles().z - 315;
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    s->SetCannonDirection(-a);
}

void ShipControl::OnSwitchDirectionalCannonShootMode() {
    Ship* s = GetShip();
    if (s == nullptr) return;
    s->SwitchDirectionalCannonShootMode();
    // Comes before the counters, because it recomputes hasMortar and UpdateAmmoText reads it.
    UpdateShipMode(true);
    UpdateBattery();
    UpdateAmmoText();
}

// A refused shot changes nothing: the gulls, the pirate status and the counters follow only when
// the ship reports that it fired.
void ShipControl::FireMortar() {
    Ship* s = GetShip();
    if (s == nullptr || !s->FireMortar()) return;
    Seagull::Fire();
    UpdateIsPirate();
    UpdateAmmoText();
}

void ShipControl::MoveMortar() {
    Ship* s = GetShip();
    // Places the mortar's range mark again after a successful move, without repeating the mode
    // message.
    if (s != nullptr && s->MoveMortar()) UpdateShipMode(false);
}

// ---- Barrels, rum, status --------------------------------------------------------------------

void ShipControl::SummonKraken() {
    // The same two conditions that the waiting label in UpdateAmmoText reports to the player.
    if (Kraken::HoursToSummonKraken() > 0 || QuestsManager::IsBlockedKrakenUse()) return;
    if (Kraken::Summon(false, true)) SoundManager::Play(eSoundFX::kraken_summon);
}

void ShipControl::ThrowBarrel() { Throw(false); }

void ShipControl::ThrowOil() { Throw(true); }

// Barrels and oil share one delay: after a throw at 10 s, neither is accepted before 11 s.
void ShipControl::Throw(bool oil) {
    Ship* s = GetShip();
    if (s == nullptr || Time::time() < throwTime) return;
    throwTime = Time::time() + 1;
    if (oil)
        s->ThrowOil();
    else
        s->ThrowBarrel();
    UpdateIsPirate();
    UpdateAmmoText();
}

// Barrels come before oil. Each needs both stock and its captain, so oil is thrown when barrels
// are there but their captain is not.
void ShipControl::ThrowBarrelIfCaptain() {
    Ship* s = GetShip();
    if (s == nullptr) return;
    if (s->BarrelsCount() > 0 && Has(*s, eCaptain::Quessel))
        ThrowBarrel();
    else if (Count(*s, eCargo::oil) > 0 && Has(*s, eCaptain::Morvath))
        ThrowOil();
}

void ShipControl::SetThrowDir() {
    Ship* s = GetShip();
    if (s == nullptr) return;
    // The icons name the directions; a HUD without them cycles through the ship's table.
    const int n = throwBarrelDirIcons.empty() ? static_cast<int>(Ship::throwBarrelDirections.size())
                                              : static_cast<int>(throwBarrelDirIcons.size());
    // Wraps round: with four icons, direction 3 is followed by 0.
    s->SetThrowBarrelDir((s->GetThrowBarrelDir() + 1) % n);
    UpdateThrowBarrelDir();
}

void ShipControl::UpdateThrowBarrelDir() {
    Ship* s = GetShip();
    if (s == nullptr) return;
    const int d = s->GetThrowBarrelDir();
    // The direction is the icon's index, so at most one icon is lit.
    for (size_t i = 0; i < throwBarrelDirIcons.size(); ++i) Show(throwBarrelDirIcons[i], static_cast<int>(i) == d);
}

void ShipControl::UseRum() {
    Ship* s = GetShip();
    if (s == nullptr) return;
    s->UseRum();
    UpdateAmmoText();
}

void ShipControl::LoadBatteriesIfNeeded() {
    if (Ship* s = GetShip()) s->LoadBatteriesIfNeeded();
}

void ShipControl::UpdateIsPirate() {
    if (Ship* s = GetShip()) s->SetPlayerPirateStatusAfterPlayerFireOrOtherAttack();
}

// ---- Emergency cannonballs ---------------------------------------------------------------------

void ShipControl::OnResultEmergencyAmmoForVideoAd(bool yes) {
    if (!yes) return;
    // The video may outlast this control, so the callback tests the reference before using it.
    Ref<ShipControl> self = this;
    AdsManager::ShowRewardedVideo(eVideoRewardType::doubleReward, 0, 0,
                                  [self](bool completed, eVideoRewardType kind, int p1, int p2) {
                                      if (self) self->RewardVideoAdFinishedCallback(completed, kind, p1, p2);
                                  });
}

// Gives the cannonballs to the ship that is active when the video ends. An unfinished video, or no
// active ship, gives nothing.
void ShipControl::RewardVideoAdFinishedCallback(bool completed, eVideoRewardType, int, int) {
    Ship* s = GetShip();
    if (!completed || s == nullptr) return;
    // The count the player said yes to: refreshes of the counters while the video plays
    // withdraw the offer, not the reward.
    const int count = freeEmergencyAmmoForVideoAccepted > 0 ? freeEmergencyAmmoForVideoAccepted
                                                            : freeEmergencyAmmoForVideoCurrCount;
    s->AddAmmo(ToInt(eCargo::ball), count);
    // Both counts are cleared so that the same acceptance cannot be paid out twice.
    freeEmergencyAmmoForVideoCurrCount = 0;
    freeEmergencyAmmoForVideoAccepted = 0;
    if (battery) {
        auto revive = [s](int d) {
            CannonBattery* b = s->GetBattery(d);
            // Only batteries that had run dry are switched to cannonballs; the others keep the
            // kind they have.
            if (b == nullptr || !b->NoAmmo()) return;
            s->SetAmmo(d, 0);
            s->SetDouble(d, true);
            s->SetDouble(d, false);
        };
        revive(batteryDir);
        // The selected battery was served first, so the loop leaves it out.
        for (int d = 0; d < 4; ++d)
            if (d != batteryDir) revive(d);
    }
    UpdateBattery();
    UpdateAmmoText();
}

// ---- Mode display ----------------------------------------------------------------------------

void ShipControl::UpdateShipMode(bool showSailStateMsg) {
    // Brings the HUD in line with the ship's mode; the mode itself is changed elsewhere. Pass
    // false to refresh without a message.
    Ship* s = GetShip();
    if (s == nullptr) return;
    if (s->mode == eShipMode::guns) {
        if (!battery) {
            SetBattery(batteryDir, true);
            // A ship without batteries or a usable mortar went back to sail mode, and that
            // call showed it.
            if (s->mode != eShipMode::guns) return;
        }
        if (showSailStateMsg) {
            const bool stopped = s->sailState == eSailState::none;
            Message::Show(stopped ? Trl::GetFormat("tReloadMode2", "20") : Trl::GetFormat("tBattleMode2", "10"), 3);
        }
        Show(fireUI, true);
        Show(sailUI, false);
        // Computed before the range mark is switched, and kept for later refreshes of the bomb
        // counter.
        hasMortar = ComputeHasMortar(*s);
        const bool mortarMode = s->IsDirectionalCannonInMortarMode();
        Show(rangeR, !mortarMode);
        Show(rangeL, !mortarMode);
        Show(rangeIcon, !mortarMode);
        Show(mortarRange, hasMortar);
        // The mark of an ordinary mortar lies 170 ahead of it at height 0: a mortar at (10, 4, 0)
        // facing along z puts it at (10, 0, 170).
        if (mortarRange && s->GetMortar() != nullptr && !s->HaveDirectionalCannon()) {
            const Transform* m = s->GetMortar()->transform();
            Vector3 p = m->position() + m->forward() * 170;
            p.y = 0;
            mortarRange->transform()->SetPosition(p);
        }
        LoadBatteriesIfNeeded();
    } else if (s->mode == eShipMode::sail) {
        if (showSailStateMsg)
            Message::Show(Trl::Get(s->sailState == eSailState::none ? "tStopMode" : "tSailingMode2"), 3);
        Show(fireUI, false);
        Show(sailUI, true);
        // Includes mortarRange, which UpdateBattery does not hide.
        for (const Ref<GameObject>* m : {&rangeR, &rangeL, &rangeIcon, &rangeIcon2, &mortarRange}) Show(*m, false);
    }
    // Last, because it reads the state of the fire panel set above.
    UpdateBattery();
}

// For a directional cannon the mortar mode alone decides. Other ships need both the upgrade and a
// mortar in place.
bool ShipControl::ComputeHasMortar(const Ship& s) {
    bool has = s.HaveDirectionalCannon() ? s.directionalCannonMortarMode
                                         : s.manifest && s.manifest->upgrade &&
                                               s.manifest->upgrade->Has(ToInt(eUpgrade::mortar1)) &&
                                               s.GetMortar() != nullptr;
    // A match that forbids mortars overrules both cases.
    if (MultiplayerGame::instance && !MultiplayerGame::instance->gameConfig.useMortars) has = false;
    return has;
}

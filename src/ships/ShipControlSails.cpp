// The fleet control's sails and the HUD's sea helpers: the manual sail buttons and the
// switch between automatic and manual sails, the conditions the HUD's widgets ask about the
// active ship, and the per-frame placing of the battery dial, the wind arrow and the dead
// angle meter.
#include <algorithm>
#include <cmath>

#include "frame/Platform.h"
#include "looks/Weather.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "ui/GameConditionResult.h"
#include "ui/MUI_SliderVertical.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "ui/eSlider.h"

namespace {

// The dial shows the batteries as the camera sees them: the right battery's marker sits
// 45 degrees round from the dial's zero.
constexpr float batteryDialOffset = 45.0f;
// The wind arrow and the radar's icons stay outside an ellipse this wide across the ship.
constexpr float ringHalfWidth = 35.0f;
// The dead angle meter starts to show this far (in cosine) before the dead angle.
constexpr float deadAngleWarning = 0.3f;
// Red channel of the meter's tint. It stays fixed; the strength of the warning is carried by the
// alpha from DeadAngleTint alone.
constexpr float deadAngleRed = 0.5f;

// Looks at the parents as well, so a button inside a hidden panel counts as not shown.
bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
void Show(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
// False in a single-player game, where no match instance exists.
bool MatchNotStarted() { return MultiplayerGame::instance && !MultiplayerGame::instance->IsGameStarted(); }

}  // namespace

// Distance from the centre of an ellipse to its edge, at an angle in degrees from the half-axis a.
// With a = 70 and b = 35, e2 is 0.75, which gives 70 at 0 degrees, about 38.8 at 60 and 35 at 90.
float ShipControl::ElipseR(float a, float b, float angle) {
    // Keeps the division by a * a below from dividing by zero.
    if (a <= 0) return b;
    const float e2 = (a * a - b * b) / (a * a);
    const float c = std::cos(angle * 3.14159265358979f / 180.0f);
    return std::sqrt(b * b / (1 - e2 * c * c));
}

// Splits the state into a front and a rear flag, replaces the asked one and joins them again. From
// front, raising the rear group gives full; lowering the front group after that gives back.
eSailState ShipControl::NextSailState(eSailState s, bool back, bool raise) {
    // Raising one group adds it to what is set; lowering it takes it away.
    const bool front = s == eSailState::front || s == eSailState::full;
    const bool rear = s == eSailState::back || s == eSailState::full;
    const bool f = back ? front : raise;
    const bool r = back ? raise : rear;
    // Only a change of the asked group counts; the other keeps its state.
    if ((back ? rear : front) == raise) return s;
    if (f && r) return eSailState::full;
    if (f) return eSailState::front;
    if (r) return eSailState::back;
    return eSailState::none;
}

// Only the sign of a matters: above zero raises the group, zero or less lowers it. The order is
// dropped under automatic sails and before the match has begun.
void ShipControl::SetSailGroup(bool back, float a) {
    Ship* s = ship.get();
    if (s == nullptr || !s->IsSailsManualControl() || MatchNotStarted()) return;
    const eSailState next = NextSailState(s->sailState, back, a > 0);
    // The ship gets an order only when its state really changes, so a repeated click does not
    // issue the same order twice.
    if (next != s->sailState) {
        switch (next) {
            case eSailState::none: s->Stop(); break;
            case eSailState::front: s->FrontSail(); break;
            case eSailState::full: s->FullSail(); break;
            case eSailState::back: s->BackSail(); break;
        }
    }
    // Runs even when the state stayed the same, so the player still gets the mode message in
    // answer to the click.
    UpdateShipMode(true);
}

void ShipControl::SetSail(float a) { SetSailGroup(false, a); }
void ShipControl::SetSailBack(float a) { SetSailGroup(true, a); }

// Without a place the slider stays where it is. The button's scale is computed from its original
// scale, not its current one, so repeated switches do not add up. UpdateSquarePos comes last,
// after the new position and value are set.
void ShipControl::PlaceSlider(const Ref<Transform>& at, float scale, float value) {
    if (!shipSpeedSlider) return;
    if (at) shipSpeedSlider->transform()->SetPosition(at->position());
    if (shipSpeedSliderButton) shipSpeedSliderButton->SetLocalScale(shipSpeedSliderButtonScaleOrg * scale);
    MUI_data::SetFloat(eSlider::shipSpeed, value);
    shipSpeedSlider->UpdateSquarePos();
}

// The active flag of sailManualGroup remembers which layout is up. The work of changing layouts is
// therefore done once per switch, while the button states and the slider's timeout are renewed on
// each call.
void ShipControl::UpdateSailManual() {
    Ship* s = ship.get();
    if (s == nullptr) return;
    GameObject* slider = shipSpeedSlider ? shipSpeedSlider->gameObject() : nullptr;
    if (s->IsSailsManualControl()) {
        if (sailManualGroup && !sailManualGroup->activeSelf()) {
            sailManualGroup->SetActive(true);
            if (slider) slider->SetActive(false);
            PlaceSlider(shipSpeedPosManual, shipSpeedSliderButtonManualScale, 1);
        }
        // OnSwitchManualSpeed refuses to open the slider under this same condition; keep the two
        // in step, or the slider would open and be closed again here.
        if (slider && Shown(captainsSkillsButton)) slider->SetActive(false);
        // A hide time of zero or less leaves the slider open. With a hide time of 5, a slider
        // opened at 10 s closes on the first call after 15 s. Unscaled time keeps the delay
        // independent of the game's speed.
        if (slider && slider->activeSelf() && shipSpeedSliderManualHideTime > 0 &&
            Time::unscaledTime() - shipSpeedSliderManualShowTime > shipSpeedSliderManualHideTime)
            slider->SetActive(false);
        const eSailState st = s->sailState;
        // One button of each pair is active at a time: the On button for a lowered group, the Off
        // button for a raised one. In state back, that is On for the front and Off for the rear.
        // The keyboard's ClickFirst relies on this to pick the button that applies.
        const bool frontDown = st == eSailState::none || st == eSailState::back;
        const bool backDown = st == eSailState::none || st == eSailState::front;
        Show(sailManualOnButton, frontDown);
        Show(sailManualOffButton, !frontDown);
        Show(sailManualOnBackButton, backDown);
        Show(sailManualOffBackButton, !backDown);
    } else if (sailManualGroup && sailManualGroup->activeSelf()) {
        // Back to automatic sails: the slider goes to 0 and the ship is stopped, so that the
        // setting and the ship's motion agree at the start.
        sailManualGroup->SetActive(false);
        if (slider) slider->SetActive(true);
        PlaceSlider(shipSpeedPosAuto, 1, 0);
        s->Stop();
    }
}

void ShipControl::OnSwitchManualSpeed() {
    if (!ship || !ship->IsSailsManualControl() || Shown(captainsSkillsButton) || !shipSpeedSlider) return;
    GameObject* slider = shipSpeedSlider->gameObject();
    slider->SetActive(!slider->activeSelf());
    // Starts the countdown that UpdateSailManual uses to hide the slider; closing it needs no time
    // stamp.
    if (slider->activeSelf()) shipSpeedSliderManualShowTime = Time::unscaledTime();
}

// Without a keyboard the wheel is always shown; the player's setting counts only where a keyboard
// is available.
bool ShipControl::IsShowSteeringWheel() {
    return Platform::keyboardAvailable() ? MUI_data::Get(eCheck::showKbdSteeringWheel) : true;
}

// ---- Visibility conditions of the HUD's widgets ---------------------------------------------

void ShipControl::GameCondition_IsShowSteeringWheel(GameConditionResult& r) { r.result = IsShowSteeringWheel(); }
// With no active ship the positive conditions here answer true, and the negated ones that call
// them answer false. A ship without a manifest counts as having sails.
void ShipControl::GameCondition_ActiveShipHaveSails(GameConditionResult& r) {
    r.result = !ship || !ship->manifest || ship->manifest->haveSails;
}
void ShipControl::GameCondition_ActiveShipDoesNotHaveSails(GameConditionResult& r) {
    GameCondition_ActiveShipHaveSails(r);
    r.result = !r.result;
}
void ShipControl::GameCondition_ActiveShipHaveSpeedAccelerate(GameConditionResult& r) {
    r.result = !ship || ship->HaveSpeedAccelerate();
}
void ShipControl::GameCondition_ActiveShipDoesNotHaveSpeedAccelerate(GameConditionResult& r) {
    GameCondition_ActiveShipHaveSpeedAccelerate(r);
    r.result = !r.result;
}
// Unlike the sails condition, a ship without a manifest fails this one.
void ShipControl::GameCondition_ActiveShipIsNautilus(GameConditionResult& r) {
    r.result = !ship || (ship->manifest && ship->manifest->nautilus);
}
void ShipControl::GameCondition_ActiveShipIsNotNautilus(GameConditionResult& r) {
    GameCondition_ActiveShipIsNautilus(r);
    r.result = !r.result;
}
// This and the mortar condition are not opposites: with no ship both are true.
void ShipControl::GameCondition_ActiveShipHaveDirectionalCannonShootModeNormal(GameConditionResult& r) {
    r.result = !ship || ship->IsDirectionalCannonInNormalMode();
}
void ShipControl::GameCondition_ActiveShipHaveDirectionalCannonShootModeMortar(GameConditionResult& r) {
    r.result = !ship || ship->IsDirectionalCannonInMortarMode();
}
void ShipControl::GameCondition_IsTopViewOn(GameConditionResult& r) { r.result = CameraMovement::IsTopViewOn(); }
// Not the plain inverse of On: it also needs a ship with a top view point. While the top view is
// off, either this or the Disabled condition holds.
void ShipControl::GameCondition_IsTopViewOff(GameConditionResult& r) {
    r.result = ship && ship->topViewPoint && !CameraMovement::IsTopViewOn();
}
void ShipControl::GameCondition_IsTopViewDisabled(GameConditionResult& r) { r.result = !ship || !ship->topViewPoint; }

// ---- The per-frame helpers ------------------------------------------------------------------

void ShipControl::UpdateDials() {
    // The ship is used without a null test, so the caller must have an active one.
    const Transform* st = ship->transform();
    if (CameraMovement::t) {
        // The difference between the two headings turns the dial. With the camera heading like the
        // ship, z is -45; with the camera 90 degrees further round, it is 45.
        const float z = CameraMovement::t->eulerAngles().y - st->eulerAngles().y - batteryDialOffset;
        for (const Ref<Transform>* pivot : {&batteryPivot, &batteryPivot2})
            if (*pivot) (*pivot)->SetLocalEulerAngles(Vector3{0, 0, z});
    }
    // Run after the pivots have turned. Only the position is taken from the slots, not their
    // rotation.
    for (size_t i = 0; i < 4 && i < batteryInfo.size() && i < batteryPos.size(); ++i)
        if (batteryInfo[i] && batteryPos[i])
            batteryInfo[i]->transform()->SetPosition(batteryPos[i]->transform()->position());
    if (ship->HaveDirectionalCannon() && cannonTargetDirection)
        cannonTargetDirection->SetLocalEulerAngles(Vector3{0, 0, -ship->cannonCurrDirection});
}

// Gives the meter's alpha from w, the cosine of the angle between bow and wind. For a dead angle
// cosine of 0.7, w = 0.4 gives 0, 0.55 gives 0.15 and 0.7 gives 0.3; the value keeps growing
// inside the dead angle.
float ShipControl::DeadAngleTint(float w, float deadAngleCos) {
    return w > deadAngleCos - deadAngleWarning ? w - deadAngleCos + deadAngleWarning : 0;
}

// Needs an active ship. Elements 0 and 1 of deadAngleMeter are the two edges of the dead angle,
// element 2 is the wind arrow.
void ShipControl::UpdateWindAndDeadAngle() {
    const Transform* st = ship->transform();
    const Vector3 p = st->position();
    const bool helpers = MUI_data::Get(eCheck::showHelpers) && !Player::shipBookMode;
    if (deadAngleMeter.size() > 2 && deadAngleMeter[2]) {
        Transform* arrow = deadAngleMeter[2].get();
        arrow->SetPosition(p);
        arrow->SetEulerAngles(Vector3{0, Weather::windAngle + 180, 0});
        // Only a ship longer than the ring's half-width needs the arrow pushed outwards. For a
        // length of 70 and an arrow 60 degrees off the bow, the push is 38.8 - 35 = 3.8.
        if (ship->sizeV.z > ringHalfWidth) {
            const float theta = Vector3::Angle(st->forward(), arrow->forward());
            arrow->SetPosition(p + arrow->forward() * (ElipseR(ship->sizeV.z, ringHalfWidth, theta) - ringHalfWidth));
        }
        arrow->gameObject()->SetActive(helpers);
    }
    // These defaults are what a ship in town gets: both are applied below on each call, which
    // clears a warning left over from the sea.
    bool applicable = false;
    Color tint{0, 0, 0, 0};
    if (!Player::IsInTown()) {
        // 1 when the bow points straight against the wind, -1 when the wind comes from directly
        // behind.
        const float w = -Vector3::Dot(st->forward(), Weather::windDir);
        const float alpha = DeadAngleTint(w, ship->deadAngleCos);
        if (alpha > 0) {
            // The edges lie on both sides of the wind heading. They are moved only while the tint
            // is visible; otherwise it is fully transparent and their old place does not show.
            const float sides[2] = {ship->deadAngle, -ship->deadAngle};
            for (size_t i = 0; i < 2 && i < deadAngleMeter.size(); ++i)
                if (deadAngleMeter[i]) {
                    deadAngleMeter[i]->SetPosition(p);
                    deadAngleMeter[i]->SetEulerAngles(Vector3{0, Weather::windAngle + 180 + sides[i], 0});
                }
            tint = Color{deadAngleRed, 0, 0, alpha};
        }
        applicable = ship->deadAngle != 0;
    }
    if (!deadAngleMaterial.empty() && deadAngleMaterial[0]) deadAngleMaterial[0]->SetColor("_TintColor", tint);
    for (size_t i = 0; i < 2 && i < deadAngleMeter.size(); ++i)
        if (deadAngleMeter[i]) deadAngleMeter[i]->gameObject()->SetActive(applicable && helpers);
}

// Moves the sails only when the answer differs from the remembered one, so until the first
// difference they stay where the scene put them.
void ShipControl::UpdateSteeringWheelPlace() {
    if (!sailsRootObject || !sailsPosForWheelVisible || !sailsPosForWheelInvisible) return;
    const bool wheel = IsShowSteeringWheel();
    if (wheel == lastShowSteeringWheel) return;
    lastShowSteeringWheel = wheel;
    sailsRootObject->SetPosition((wheel ? sailsPosForWheelVisible : sailsPosForWheelInvisible)->position());
}

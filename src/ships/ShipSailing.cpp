// The ship's sailing model: the per-frame step (wind on the sails, steam, boost, drag,
// rudder and turn, heel and rocking, following a match peer), the sail and rudder
// commands and the speed readings; the sinking motion is in ShipSinking.cpp. Units: scene units, units per second, degrees,
// seconds of game time; one unit per second is 1.94385 knots.
#include <algorithm>
#include <cmath>

#include "frame/SoundManager.h"
#include "looks/ShipAudioAmbient.h"
#include "looks/Weather.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "ships/Ship.h"
#include "ships/CameraMovement.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/Captains.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/Upgrade.h"
#include "state/eCaptain.h"
#include "state/eUpgrade.h"
#include "ui/MUI_data.h"
#include "world/Fleet.h"
#include "world/OpenWorldGenerator.h"

namespace {

// (10 kn in units per second)²: with the wind astern a ship of running power 10 meets
// a drag equal to its wind force at exactly 10 knots.
constexpr float dragDivisor = 26.46531f;
constexpr float knotsPerUnit = 1.94385f;

// The rudder (degrees): turned by hand at rudderRate per second up to rudderHandLimit,
// set by the pilots within rudderSetLimit; beyond hardTurnRudder the automatic sails
// take over. It turns the ship by rudderTurn × the type's turning power per degree, at
// a speed counted within rudderMinSpeed to rudderMaxSpeed.
constexpr float rudderRate = 40;
constexpr float rudderHandLimit = 60;
constexpr float rudderSetLimit = 38;
constexpr float hardTurnRudder = 15;
constexpr float rudderTurn = 0.15f;
constexpr float rudderMinSpeed = 0.5f;
constexpr float rudderMaxSpeed = 2.0f;
// A ship that follows a match peer closes at most this far per axis at a time.
constexpr float peerCatchUp = 90;

// The share t is held within 0 and 1, so a long frame lands on b instead of overshooting it: with
// t = 5 × dt, a frame of 0.2 s or more arrives in one step.
float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

float Slider() { return MUI_data::GetFloat(eSlider::shipSpeed); }

bool HasOrrick(const Manifest* m) {
    return m != nullptr && m->captains && m->captains->HasCaptain(ToInt(eCaptain::Orrick));
}

}  // namespace

bool Ship::IsActiveShip() const { return ShipControl::GetShip() == this; }
bool Ship::HasSails() const { return manifest && manifest->haveSails; }

// ---- Commands -----------------------------------------------------------------------------

void Ship::FrontSail() {
    eSailState p = sailState;
    sailState = eSailState::front;
    AfterSailCommand(p, true);
}

void Ship::BackSail() {
    eSailState p = sailState;
    sailState = eSailState::back;
    AfterSailCommand(p, true);
}

void Ship::FullSail() {
    eSailState p = sailState;
    sailState = eSailState::full;
    // The value back in backupSailState stands for "nothing saved". While AutoSailsInHardTurns
    // holds a saved order, the new order replaces it, so the sails open fully once the turn ends.
    if (backupSailState != eSailState::back) backupSailState = eSailState::full;
    AfterSailCommand(p, true);
}

void Ship::Stop() {
    eSailState p = sailState;
    sailState = eSailState::none;
    if (backupSailState != eSailState::back) backupSailState = eSailState::none;
    AfterSailCommand(p, false);
}

// The caller has already changed sailState, whichever ship it is; the slider and the sounds follow
// for the active ship alone. The previous state is passed in because the sounds depend on the
// change, not on the new state.
void Ship::AfterSailCommand(eSailState previous, bool opening) {
    if (!IsActiveShip()) return;
    ShipControl::UpdateSlider();
    if (opening) ShipAudioAmbient::OpenSails();
    UpdateSailSound(previous);
}

void Ship::UpdateSailSound(eSailState previous) {
    if (previous != eSailState::none && sailState == eSailState::none) SoundManager::Play(eSoundFX::stop_sail);
    if (previous == eSailState::none && sailState != eSailState::none) SoundManager::Play(eSoundFX::set_sail);
    if (previous != eSailState::full && sailState == eSailState::full && IsSailsManualControl())
        SoundManager::Play(eSoundFX::full_speed_sail);
}

bool Ship::IsSailsManualControl() const { return MUI_data::Get(eCheck::sailsManualControl) && HasSails(); }

void Ship::SternRight() { SternAdd(rudderRate); }
void Ship::SternLeft() { SternAdd(-rudderRate); }
void Ship::SternAdd(float rate) { stern = std::clamp(stern + rate * Time::deltaTime(), -rudderHandLimit, rudderHandLimit); }
void Ship::SetStern(float angle) { stern = std::clamp(angle, -rudderSetLimit, rudderSetLimit); }

void Ship::PushTo(const Vector3& v) {
    float dt = Time::deltaTime();
    transform()->SetPosition(transform()->position() + Vector3(v.x * dt, 0, v.z * dt));
}

// ---- Readings -----------------------------------------------------------------------------

float Ship::GetSailArea() const {
    // Front or back sails alone count as 0.5, both as 1. The active ship's slider scales this, so
    // front sails at slider 0.5 give 0.25; with steam the slider counts as at least 0.3.
    float a = (sailFold[0] + sailFold[1]) * 0.5f;
    if (IsActiveShip()) a *= steamSpeed > 0 ? std::max(Slider(), 0.3f) : Slider();
    return a;
}

// Front sails alone give 1 and back sails alone -1, with the sign flipped when the wind blows
// towards the ship's left. Both groups set, or neither, cancel out to 0 and do not turn the ship.
float Ship::GetSailTurnPower() const {
    float d = sailFold[0] - sailFold[1];
    return Vector3::Dot(Weather::windDir, transform()->right()) > 0 ? d : -d;
}

float Ship::GetSailFold(int group) const {
    if (group < 0 || group > 1) return 0;
    return std::min(sailFold[group] + 0.1f, 1.0f);
}

float Ship::GetLowerSailFold() const { return std::min(sailFold[2] + 0.1f, 1.0f); }

// The result is in tenths of a knot: 2 units per second give about 38.9, not 3.9.
float Ship::GetSpeedKN() const { return currentSpeed * knotsPerUnit * 10; }

std::string Ship::GetSpeedKNString() const {
    // Works in whole tenths of a knot: a speed of 2 gives 38.877, cut to 38 and shown as "3.8".
    // The sign is split off first, since -9 / 10 is 0 and "-0.9" would otherwise lose its minus.
    double tenths = static_cast<double>(currentSpeed) * 19.4385;
    long long n = static_cast<long long>(tenths);  // truncated towards 0
    if (n == 0) return "0";
    std::string sign = n < 0 ? "-" : "";
    long long a = n < 0 ? -n : n;
    return sign + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

// A boost needs the last one to be over, its reload to have run out, and a speed in knots of at
// least half of speed.x: 5 knots when speed.x is 10.
bool Ship::CanStartSpeedAccelerating() const {
    return speedAccelerateReloadLeftTime <= 0 && speedAccelerateLeftTime <= 0 &&
           currentSpeed * knotsPerUnit >= 0.5f * speed.x;
}

void Ship::StartSpeedAccelerate() {
    if (!CanStartSpeedAccelerating()) return;
    if (HasOrrick(manifest.get())) {
        speedAccelerateLeftTime = NautilusOrrickSpeedAccelerateTime();
        speedAccelerateAddSpeed = NautilusOrrickSpeedAccelerateAddSpeed();
    } else {
        speedAccelerateLeftTime = NautilusSpeedAccelerateTime();
        speedAccelerateAddSpeed = NautilusSpeedAccelerateAddSpeed();
    }
    // Starts from 0 so that SpeedAccelerateStep builds the extra speed up gradually.
    speedAccelerateCurrSpeed = 0;
}

bool Ship::IsMultiplayerClient() const {
    if (!isMultiplayer) return false;
    // A computer ship of a match is simulated by the host; a player's ship by its owner.
    if (isAiMultiplayer) {
        const MultiplayerGame* game = MultiplayerGame::instance.get();
        // An unset player number (below 0) does not count as the host, even if both numbers are
        // equal.
        return !(game != nullptr && game->localPlayerNum >= 0 && game->localPlayerNum == game->serverPlayerNum);
    }
    return isClient;
}

bool Ship::IsMultiplayerClientPaused() const {
    MultiplayerGame* game = MultiplayerGame::instance.get();
    if (!IsMultiplayerClient() || game == nullptr) return false;
    std::shared_ptr<MultiplayerPlayer> owner;
    if (isAiMultiplayer)
        owner = game->GetServerPlayer();
    else
        owner = game->FindPlayerByParty(OwnParty());
    return owner && owner->isPaused;
}

float Ship::NormalizeAngle(float angle) { return Mathf::NormalizeAngle(angle); }
float Ship::NormalizeAngle180(float angle) { return Mathf::NormalizeAngle180(angle); }
float Ship::AngleDifference(float a, float b) { return Mathf::AngleDifference(a, b); }

// ---- The frame step -------------------------------------------------------------------

void Ship::Update() { SailingStep(Time::deltaTime(), Time::time()); }

// SailingStep calls this before AutoSailsInHardTurns, so a sail change made by the automatic sails
// reaches the folds, and with them the wind force and turning, one frame later.
void Ship::SetSailFolds() {
    switch (sailState) {
        case eSailState::none: sailFold[0] = 0, sailFold[1] = 0; break;
        case eSailState::front: sailFold[0] = 1, sailFold[1] = 0; break;
        case eSailState::full: sailFold[0] = 1, sailFold[1] = 1; break;
        case eSailState::back: sailFold[0] = 0, sailFold[1] = 1; break;
    }
    sailFold[2] = mode == eShipMode::sail ? 1.0f : 0.0f;
}

void Ship::SpeedAccelerateStep(float dt) {
    // Counted down before the boost is handled, so a reload that starts in this call keeps its
    // full length.
    speedAccelerateReloadLeftTime = std::max(0.0f, speedAccelerateReloadLeftTime - dt);
    if (speedAccelerateLeftTime > 0) {
        speedAccelerateLeftTime -= dt;
        // A boost also ends early, and its reload starts at once, when the ship stops being the
        // active one or its slider falls below 0.4.
        if (!IsActiveShip() || Slider() < 0.4f || speedAccelerateLeftTime <= 0) {
            speedAccelerateLeftTime = 0;
            speedAccelerateReloadLeftTime = HasOrrick(manifest.get()) ? NautilusOrrickSpeedAccelerateReloadTime()
                                                                      : NautilusSpeedAccelerateReloadTime();
        }
    }
    bool running = speedAccelerateLeftTime > 0;
    float target = running ? speedAccelerateAddSpeed : 0.0f;
    if ((running && speedAccelerateCurrSpeed < target) || (!running && speedAccelerateCurrSpeed > 0))
        speedAccelerateCurrSpeed = Lerp01(speedAccelerateCurrSpeed, target, 5 * dt);
}

void Ship::SailingStep(float dt, float now) {
    const bool activeShip = IsActiveShip();
    const bool hasSails = HasSails();
    if (manifest && manifest->captains && manifest->captains->updateCaptains) UpdateShipCaptainParams();
    // A held ship skips the rest of the step, so neither sails, steam, rudder nor repair mode acts
    // on it.
    if (krakenAttack && !sinking) {
        HeldBySeaMonster(dt);
        return;
    }
    ProbeIsland(now);
    DropStaleSailDamage(now);
    if (!IsAlive()) {
        SinkingStep(dt);
        return;
    }
    ExecuteRepairMode(dt);
    SpeedAccelerateStep(dt);
    SetSailFolds();
    ReadSpeedFromBody(dt);
    // Taken just before the automatic sails act, so the sound call below reacts to their change
    // alone; the commands play their own sounds.
    const eSailState sailsBefore = sailState;
    if (hasSails && (!activeShip || !IsSailsManualControl())) AutoSailsInHardTurns(activeShip);
    if (activeShip) UpdateSailSound(sailsBefore);
    if (updateFromNet)
        FollowPeer(dt);
    else
        Steer(dt);
    // Read after the turn, so that the wind force and the new velocity use this frame's heading.
    const Vector3 forward = transform()->forward();
    const Vector3 right = transform()->right();
    // The next calls pass windForce along and depend on their order: steam replaces a weaker wind
    // force, the boost is added on top, drag is taken off to give newSpeed, and Move hands that to
    // the body.
    windForce = WindForce(forward, activeShip, hasSails);
    AddSteam(activeShip, hasSails);
    ApplyBoostAndDrag(dt, activeShip, hasSails);
    Move(dt, forward);
    HeelAndRock(dt, now, right, hasSails);
}

void Ship::HeldBySeaMonster(float dt) {
    currentSpeed = Lerp01(BodyForwardSpeed(), 0, 5 * dt);
    SetBodyVelocity(transform()->forward() * currentSpeed);
}

void Ship::ProbeIsland(float now) {
    // Staggered by the ship's x, so that a fleet does not probe in one frame.
    if (islandSpeedMulTime < now) {
        Transform* t = transform();
        const Vector3 pos = t->position();
        // The shift is 0.1 s per 1000 units of x: a ship at x = 1000 waits 0.63 s, one at x =
        // -1000 waits 0.43 s.
        islandSpeedMulTime = now + 0.53f + pos.x / 10000.0f;
        islandSpeedMul = OpenWorldGenerator::IsPointOnIsland(pos + t->forward() * (0.6f * sizeV.z)) ? 0.0f : 1.0f;
    }
}

void Ship::DropStaleSailDamage(float now) {
    // Sail damage the sail objects did not take within a second is dropped.
    for (int g = 0; g < 2; ++g)
        if (sailDamage[g] > 0 && now - sailDamageSetTime[g] > 1) sailDamage[g] = 0;
}

void Ship::ReadSpeedFromBody(float dt) {
    // The speed comes from the physics body, not from the last newSpeed, so whatever slowed the
    // body in a collision counts here.
    float bodySpeed = BodyForwardSpeed();
    if (clampSpeed > 0) bodySpeed = std::clamp(bodySpeed, -clampSpeed, clampSpeed);
    // With land ahead islandSpeedMul is 0 and the speed loses 4 × dt of itself per frame: at dt =
    // 0.02, 5 becomes 4.6. Otherwise it passes through unchanged.
    currentSpeed = Lerp01(bodySpeed, bodySpeed * islandSpeedMul, 4 * dt);
}

void Ship::AutoSailsInHardTurns(bool activeShip) {
    if (std::fabs(stern) > hardTurnRudder) {
        if (backupSailState == eSailState::back) backupSailState = sailState;
        const float windSide = Mathf::Sign(Vector3::Dot(transform()->right(), Weather::windDir));
        // Picks the sail group whose GetSailTurnPower has the sign of the rudder, so sails and
        // rudder turn the ship the same way.
        sailState = windSide == Mathf::Sign(stern) ? eSailState::front : eSailState::back;
    } else if (backupSailState != eSailState::back) {
        sailState = backupSailState;
        backupSailState = eSailState::back;
        if (activeShip) ShipControl::UpdateSlider();
    }
}

void Ship::FollowPeer(float dt) {
    Transform* t = transform();
    const Vector3 worldOffset = CameraMovement::worldOffset;
    prevTimeStampFromNetProcessedTime = prevTimeStampFromNet;
    const bool ownerPaused = IsMultiplayerClientPaused();
    // The signed shorter way round to the peer's heading: from 10 to 350 degrees the raw 340
    // becomes -20. It is a function because the heading is read again after the snap below.
    auto headingError = [&] {
        float e = angleFromNet - t->localEulerAngles().y;
        if (e > 180) e -= 360;
        if (e < -180) e += 360;
        return e;
    };
    // A paused owner or a late position makes the ship jump to the peer's place and heading,
    // keeping its own tilt; otherwise it closes in smoothly.
    if (ownerPaused || posFromNetDelayed) {
        if (ownerPaused) isMultiplayerPaused = true;
        posFromNetDelayed = false;
        const Vector3 euler = t->eulerAngles();
        t->SetPositionAndRotation(posFromNet + worldOffset, Quaternion::Euler(euler.x, angleFromNet, euler.z));
    } else {
        isMultiplayerPaused = false;
        const float error = headingError();
        if (error > 0) SternAdd(rudderRate);
        if (error < 0) SternAdd(-rudderRate);
        const Vector3 toPeer = posFromNet + worldOffset - t->position();
        const Vector3 catchUp(std::clamp(toPeer.x, -peerCatchUp, peerCatchUp), toPeer.y,
                              std::clamp(toPeer.z, -peerCatchUp, peerCatchUp));
        // At dt = 0.02 this covers 4% of the gap, so 10 units away it moves 0.4, and at most 3.6
        // along x or z.
        t->SetPosition(t->position() + catchUp * (2 * dt));
    }
    if (!isMultiplayerPaused) {
        const float error = headingError();
        stern = Lerp01(stern, 0, dt);
        t->Rotate(Vector3::up, error * 3 * dt, Space::World);
    }
}

void Ship::Steer(float dt) {
    // The rudder swings back by itself, losing about its own value per second. A steady push of 40
    // degrees per second therefore settles near 40.
    stern = Lerp01(stern, 0, dt);
    // In degrees per second. The lower speed bound lets the rudder turn a ship that stands still.
    // With speed.z = 1, speed 3 (counted as 2) and rudder 10 the first part is 3; front sails
    // alone on a length of 22 add or take 5.
    turnSpeed = std::clamp(currentSpeed, rudderMinSpeed, rudderMaxSpeed) * rudderTurn * speed.z * stern +
                GetSailTurnPower() * 110 / sizeV.z;
    // A zero turn is no write: every write of the root moves the body by a jump.
    if (turnSpeed * dt != 0) transform()->Rotate(Vector3::up, turnSpeed * dt, Space::World);
}

float Ship::WindForce(const Vector3& forward, bool activeShip, bool hasSails) const {
    // How far the wind blows from ahead: 1 straight ahead, -1 straight astern.
    const float fromAhead = -Vector3::Dot(Weather::windDir, forward);
    if (fromAhead > deadAngleCos) {
        if (activeShip && sailState != eSailState::none && steamSpeed <= 0 &&
            fromAhead >= deadAngleCos + 0.75f * (1 - deadAngleCos))
            SoundManager::Play(eSoundFX::in_irons);
        // This backward push lasts only while the sail area is 0: with some sail set, AddSteam
        // raises a negative force to the steam force, which is at least 0.
        return activeShip && !Player::anchored ? -0.1f : 0.0f;
    }
    const float strength = hasSails ? Weather::WindStrength() : 0.0f;
    float force;
    if (fromAhead < 0) {
        force = strength * 0.1f * speed.x;
    } else {
        // The fourth power drops steeply from speed.x with the wind abeam to speed.y at the dead
        // angle. Halfway there q is 1/16, so speed.x = 10 and speed.y = 6 give 6.25.
        const float q = std::pow(1 - fromAhead / deadAngleCos, 4.0f);
        force = strength * 0.1f * (speed.y + std::min(q, 1.0f) * (speed.x - speed.y));
    }
    const float base = mode == eShipMode::sail ? 1.0f : mode == eShipMode::guns ? 0.9f : 0.5f;
    // The bonuses add up and the sum is squared below, because drag grows with the square of
    // speed: rum in sail mode gives 1.1, so 1.21 times the force and about 10% more top speed.
    const float m = base + (usesRum ? 0.1f : 0.0f) - (repairMode ? 0.1f : 0.0f) + captainAddSpeedPercent;
    return force * force * (GetSailArea() * SailCondition()) * m * m;
}

void Ship::AddSteam(bool activeShip, bool hasSails) {
    // The steam engine runs only while some sails are set.
    if (!(GetSailArea() > 0)) return;
    const float steam = steamSpeed * steamSpeed * 0.01f;
    if (windForce < steam) windForce = steam;
    if (!hasSails && activeShip) {
        const float slider = Slider();
        windForce = slider == 0 ? 0.0f : windForce * std::max(slider, 0.1f);
    }
    if (!hasSails) {
        // WindForce's own factor does not reach steam, so a ship without sails gets its rum,
        // repair and captain factors here; the ship's mode plays no part.
        const float m = (usesRum ? 1.1f : 1.0f) - (repairMode ? 0.1f : 0.0f) + captainAddSpeedPercent;
        windForce *= m * m;
    }
}

void Ship::ApplyBoostAndDrag(float dt, bool activeShip, bool hasSails) {
    // On this scale a force of 1 holds 10 knots, and squares are added, not speeds: a wind good
    // for 8 knots plus a boost of 6 gives 0.64 + 0.36 = 1, so 10 knots and not 14.
    windForce += speedAccelerateCurrSpeed * speedAccelerateCurrSpeed * 0.01f;
    const float c = currentSpeed;
    if (c < 0) {
        // Negative, so subtracting it below pushes a ship that moves backwards towards 0, four
        // times as hard as the same speed ahead would brake it.
        drag = -4 * c * c / dragDivisor;
    } else {
        drag = c * c / dragDivisor + std::fabs(0.002f * stern);
        if (GetSailArea() < 0.4f && (hasSails || activeShip)) {
            // Furled sails brake. The fixed 0.25 still works at low speed, where the squared part
            // is nearly gone: at 10 knots with the rudder straight, drag 1 becomes 1.65, or 4.95
            // with the upgrade.
            drag = 1.4f * drag + 0.25f;
            if (manifest && manifest->upgrade && manifest->upgrade->Has(ToInt(eUpgrade::stop))) drag *= 3;
        }
    }
    newSpeed = c + (windForce - drag) * dt;
}

void Ship::Move(float dt, const Vector3& forward) {
    // Carries the peer's last known position forward at the ship's own speed, so FollowPeer has a
    // moving target between updates. While the owner is paused both position and body are left
    // alone.
    if (updateFromNet && !isMultiplayerPaused) posFromNet = posFromNet + forward * (newSpeed * dt);
    if (!(updateFromNet && isMultiplayerPaused)) SetBodyVelocity(forward * newSpeed);
}

void Ship::HeelAndRock(float dt, float now, const Vector3& right, bool hasSails) {
    Transform* t = transform();
    // The rocking keeps its real-time pace while the game runs slowed (or a quest window
    // fades the time scale).
    float realPace = Time::timeScale() > 0 ? 1 / Time::timeScale() : 0.0f;
    if (Mission_UI* ui = Mission_UI::inst.get())
        if (Window_Quest* q = ui->windowQuest.get(); q != nullptr && q->isFadingInOut && q->prevTimeScale > 0)
            realPace = 1 / q->prevTimeScale;
    float swell = 0.1f;
    if (hasSails) {
        swell = (Weather::storm + 1) * 0.1f;
        if (MultiplayerGame::instance) swell *= multiplayerExtraPitchMul;
    }
    pitch -= dt * swell * pitch * std::fabs(pitch);
    const float heel = hasSails
                           ? GetSailArea() * Vector3::Dot(Weather::windDir, right) - 0.01f * turnSpeed * currentSpeed
                           : 0.01f * turnSpeed * currentSpeed;
    // The sine rocking fades as the heel grows and is gone at a heel of 1; a larger sizeV.x makes
    // both smaller.
    pitch += dt * (10 * heel + (1 - std::fabs(heel)) * 4 * std::sin(timeOffset + realPace * now)) * (-5) / sizeV.x;
    const Vector3 pos = t->position();
    // Holds the ship at its starting height, writing only on a difference because a write moves
    // the body by a jump.
    if (pos.y != startPos.y) t->SetPosition(Vector3(pos.x, startPos.y, pos.z));
    if (hull) {
        const float yaw = hull->localEulerAngles().y;
        // Lengths under 18 count as 18, which caps the swing of small ships. With swell 0.1, a
        // length of 40 swings by 1 degree and one of 18 or less by about 2.2.
        const float roll =
            swell * std::sin(0.01f * currentSpeed + timeOffset + 0.82f * realPace * now) * 400 / std::max(sizeV.z, 18.0f);
        // Only the hull child tilts, while the root keeps its heading. Here roll goes to the x
        // axis and pitch to the z axis.
        hull->SetLocalRotation(Quaternion::Euler(roll, yaw, pitch * (2 * Weather::storm + 1)));
    }
}

// The ship's sailing model: the per-frame step (wind on the sails, steam, boost, drag,
// rudder and turn, heel and rocking, following a match peer, sinking), the sail and
// rudder commands and the speed readings. Units: scene units, units per second, degrees,
// seconds of game time; one unit per second is 1.94385 knots.
#include <algorithm>
#include <cmath>

#include "frame/SoundManager.h"
#include "looks/Weather.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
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
constexpr float kDragDivisor = 26.46531f;
constexpr float kKnotsPerUnit = 1.94385f;

float Lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

float Slider() { return MUI_data::GetFloat(eSlider::shipSpeed); }

bool HasOrrick(const Manifest* m) {
    return m != nullptr && m->captains && m->captains->HasCaptain(static_cast<int>(eCaptain::Orrick));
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
    if (backupSailState != eSailState::back) backupSailState = eSailState::full;
    AfterSailCommand(p, true);
}

void Ship::Stop() {
    eSailState p = sailState;
    sailState = eSailState::none;
    if (backupSailState != eSailState::back) backupSailState = eSailState::none;
    AfterSailCommand(p, false);
}

void Ship::AfterSailCommand(eSailState previous, bool /*opening*/) {
    if (!IsActiveShip()) return;
    ShipControl::UpdateSlider();
    // The ambient sound of opening sails belongs to the ship looks, which are not built.
    UpdateSailSound(previous);
}

void Ship::UpdateSailSound(eSailState previous) {
    if (previous != eSailState::none && sailState == eSailState::none) SoundManager::Play(eSoundFX::stop_sail);
    if (previous == eSailState::none && sailState != eSailState::none) SoundManager::Play(eSoundFX::set_sail);
    if (previous != eSailState::full && sailState == eSailState::full && IsSailsManualControl())
        SoundManager::Play(eSoundFX::full_speed_sail);
}

bool Ship::IsSailsManualControl() const { return MUI_data::Get(eCheck::sailsManualControl) && HasSails(); }

void Ship::SternRight() { stern = std::clamp(stern + 40 * Time::deltaTime(), -60.0f, 60.0f); }
void Ship::SternLeft() { stern = std::clamp(stern - 40 * Time::deltaTime(), -60.0f, 60.0f); }
void Ship::SternAdd(float rate) { stern = std::clamp(stern + rate * Time::deltaTime(), -60.0f, 60.0f); }
void Ship::SetStern(float angle) { stern = std::clamp(angle, -38.0f, 38.0f); }

void Ship::PushTo(const Vector3& v) {
    float dt = Time::deltaTime();
    transform()->SetPosition(transform()->position() + Vector3(v.x * dt, 0, v.z * dt));
}

// ---- Readings -----------------------------------------------------------------------------

float Ship::GetSailArea() const {
    float a = (sailFold[0] + sailFold[1]) * 0.5f;
    if (IsActiveShip()) a *= steamSpeed > 0 ? std::max(Slider(), 0.3f) : Slider();
    return a;
}

float Ship::GetSailTurnPower() const {
    float d = sailFold[0] - sailFold[1];
    return Vector3::Dot(Weather::windDir, transform()->right()) > 0 ? d : -d;
}

float Ship::GetSailFold(int group) const {
    if (group < 0 || group > 1) return 0;
    return std::min(sailFold[group] + 0.1f, 1.0f);
}

float Ship::GetLowerSailFold() const { return std::min(sailFold[2] + 0.1f, 1.0f); }

float Ship::GetSpeedKN() const { return currentSpeed * kKnotsPerUnit * 10; }

std::string Ship::GetSpeedKNString() const {
    double tenths = static_cast<double>(currentSpeed) * 19.4385;
    long long n = static_cast<long long>(tenths);  // truncated towards 0
    if (n == 0) return "0";
    std::string sign = n < 0 ? "-" : "";
    long long a = n < 0 ? -n : n;
    return sign + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

bool Ship::CanStartSpeedAccelerating() const {
    return speedAccelerateReloadLeftTime <= 0 && speedAccelerateLeftTime <= 0 &&
           currentSpeed * kKnotsPerUnit >= 0.5f * speed.x;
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
    speedAccelerateCurrSpeed = 0;
}

bool Ship::IsMultiplayerClient() const {
    if (!isMultiplayer) return false;
    // A computer ship of a match is simulated by the host; a player's ship by its owner.
    if (isAiMultiplayer) {
        const MultiplayerGame* game = MultiplayerGame::instance.get();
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
    speedAccelerateReloadLeftTime = std::max(0.0f, speedAccelerateReloadLeftTime - dt);
    if (speedAccelerateLeftTime > 0) {
        speedAccelerateLeftTime -= dt;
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

void Ship::SinkingStep(float dt) {
    if (!sinking) Sink();
    currentSpeed += (0 - currentSpeed) * std::clamp(dt * 0.3f, 0.0f, 1.0f);
    if (hull) {
        float a = Vector3::Dot(hull->up(), Vector3::up);
        if (a > 0) {
            hull->Rotate(Vector3(0, 0, 1), a * dt * 5 * float(sinkingRotation));
            hull->Rotate(Vector3(1, 0, 0), a * dt);
        }
    }
    sinkingSpeed += dt * 0.05f;
    if (sinkingHitGround && !sinkingDisabledColl) {
        sinkingDisabledColl = true;
        DisableSinkingCollision(transform());
    }
    if (transform()->position().y > -20) {
        SetBodyVelocity(transform()->forward() * currentSpeed - transform()->up() * sinkingSpeed);
    } else {
        Object::Destroy(gameObject());
    }
}

void Ship::SailingStep(float dt, float now) {
    Transform* t = transform();
    const bool active = IsActiveShip();
    const bool sails = HasSails();
    // 1. Captains changed.
    if (manifest && manifest->captains && manifest->captains->updateCaptains) UpdateShipCaptainParams();
    // 2. Held by the sea monster.
    if (krakenAttack && !sinking) {
        float v = BodyForwardSpeed();
        currentSpeed = Lerp01(v, 0, 5 * dt);
        SetBodyVelocity(t->forward() * currentSpeed);
        return;
    }
    // 3. Island probe, staggered by the ship's x.
    if (islandSpeedMulTime < now) {
        Vector3 pos = t->position();
        islandSpeedMulTime = now + 0.53f + pos.x / 10000.0f;
        islandSpeedMul = OpenWorldGenerator::IsPointOnIsland(pos + t->forward() * (0.6f * sizeV.z)) ? 0.0f : 1.0f;
    }
    // 4. Sail damage the sail objects did not take within a second is dropped.
    for (int g = 0; g < 2; ++g)
        if (sailDamage[g] > 0 && now - sailDamageSetTime[g] > 1) sailDamage[g] = 0;
    // 5. A lost ship sinks instead of sailing.
    if (!IsAlive()) {
        SinkingStep(dt);
        return;
    }
    // 6. Boost (repair mode comes with the repairs).
    SpeedAccelerateStep(dt);
    // 7.
    SetSailFolds();
    // 8. Speed read back from the body.
    float v = BodyForwardSpeed();
    if (clampSpeed > 0) v = std::clamp(v, -clampSpeed, clampSpeed);
    currentSpeed = v;
    eSailState p = sailState;
    currentSpeed = Lerp01(v, v * islandSpeedMul, 4 * dt);
    // 9. Automatic sails in hard turns.
    if (sails && (!active || !IsSailsManualControl())) {
        if (std::fabs(stern) > 15) {
            if (backupSailState == eSailState::back) backupSailState = sailState;
            float side = Mathf::Sign(Vector3::Dot(t->right(), Weather::windDir));
            sailState = side == Mathf::Sign(stern) ? eSailState::front : eSailState::back;
        } else if (backupSailState != eSailState::back) {
            sailState = backupSailState;
            backupSailState = eSailState::back;
            if (active) ShipControl::UpdateSlider();
        }
    }
    // 10.
    if (active) UpdateSailSound(p);
    // 11-12. Follow a match peer, or steer by the own rudder.
    Vector3 offset = CameraMovement::worldOffset;
    if (updateFromNet) {
        prevTimeStampFromNetProcessedTime = prevTimeStampFromNet;
        bool ownerPaused = IsMultiplayerClientPaused();
        auto headingError = [&] {
            float e = angleFromNet - t->localEulerAngles().y;
            if (e > 180) e -= 360;
            if (e < -180) e += 360;
            return e;
        };
        if (ownerPaused || posFromNetDelayed) {
            if (ownerPaused) isMultiplayerPaused = true;
            posFromNetDelayed = false;
            Vector3 e = t->eulerAngles();
            t->SetPositionAndRotation(posFromNet + offset, Quaternion::Euler(e.x, angleFromNet, e.z));
        } else {
            isMultiplayerPaused = false;
            float e = headingError();
            if (e > 0) SternAdd(40);
            if (e < 0) SternAdd(-40);
            Vector3 d = posFromNet + offset - t->position();
            Vector3 step(std::clamp(d.x, -90.0f, 90.0f), d.y, std::clamp(d.z, -90.0f, 90.0f));
            t->SetPosition(t->position() + step * (2 * dt));
        }
        if (!isMultiplayerPaused) {
            float e = headingError();
            stern = Lerp01(stern, 0, dt);
            t->Rotate(Vector3::up, e * 3 * dt, Space::World);
        }
    } else {
        stern = Lerp01(stern, 0, dt);
        turnSpeed = std::clamp(currentSpeed, 0.5f, 2.0f) * 0.15f * speed.z * stern + GetSailTurnPower() * 110 / sizeV.z;
        // A zero turn is no write: every write of the root moves the body by a jump.
        if (turnSpeed * dt != 0) t->Rotate(Vector3::up, turnSpeed * dt, Space::World);
    }
    const Vector3 forward = t->forward();
    const Vector3 right = t->right();
    // 13. Wind.
    float w = -Vector3::Dot(Weather::windDir, forward);
    float S = sails ? Weather::WindStrength() : 0.0f;
    if (w > deadAngleCos) {
        windForce = active && !Player::anchored ? -0.1f : 0.0f;
        if (active && sailState != eSailState::none && steamSpeed <= 0 && w >= deadAngleCos + 0.75f * (1 - deadAngleCos))
            SoundManager::Play(eSoundFX::in_irons);
    } else {
        float f;
        if (w < 0) {
            f = S * 0.1f * speed.x;
        } else {
            float q = std::pow(1 - w / deadAngleCos, 4.0f);
            f = S * 0.1f * (speed.y + std::min(q, 1.0f) * (speed.x - speed.y));
        }
        float base = mode == eShipMode::sail ? 1.0f : mode == eShipMode::guns ? 0.9f : 0.5f;
        float m = base + (usesRum ? 0.1f : 0.0f) - (repairMode ? 0.1f : 0.0f) + captainAddSpeedPercent;
        windForce = f * f * (GetSailArea() * SailCondition()) * m * m;
    }
    // 14. Steam engine: it runs only while some sails are set.
    if (GetSailArea() > 0) {
        float e = steamSpeed * steamSpeed * 0.01f;
        if (windForce < e) windForce = e;
        if (!sails && active) {
            float s = Slider();
            windForce = s == 0 ? 0.0f : windForce * std::max(s, 0.1f);
        }
        if (!sails) {
            float m = (usesRum ? 1.1f : 1.0f) - (repairMode ? 0.1f : 0.0f) + captainAddSpeedPercent;
            windForce *= m * m;
        }
    }
    // 15. Boost and drag.
    windForce += speedAccelerateCurrSpeed * speedAccelerateCurrSpeed * 0.01f;
    float c = currentSpeed;
    if (c < 0) {
        drag = -4 * c * c / kDragDivisor;
    } else {
        drag = c * c / kDragDivisor + std::fabs(0.002f * stern);
        if (GetSailArea() < 0.4f && (sails || active)) {
            drag = 1.4f * drag + 0.25f;
            if (manifest && manifest->upgrade && manifest->upgrade->Has(static_cast<int>(eUpgrade::stop))) drag *= 3;
        }
    }
    newSpeed = c + (windForce - drag) * dt;
    // 16. Motion, heel and rocking.
    if (updateFromNet && !isMultiplayerPaused) posFromNet = posFromNet + forward * (newSpeed * dt);
    if (!(updateFromNet && isMultiplayerPaused)) SetBodyVelocity(forward * newSpeed);
    float r = Time::timeScale() > 0 ? 1 / Time::timeScale() : 0.0f;
    if (Mission_UI* ui = Mission_UI::inst.get())
        if (Window_Quest* q = ui->windowQuest.get(); q != nullptr && q->isFadingInOut && q->prevTimeScale > 0)
            r = 1 / q->prevTimeScale;
    float k = 0.1f;
    if (sails) {
        k = (Weather::storm + 1) * 0.1f;
        if (MultiplayerGame::instance) k *= multiplayerExtraPitchMul;
    }
    pitch -= dt * k * pitch * std::fabs(pitch);
    float g = sails ? GetSailArea() * Vector3::Dot(Weather::windDir, right) - 0.01f * turnSpeed * currentSpeed
                    : 0.01f * turnSpeed * currentSpeed;
    pitch += dt * (10 * g + (1 - std::fabs(g)) * 4 * std::sin(timeOffset + r * now)) * (-5) / sizeV.x;
    Vector3 pos = t->position();
    if (pos.y != startPos.y) t->SetPosition(Vector3(pos.x, startPos.y, pos.z));
    if (hull) {
        float yaw = hull->localEulerAngles().y;
        float rx = k * std::sin(0.01f * currentSpeed + timeOffset + 0.82f * r * now) * 400 / std::max(sizeV.z, 18.0f);
        hull->SetLocalRotation(Quaternion::Euler(rx, yaw, pitch * (2 * Weather::storm + 1)));
    }
}

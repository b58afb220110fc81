/*
 * Start launches FindShip, which looks up the ship one frame later; until then LateUpdate does
 * nothing. From then on the ship's sail area drives wheel, smoke, animation and sound together in
 * each LateUpdate. The smoke, wheel, animation and sound source are each optional.
 */
#include "looks/SteamEngine.h"

#include "looks/Weather.h"
#include "looks/WorldShift.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Animation.h"
#include "ships/Ship.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "ui/eSlider.h"

namespace {
// The smoke leans this far (degrees of pitch) as it trails with the wind.
constexpr float smokePitch = -20;
}  // namespace

void SteamEngine::Describe(TypeBuilder<SteamEngine>& type) {
    type.Field("smoke", &SteamEngine::smoke).Field("wheel", &SteamEngine::wheel).Field("speed", &SteamEngine::speed);
}
REGISTER_COMPONENT(SteamEngine, Component)

void SteamEngine::Awake() {
    audios = GetComponent<AudioSource>();
    anim = GetComponent<Animation>();
}

void SteamEngine::Start() { StartCoroutine(FindShip()); }

Routine SteamEngine::FindShip() {
    co_await NextFrame{};
    Transform* parent = transform()->parent();
    Transform* grand = parent ? parent->parent() : nullptr;
    ship = grand ? grand->gameObject()->GetComponent<Ship>() : nullptr;
    if (!ship) {
        Destroy(gameObject());
        co_return;
    }
    // Taken as the ship is found, so the first LateUpdate does not measure a shift from the zero
    // vector.
    lastPos = transform()->position();
}

void SteamEngine::LateUpdate() {
    if (!ship) return;
    if (smoke && Time::time() >= time) {
        time = Time::time() + smokeTurnPeriod;
        // World angles, so the ship's own heading does not turn the smoke between two settings.
        smoke->transform()->SetEulerAngles(Vector3{smokePitch, Weather::windAngle, 0});
    }
    const bool runs = ship->GetSailArea() > 0;
    // At the default speed of 60 degrees per second a full turn takes 6 s of game time.
    if (runs && wheel) wheel->Rotate(Vector3{1, 0, 0}, speed * Time::deltaTime());
    if (smoke) smoke->emitting = runs;
    if (anim) {
        if (runs && !anim->isPlaying()) anim->Play();
        else if (!runs) anim->Stop();
    }
    if (audios) {
        if (MUI_data::Get(eCheck::soundBattle)) {
            audios->SetVolume(MUI_data::GetFloat(eSlider::volumeBattle));
            if (!runs && audios->isPlaying()) audios->Stop();
            else if (runs && !audios->isPlaying()) audios->Play();
        } else if (audios->isPlaying()) {
            audios->Stop();
        }
    }
    const Vector3 now = transform()->position();
    // Particles already in the air are moved by the same step as the engine; otherwise they would
    // be left behind at the old place.
    if (smoke && WorldShift::IsShift(lastPos, now)) WorldShift::MoveParticles(*smoke, now - lastPos, m_Particles);
    // Must come after the shift check, which needs the position of the frame before.
    lastPos = now;
}

/*
 * Keeps the object at the ship's position plus `offset` each frame, and at random intervals of 0.5
 * to 1.5 s runs the steps that start, stop and set the volume of the sources. The seagull and
 * water steps have clocks of their own, checked only when such a round comes, so their periods are
 * lower bounds. The clocks use unscaled time and so do not depend on the game speed. OpenSails is
 * the way in from outside and reaches the component through `instance`.
 */
#include "looks/ShipAudioAmbient.h"

#include "looks/Seagull.h"
#include "looks/Weather.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "looks/LooksRandom.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/eShipType.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "ui/eSlider.h"

namespace {
// The nature volume below which nothing of nature is heard.
constexpr float quietNature = 0.1f;
// A source counts as silent below this volume.
constexpr float silent = 0.01f;
// Storm levels: above the first no wind is heard, below the second no storm.
constexpr float windUpTo = 0.4f;
// Lower than windUpTo, so wind and storm are heard together between the two levels.
constexpr float stormFrom = 0.2f;
// The ship must be faster than this for the water to be heard.
constexpr float splashSpeed = 2;
constexpr float waterPeriod = 1.1f;

// The list must not be empty; callers check that first.
template <class T> const T& Pick(const std::vector<T>& list) { return list[size_t(LooksRandom::Range(0, int(list.size())))]; }
}  // namespace

void ShipAudioAmbient::Describe(TypeBuilder<ShipAudioAmbient>& type) {
    type.Field("clipCreek", &ShipAudioAmbient::clipCreek)
        .Field("clipSeagulls", &ShipAudioAmbient::clipSeagulls)
        .Field("clipSailsOn", &ShipAudioAmbient::clipSailsOn)
        .Field("windAudio", &ShipAudioAmbient::windAudio)
        .Field("stormAudio", &ShipAudioAmbient::stormAudio)
        .Field("waterAudio", &ShipAudioAmbient::waterAudio)
        .Field("seagullsAudio", &ShipAudioAmbient::seagullsAudio)
        .Field("sailsOnAudio", &ShipAudioAmbient::sailsOnAudio);
}
REGISTER_COMPONENT(ShipAudioAmbient, Component)
REGISTER_TEST_RESET(ShipAudioAmbient)

ShipAudioAmbient::WindVolumes ShipAudioAmbient::WindAndStorm(float natureVolume, float storm) {
    // The two share a fifth of the nature volume by storm level. At nature 1, a storm of 0.3 gives
    // wind 0.14 and storm 0.06; at 0.5 the wind is 0 and the storm 0.1.
    const float base = natureVolume * 0.2f;
    return {storm > windUpTo ? 0 : base * (1 - storm), storm < stormFrom ? 0 : base * storm};
}

void ShipAudioAmbient::Awake() {
    instance = this;
    asrc = GetComponent<AudioSource>();
}

void ShipAudioAmbient::OnDestroy() {
    // Cleared only by the component it points to, so destroying an older one leaves a newer one
    // registered.
    if (instance.get() == this) instance = nullptr;
}

void ShipAudioAmbient::Start() { transform()->SetParent(nullptr, true); }

void ShipAudioAmbient::OpenSails() {
    // Does nothing while the last sail sound still plays, so calls in quick succession do not
    // restart it.
    if (!MUI_data::Get(eCheck::soundBattle) || !instance) return;
    AudioSource* a = instance->sailsOnAudio.get();
    if (!a || a->isPlaying() || instance->clipSailsOn.empty()) return;
    a->SetVolume(MUI_data::GetFloat(eSlider::volumeBattle));
    a->SetClip(Pick(instance->clipSailsOn));
    a->Play();
}

void ShipAudioAmbient::Update() {
    ship = ShipControl::GetShip();
    if (!ship) return;
    // Done before the clock check, so the sounds keep up with the ship between rounds.
    transform()->SetPosition(ship->transform()->position() + offset);
    const float now = Time::unscaledTime();
    if (now < time) return;
    WindStep();
    SeagullStep();
    WaterStep();
    time = now + LooksRandom::Range(0.5f, 1.5f);
    Creak();
}

void ShipAudioAmbient::WindStep() {
    const float nature = MUI_data::GetFloat(eSlider::volumeNature);
    AudioSource* sources[2] = {windAudio.get(), stormAudio.get()};
    if (!MUI_data::Get(eCheck::soundNature) || nature < quietNature) {
        for (AudioSource* a : sources)
            if (a) a->Stop();
        return;
    }
    const WindVolumes v = WindAndStorm(nature, Weather::storm);
    const float volumes[2] = {v.wind, v.storm};
    for (int i = 0; i < 2; ++i) {
        AudioSource* a = sources[i];
        if (!a) continue;
        // The volume is set on a source that already plays too, so it follows the slider and the
        // storm from round to round.
        if (a->volume() != volumes[i]) a->SetVolume(volumes[i]);
        if (!a->isPlaying() && volumes[i] > silent) a->Play();
        else if (a->isPlaying() && volumes[i] < silent) a->Stop();
    }
}

void ShipAudioAmbient::SeagullStep() {
    const float now = Time::unscaledTime();
    if (now < sTime) return;
    // Set before the checks below, so a round that is refused also waits 3.3 to 8.5 s for the next
    // try.
    sTime = now + LooksRandom::Range(3.3f, 8.5f);
    const float nature = MUI_data::GetFloat(eSlider::volumeNature);
    if (Seagull::CantFly() || !MUI_data::Get(eCheck::soundNature) || nature < quietNature) return;
    if (!seagullsAudio || seagullsAudio->isPlaying() || clipSeagulls.empty()) return;
    transform()->SetLocalPosition(
        Vector3{static_cast<float>(LooksRandom::Range(-200, 200)), 500, static_cast<float>(LooksRandom::Range(-200, 200))});
    seagullsAudio->SetVolume(nature * 0.5f);
    seagullsAudio->SetPitch(LooksRandom::Range(0.97f, 1.03f));
    seagullsAudio->SetClip(Pick(clipSeagulls));
    seagullsAudio->Play();
}

void ShipAudioAmbient::WaterStep() {
    const float now = Time::unscaledTime();
    if (now < wTime) return;
    wTime = now + waterPeriod;
    if (!waterAudio) return;
    const float nature = MUI_data::GetFloat(eSlider::volumeNature);
    // The volume is renewed while the splash plays; as soon as one condition fails, the next water
    // step stops it.
    if (MUI_data::Get(eCheck::soundNature) && ship && ship->currentSpeed > splashSpeed && nature >= quietNature) {
        waterAudio->SetVolume(nature);
        if (!waterAudio->isPlaying()) waterAudio->Play();
    } else if (waterAudio->isPlaying()) {
        waterAudio->Stop();
    }
}

void ShipAudioAmbient::Creak() {
    // Creaks go by the battle sound setting, not the nature one, and need the first-person view;
    // one must end before the next starts.
    if (!MUI_data::Get(eCheck::soundBattle) || !CameraMovement::firstPerson || !asrc || asrc->isPlaying()) return;
    if (clipCreek.empty() || !ship || !ship->manifest) return;
    const ShipDataElement* type = ShipData::Get(ship->manifest->typeID);
    // A ship type without data still creaks; only a known submarine is ruled out.
    if (type && type->type == eShipType::submarine) return;
    // Update adds this along the world axes, so it takes effect from the next frame and holds
    // until another creak draws a new place.
    offset = Vector3{static_cast<float>(LooksRandom::Range(-5, 5)), 2, static_cast<float>(LooksRandom::Range(-15, 0))};
    asrc->SetVolume(MUI_data::GetFloat(eSlider::volumeBattle));
    asrc->SetPitch(LooksRandom::Range(0.95f, 1.1f));
    asrc->SetClip(Pick(clipCreek));
    asrc->Play();
}

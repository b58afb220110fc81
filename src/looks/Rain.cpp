/*
 * Each frame runs two independent parts. Lightning works off a timer and places a flash and its
 * sound source near the storm, with Play as a coroutine for the delayed thunder. Curtain shows or
 * hides the renderer, scrolls its texture and keeps it in front of the camera. Lightning does not
 * look at the storm level or the rain switch, so it can strike while the curtain is hidden.
 */
#include "looks/Rain.h"

#include "looks/CloudSystem.h"
#include "looks/Weather.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "ships/CameraMovement.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "ui/eSlider.h"

namespace {
// Lightning every 6 to 14 whole seconds, flashing 70 up within 700 of the storm's centre for
// 0.6 s; its thunder follows 0.3 s later.
constexpr int flashEveryMin = 6, flashEveryBelow = 15;
constexpr float flashHeight = 70;
constexpr int flashSpread = 700;
constexpr float flashSeconds = 0.6f;
constexpr float thunderDelay = 0.3f;
// The curtain hangs 1.5 in front of the camera, tilted 20 degrees.
constexpr float curtainDistance = 1.5f;
constexpr float curtainTilt = 20;

// Prefers the transform CameraMovement holds and falls back to the main camera; null when there is
// neither.
Transform* CameraTransform() {
    if (CameraMovement::t) return CameraMovement::t.get();
    if (Camera* c = Camera::main()) return c->transform();
    return nullptr;
}
}  // namespace

void Rain::Describe(TypeBuilder<Rain>& type) {
    type.Field("speed", &Rain::speed)
        .Field("lightning", &Rain::lightning)
        .Field("lightningSound", &Rain::lightningSound)
        .Field("clip", &Rain::clip);
}
REGISTER_COMPONENT(Rain, Component)

void Rain::Awake() {
    r = GetComponent<Renderer>();
    // Holds back the first lightning for a second after Awake.
    time = Time::time() + 1;
    // The thunder is moved to each flash on its own.
    if (lightningSound) lightningSound->transform()->SetParent(nullptr);
}

void Rain::Update() {
    Lightning();
    Curtain();
}

void Rain::Lightning() {
    if (Time::time() < time) return;
    // The timer is set again before the storm is looked up, so without a storm this turn is simply
    // skipped. Multiplying by the time scale keeps the wait in real seconds: a draw of 10 at scale
    // 2 is 20 game seconds, which pass in 10 real ones.
    time = Time::time() + Time::timeScale() * float(Random::Range(flashEveryMin, flashEveryBelow));
    Transform* storm = CloudSystem::stormTransform.get();
    if (!storm) return;
    const Vector3 s = storm->position();
    const Vector3 at{s.x + float(Random::Range(-flashSpread, flashSpread)), flashHeight,
                     s.z + float(Random::Range(-flashSpread, flashSpread))};
    if (lightning) Object::Destroy(Object::Instantiate(*lightning, at, Quaternion::identity), flashSeconds);
    if (lightningSound) {
        // Moved at once, while the sound itself starts later from this spot.
        lightningSound->transform()->SetPosition(at);
        StartCoroutine(Play(thunderDelay));
    }
}

void Rain::Curtain() {
    if (!r) return;
    // The comparison is strict, so a storm level of exactly rainFrom already shows rain.
    if (Weather::storm < rainFrom || !MUI_data::Get(eCheck::rain)) {
        r->SetEnabled(false);
        return;
    }
    r->SetEnabled(true);
    // Unscaled time keeps the rain at the same pace when the game runs faster, so a pause has to
    // be tested for separately.
    if (Time::timeScale() > 0) {
        offset.y += Time::unscaledDeltaTime() * speed;
        if (auto m = r->material()) m->SetTextureOffset("_MainTex", offset);
    }
    Transform* eye = CameraTransform();
    if (!eye) return;
    Transform* t = transform();
    t->SetPosition(eye->position() + eye->forward() * curtainDistance);
    // Needs the new position set above. Only the yaw it yields is kept; the next line replaces
    // pitch and roll.
    t->LookAt(eye->position());
    t->SetLocalEulerAngles(Vector3{0, t->localEulerAngles().y, curtainTilt});
}

Routine Rain::Play(float t) {
    // The switch is read before the wait, so turning the sounds off during the delay does not stop
    // this thunder. The source and the clips are checked after it, as they may have changed
    // meanwhile.
    if (!MUI_data::Get(eCheck::soundBattle)) co_return;
    co_await WaitForSeconds{t};
    if (!lightningSound || clip.empty()) co_return;
    lightningSound->SetClip(clip[size_t(Random::Range(0, int(clip.size())))]);
    lightningSound->SetVolume(MUI_data::GetFloat(eSlider::volumeBattle));
    lightningSound->Play();
}

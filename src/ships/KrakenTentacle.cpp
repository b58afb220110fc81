/*
 * Turns a tentacle's node through a lashing swing and back to the rotation it had at Awake. Play
 * picks a row of the move table and restarts the clock; Update advances the clock and sets the
 * angle until the move's time is up. The clip name in playing doubles as the running flag, so
 * Update does nothing while it is empty.
 */
#include "ships/KrakenTentacle.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

namespace {

struct Move {
    const char* name;
    float amount, lashes;
};
// The rising wave and the three strikes.
constexpr Move moves[] = {{"macka1", 1.0f, 1}, {"macka2", 0.8f, 2}, {"macka3", 0.6f, 3}};

}  // namespace

void KrakenTentacle::Describe(TypeBuilder<KrakenTentacle>& type) {
    type.Field("swing", &KrakenTentacle::swing).Field("duration", &KrakenTentacle::duration);
}
REGISTER_COMPONENT(KrakenTentacle, Component)

void KrakenTentacle::Awake() { rest = transform()->localRotation(); }

void KrakenTentacle::Play(const std::string& clip) {
    for (const Move& m : moves) {
        if (clip != m.name) continue;
        playing = lastClip = clip;
        amount = m.amount;
        lashes = m.lashes;
        elapsed = 0;
        return;
    }
    Log::Error("KrakenTentacle: no move \"" + clip + "\"");
}

void KrakenTentacle::Update() {
    if (playing.empty()) return;
    elapsed += Time::deltaTime();
    // A duration of zero or less counts as finished, which avoids the division and ends the move
    // on its first update.
    const float t = duration > 0 ? std::min(elapsed / duration, 1.0f) : 1.0f;
    // Out from rest and back: the envelope sin(pi t) carries the lashes.
    const float envelope = std::sin(Mathf::PI * t);
    // For "macka1" the cosine is cos(pi t): with a swing of 35 the angle is 17.5 degrees at t =
    // 0.25, 0 at t = 0.5 and -17.5 at t = 0.75.
    const float angle = swing * amount * envelope * std::cos(2 * Mathf::PI * (lashes - 0.5f) * t);
    transform()->SetLocalRotation(rest * Quaternion::Euler(angle, 0, 0));
    if (t >= 1) {
        // The sine of a float pi is not exactly zero, so the stored rest is written back as it
        // was.
        transform()->SetLocalRotation(rest);
        playing.clear();
    }
}

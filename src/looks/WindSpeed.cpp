/*
 * Rewrites the label on a timer from the current wind strength, then sends its own object a
 * Calculate message that needs no receiver.
 */
#include "looks/WindSpeed.h"

#include <string>

#include "frame/Trl.h"
#include "looks/Weather.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"

namespace {
constexpr float refreshSeconds = 3.12f;
// Scaled by the fourth power of the strength: 1.2 gives 20 × 2.0736 = 41.47, cut to 41.
constexpr float calmKnots = 20;
}  // namespace

void WindSpeed::Describe(TypeBuilder<WindSpeed>& type) { type.Field("tm", &WindSpeed::tm); }
REGISTER_COMPONENT(WindSpeed, Component)

int WindSpeed::Knots(float s) { return int(calmKnots * s * s * s * s); }

void WindSpeed::Awake() {
    if (!tm) tm = GetComponent<TextMesh>();
    text = Trl::Get("tWindSpeed");
    // Zero lets the first Update fill the label at once.
    time = 0;
}

void WindSpeed::Update() {
    if (Time::time() < time) return;
    time = Time::time() + refreshSeconds;
    if (!tm) return;
    tm->SetText(text + " " + std::to_string(Knots(Weather::WindStrength())) + "kn");
    gameObject()->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
}

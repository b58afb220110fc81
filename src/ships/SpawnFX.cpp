/*
 * Plays a timed appear-and-vanish effect in two parts that share the renderer's enabled flag.
 * Enabling the object starts a coroutine that hides the renderer, puts scale and opacity back to
 * their start and waits; the per-frame update stands still until the coroutine shows the renderer
 * again, then drives scale and opacity from one clock.
 */
#include "ships/SpawnFX.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace {
// The fade-in runs on this long past the fast phase.
constexpr float fadeInTail = 0.05f;
}  // namespace

void SpawnFX::Describe(TypeBuilder<SpawnFX>& type) {
    type.Field("delay", &SpawnFX::delay)
        .Field("breakTime", &SpawnFX::breakTime)
        .Field("startScale", &SpawnFX::startScale)
        .Field("grow1", &SpawnFX::grow1)
        .Field("grow2", &SpawnFX::grow2)
        .Field("fadeIn", &SpawnFX::fadeIn)
        .Field("fadeOut", &SpawnFX::fadeOut);
}
REGISTER_COMPONENT(SpawnFX, Component)

void SpawnFX::Awake() { r = GetComponent<Renderer>(); }

void SpawnFX::OnEnable() { StartCoroutine(Appear()); }

Routine SpawnFX::Appear() {
    if (r == nullptr) co_return;
    r->SetEnabled(false);
    scale = startScale;
    if (auto m = r->material()) {
        color = m->color();
        // The material's own tint is kept; opacity alone starts from zero.
        color.a = 0;
        m->SetColor(color);
    }
    co_await WaitForSeconds{delay};
    r->SetEnabled(true);
}

void SpawnFX::Update() {
    if (r == nullptr || !r->enabled()) return;
    const float dt = Time::deltaTime();
    time += dt;
    if (time < breakTime) {
        scale += grow1 * dt;
        color.a += fadeIn * dt;
    } else {
        scale += grow2 * dt;
        // With the defaults, opacity climbs for 0.17 + 0.05 = 0.22 seconds at 1.5 per second,
        // peaks near 0.33 and takes about another 0.22 seconds to fade.
        if (time < breakTime + fadeInTail) {
            color.a += fadeIn * dt;
        } else {
            color.a -= fadeOut * dt;
            if (color.a <= 0) {
                color.a = 0;
                gameObject()->SetActive(false);
            }
        }
    }
    color.a = std::clamp(color.a, 0.0f, 1.0f);
    if (auto m = r->material()) m->SetColor(color);
    transform()->SetLocalScale(scale);
}

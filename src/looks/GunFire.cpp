/*
 * Runs one flash per enabling: Reset restores scale, clock and opacity, then Update advances them
 * until the alpha reaches 0 and the object is deactivated. Deactivating rather than destroying
 * lets the same object flash again.
 */
#include "looks/GunFire.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace {
// The fade starts this long after the fast growth ends.
constexpr float fadeDelay = 0.05f;
constexpr const char* colorName = "_Color";
}  // namespace

void GunFire::Describe(TypeBuilder<GunFire>& type) {
    type.Field("breakTime", &GunFire::breakTime)
        .Field("startScale", &GunFire::startScale)
        .Field("grow1", &GunFire::grow1)
        .Field("grow2", &GunFire::grow2)
        .Field("fade", &GunFire::fade);
}
REGISTER_COMPONENT(GunFire, Component)

void GunFire::Awake() { r = GetComponent<Renderer>(); }

void GunFire::Reset() {
    scale = startScale;
    time = 0;
    transform()->SetLocalScale(scale);
    // Fetched here too, so that Reset does not depend on Awake having found the renderer.
    if (!r) r = GetComponent<Renderer>();
    if (!r) return;
    if (std::shared_ptr<Material> m = r->material()) {
        color = m->GetColor(colorName);
        color.a = 1;
        m->SetColor(colorName, color);
    }
}

void GunFire::Update() {
    const float dt = Time::deltaTime();
    time += dt;
    // With the default values the width grows from 0.9 to about 1.39 and the length from 0.2 to
    // about 2.24 by 0.17 s.
    scale = scale + (time < breakTime ? grow1 : grow2) * dt;
    transform()->SetLocalScale(scale);
    if (time < breakTime + fadeDelay) return;
    // By default the fade begins at 0.22 s and takes 1 / 1.5, about 0.67 s.
    color.a = std::max(0.0f, color.a - fade * dt);
    if (r)
        if (std::shared_ptr<Material> m = r->material()) m->SetColor(colorName, color);
    if (color.a <= 0) gameObject()->SetActive(false);
}

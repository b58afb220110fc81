/*
 * Polls the fort in `Fort::instance` on a timer and mirrors its state in the bar and icon, more
 * often while it stands.
 */
#include "world/Fort_Info.h"

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "world/Fort.h"

namespace {

// Seconds between checks while a fort stands, and while none does (also the first wait).
constexpr float checkStanding = 0.1f;
constexpr float checkAbsent = 2.1f;

}  // namespace

void Fort_Info::Describe(TypeBuilder<Fort_Info>& type) {
    type.Field("progress", &Fort_Info::progress).Field("icon", &Fort_Info::icon);
}
REGISTER_COMPONENT(Fort_Info, Component)

void Fort_Info::Awake() {
    Shown(false);
    time = Time::time() + checkAbsent;
}

void Fort_Info::Shown(bool on) {
    if (progress) progress->SetEnabled(on);
    if (icon) icon->SetEnabled(on);
}

void Fort_Info::Update() {
    if (Time::time() < time) return;
    // Read afresh at each check, because another fort may have taken its place since. A fort that
    // is gone and one that is destroyed are treated alike.
    Fort* fort = Fort::instance.get();
    if (fort != nullptr && fort->IsAlive()) {
        Shown(true);
        // The icon is shown even when there is no bar to fill.
        if (progress)
            if (auto m = progress->material()) m->SetFloat("_progress", fort->GetHPp());
        time = Time::time() + checkStanding;
    } else {
        Shown(false);
        time = Time::time() + checkAbsent;
    }
}

/*
 * Shows a notice on request and takes it down by a deadline in whole game seconds. The static Show
 * fills the icon and text of the current instance and sets `time`; Update hides the icon once game
 * time has passed it.
 */
#include "screens/Window_PickupCargo.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "screens/ScreenWidgets.h"
#include "state/Cargo.h"
#include "ui/MUI_data.h"

namespace {
constexpr int showSeconds = 3;
// Once hidden, the next check is this far off (a new notice sets it anew).
constexpr int idleSeconds = 1000;
}  // namespace

void Window_PickupCargo::Describe(TypeBuilder<Window_PickupCargo>& type) {
    type.Field("icon", &Window_PickupCargo::icon).Field("text", &Window_PickupCargo::text);
}
REGISTER_COMPONENT(Window_PickupCargo, Component)
REGISTER_TEST_RESET(Window_PickupCargo)

void Window_PickupCargo::Awake() { instance = this; }

void Window_PickupCargo::OnDestroy() {
    // Awake takes `instance` over unconditionally, so an older window must not clear a newer one's
    // entry.
    if (instance.get() == this) instance = nullptr;
}

void Window_PickupCargo::Start() { ScreenWidgets::Show(icon.get(), false); }

void Window_PickupCargo::Show(int type, int count) {
    Window_PickupCargo* w = instance.get();
    if (!w || !Cargo::IsGood(type)) return;
    if (GameObject* i = w->icon.get()) {
        i->SetActive(true);
        if (auto* r = i->GetComponent<Renderer>()) r->SetSharedMaterial(Cargo::GetIcon(type));
    }
    ScreenWidgets::Print(w->text.get(), "x" + std::to_string(count));
    // The fraction is cut off: a notice at 12.7 gets the deadline 15 and stays for about 2.3 s.
    w->time = static_cast<int>(Time::time()) + showSeconds;
    if (MUI_data::Get(eCheck::soundBattle))
        if (auto* sound = w->gameObject()->GetComponent<AudioSource>())
            sound->PlayOneShot(sound->clip(), MUI_data::GetFloat(eSlider::volumeBattle));
}

void Window_PickupCargo::Update() {
    if (Time::time() <= static_cast<float>(time)) return;
    ScreenWidgets::Show(icon.get(), false);
    // Keeps the hiding from being repeated each frame. A `time` of 0 at game time 2500 takes three
    // frames to climb to 3000 and then rests.
    time += idleSeconds;
}

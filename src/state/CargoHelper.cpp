/*
 * Keeps the amount and weight texts in step with a slider or an open number pad, and reports the
 * amount by message on closing. StartHelper stores the request and turns camera movement off; the
 * slider callback and a timer in Update then call Print, which sets moveAmount. End sends that
 * last value to the stored parent and deactivates the object.
 */
#include "state/CargoHelper.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "ships/CameraMovement.h"
#include "ui/MUI_Slider.h"
#include "ui/MUI_data.h"
#include "ui/Window_HelperNumpad.h"

namespace {
constexpr float refreshSeconds = 0.3f;
}  // namespace

void CargoHelper::Describe(TypeBuilder<CargoHelper>& type) {
    type.Field("helperNumPad", &CargoHelper::helperNumPad)
        .Field("sliderText", &CargoHelper::sliderText)
        .Field("weightText", &CargoHelper::weightText)
        .Field("icon", &CargoHelper::icon)
        .Message("ShowHelperNumpad", &CargoHelper::ShowHelperNumpad)
        .Message("End", &CargoHelper::End);
}
REGISTER_COMPONENT(CargoHelper, Component)

void CargoHelper::StartHelper(int max, int w, const std::string& name, std::shared_ptr<Material> iconMaterial,
                              GameObject* target) {
    if (max < 0) return;
    gameObject()->SetActive(true);
    parent = target;
    weight = w;
    cargoName = name;
    maxCargoAmount = max;
    if (Renderer* r = icon.get()) r->SetSharedMaterial(std::move(iconMaterial));
    CameraMovement::moveEnabled = false;
    if (TextMesh* wt = weightText.get()) wt->gameObject()->SetActive(weight > 0);
    helperSlider = GetComponentInChildren<MUI_Slider>(true);
    if (MUI_Slider* s = helperSlider.get())
        s->SetValChangedCallback([this](MUI_Slider*, float, float) { Print(); });
    Print();
}

void CargoHelper::ShowHelperNumpad() {
    // maxCargoAmount is one less than the largest amount: a stored 9 lets the player pick up to
    // 10.
    if (Window_HelperNumpad* pad = helperNumPad.get()) pad->Show(helperSlider.get(), maxCargoAmount + 1);
}

void CargoHelper::Print() {
    Window_HelperNumpad* pad = helperNumPad.get();
    const bool padOpen = pad && pad->gameObject()->activeInHierarchy();
    // With the pad open but empty both numbers are blanked, yet moveAmount still follows the
    // slider, so End has an amount to send.
    const bool shown = !(padOpen && pad->IsEmpty());
    // A typed number is the amount itself; the slider only stands for it.
    if (padOpen && !pad->IsEmpty()) moveAmount = pad->currVal;
    else moveAmount = Window_HelperNumpad::AmountFor(MUI_data::GetFloat(eSlider::tmp), maxCargoAmount + 1);
    if (TextMesh* text = sliderText.get()) {
        text->SetText(cargoName + "    " + (shown ? std::to_string(moveAmount) + "x" : std::string()));
        text->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
    }
    // Multiplied as long long, so a large weight times a large amount does not overflow int.
    if (TextMesh* wt = weightText.get())
        wt->SetText(shown ? std::to_string(static_cast<long long>(weight) * moveAmount) : std::string());
}

void CargoHelper::Update() {
    // The timed refresh also picks up numbers typed on the pad, for which no callback is set here.
    if (Time::time() <= time) return;
    time = Time::time() + refreshSeconds;
    Print();
}

void CargoHelper::End() {
    if (GameObject* target = parent.get()) target->SendMessage("CargoHelperEnd", moveAmount);
    gameObject()->SetActive(false);
}

// Restoring the camera here rather than in End covers other ways of deactivating the panel too.
void CargoHelper::OnDisable() { CameraMovement::moveEnabled = true; }

#pragma once
// The small steps the game's screens take on their widgets: show or hide an object the
// scene may have left unset, write a text that tells its layout helpers it changed, and
// set up an amount picker's slider and the anchors its cargo grids hang under.
#include <initializer_list>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_Slider.h"

namespace ScreenWidgets {

inline void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

inline void Print(TextMesh* text, const std::string& s) {
    if (!text) return;
    text->SetText(s);
    text->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}

// The anchors only mark where the grids go: their own look is hidden, the grids hang
// under them.
inline void HideAnchorLooks(std::initializer_list<Transform*> anchors) {
    for (Transform* anchor : anchors)
        if (anchor)
            if (auto* r = anchor->gameObject()->GetComponent<Renderer>()) r->SetEnabled(false);
}

// Finds the picker's slider below `helper` and sends its changes to the screen's
// OnSliderChangedCallback for as long as the screen lives.
template <class Screen>
void BindPickerSlider(GameObject* helper, Ref<MUI_Slider>& slider, Screen* screen) {
    if (helper) slider = helper->GetComponentInChildren<MUI_Slider>(true);
    if (MUI_Slider* s = slider.get())
        s->SetValChangedCallback([self = Ref<Screen>(screen)](MUI_Slider* sl, float o, float n) {
            if (self) self->OnSliderChangedCallback(sl, o, n);
        });
}

}  // namespace ScreenWidgets

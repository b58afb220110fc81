/*
 * Holds the panel's uniform scale between min and max: the starting zoom, gesture steps and
 * SetZoom all pass through ApplyZoom, which moves the panel along with its scale and then tells
 * the scroll area.
 */
#include "ui/MUI_zoom.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "ui/MUI_Input.h"
#include "ui/MUI_Scroll.h"

void MUI_zoom::Describe(TypeBuilder<MUI_zoom>& type) {
    type.Field("hideOnStart", &MUI_zoom::hideOnStart)
        .Field("min", &MUI_zoom::min)
        .Field("max", &MUI_zoom::max)
        .Field("mid", &MUI_zoom::mid)
        .Field("speed", &MUI_zoom::speed)
        .Message("SetZoom", &MUI_zoom::SetZoom);
}
REGISTER_COMPONENT(MUI_zoom, Component)

void MUI_zoom::Awake() {
    if (hideOnStart)
        if (Renderer* r = GetComponent<Renderer>()) r->SetEnabled(false);
    scroll = GetComponent<MUI_Scroll>();
}

void MUI_zoom::Start() {
    // A mid of 1 leaves the authored scale and position untouched.
    if (mid != 1) ApplyZoom(mid);
}

void MUI_zoom::Update() {
    if (MUI_Input::zoom) ApplyZoom(transform()->localScale().x + MUI_Input::zoomVal * speed * 0.1f);
}

void MUI_zoom::ApplyZoom(float z) {
    z = std::clamp(z, min, max);
    Transform* t = transform();
    const float current = t->localScale().x;
    // Scaling the position by the same ratio holds the parent's origin still: from zoom 1 to 1.5,
    // an offset of 2 becomes 3. A zero scale gives no ratio, so the position stays.
    if (current != 0) t->SetLocalPosition(t->localPosition() * (z / current));
    t->SetLocalScale(Vector3(z, z, z));
    if (scroll) scroll->UpdateZoom();
}

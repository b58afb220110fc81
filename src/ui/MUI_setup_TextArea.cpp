/*
 * Counts frames down after a start or text change, then measures the text at its authored scale
 * and shrinks it by the tighter of the width and height limits.
 */
#include "ui/MUI_setup_TextArea.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "ui/LayoutMath.h"

void MUI_setup_TextArea::Awake() { scaleOrg = transform()->localScale(); }

void MUI_setup_TextArea::Start() { delay = 2; }

void MUI_setup_TextArea::TextChanged() { delay = 2; }

void MUI_setup_TextArea::Update() {
    if (delay == 0) Calculate();
    // Stops at -1: one calculation per start or change.
    if (delay >= 0) --delay;
}

void MUI_setup_TextArea::Calculate() {
    // The text must be measured at its authored scale; otherwise each call would start from the
    // result of the last.
    transform()->SetLocalScale(scaleOrg);
    const Vector3 s = LayoutMath::AncestorScale(transform());
    const Vector3 box = LayoutMath::DrawnBounds(gameObject()).size();
    // With W 0.9, an ancestor scale of 10 and text 12 wide, the factor is 9 / 12 = 0.75; text that
    // fits keeps 1.
    float factor = W * s.x < box.x ? W * s.x / box.x : 1.0f;
    if (s.y * H < box.y) factor = std::min(factor, s.y * H / box.y);
    transform()->SetLocalScale(scaleOrg * factor);
    LayoutMath::NotifyClippedScroll(gameObject());
}

void MUI_setup_TextArea::Describe(TypeBuilder<MUI_setup_TextArea>& type) {
    type.Field("W", &MUI_setup_TextArea::W)
        .Field("H", &MUI_setup_TextArea::H)
        .Message("TextChanged", &MUI_setup_TextArea::TextChanged)
        .Message("Calculate", &MUI_setup_TextArea::Calculate);
}

REGISTER_COMPONENT(MUI_setup_TextArea, Component)

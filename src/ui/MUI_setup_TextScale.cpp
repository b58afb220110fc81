/*
 * Derives the local x scale from the local y scale and the ancestors' scale, so that both axes end
 * up equally scaled overall.
 */
#include "ui/MUI_setup_TextScale.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "ui/LayoutMath.h"

void MUI_setup_TextScale::Start() { Calculate(); }

void MUI_setup_TextScale::Calculate() {
    const Vector3 p = LayoutMath::AncestorScale(transform());
    const float y0 = transform()->localScale().y;
    // With p 4 by 2 and y0 0.2, x becomes 0.1: 0.1 * 4 equals 0.2 * 2.
    transform()->SetLocalScale({y0 * p.y / p.x, y0, 1});
}

void MUI_setup_TextScale::CalculateAuto() {
    if (TextMesh* mesh = GetComponent<TextMesh>()) {
        mesh->SetCharacterSize(1);
        mesh->SetFontSize(30);
    }
    Vector3 s = transform()->localScale();
    // Only y matters here, since Calculate replaces x and z.
    transform()->SetLocalScale({s.x, 0.2f, s.z});
    Calculate();
}

void MUI_setup_TextScale::Describe(TypeBuilder<MUI_setup_TextScale>& type) {
    type.Message("Calculate", &MUI_setup_TextScale::Calculate);
}

REGISTER_COMPONENT(MUI_setup_TextScale, Component)

/*
 * Picks the text colour once, in Start, so a later change of type does not recolour the mesh.
 */
#include "ui/MUI_color_text.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"

void MUI_color_text::Start() {
    TextMesh* mesh = GetComponent<TextMesh>();
    if (!mesh) return;
    switch (type) {
        case eColorText::button:
            // Channels are given out of 255; the float divisor keeps 231 / 255 from becoming 0 by
            // integer division.
            mesh->SetColor(Color{231 / 255.0f, 255 / 255.0f, 212 / 255.0f, 128 / 255.0f});
            break;
        case eColorText::checkbox:
        case eColorText::onPaper:
        case eColorText::Onwindow:
            mesh->SetColor(Color{0, 0, 0, 0});
            break;
    }
}

void MUI_color_text::Describe(TypeBuilder<MUI_color_text>& type) {
    type.Field("type", &MUI_color_text::type);
}

REGISTER_COMPONENT(MUI_color_text, Component)

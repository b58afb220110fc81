/*
 * Measures a label character by character through a width cache that works on the label's own text
 * mesh. Measuring may therefore change the text on show, so each path that measures must write the
 * wanted text back. Awake has to run first to find the mesh and build the cache; without them the
 * widths are 0 and Calculate does nothing.
 */
#include "ui/MUI_cut_TextArea.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Utf16.h"
#include "ui/LayoutMath.h"
#include "ui/TextSize.h"

MUI_cut_TextArea::MUI_cut_TextArea() = default;
// Defined here, where TextSize is a complete type, as the unique_ptr needs in order to delete it.
MUI_cut_TextArea::~MUI_cut_TextArea() = default;
// Copies the settings only; the copy finds its own mesh and builds its own cache in Awake.
MUI_cut_TextArea::MUI_cut_TextArea(const MUI_cut_TextArea& other)
    : Component(other), W(other.W), cutSuffix(other.cutSuffix) {}

void MUI_cut_TextArea::Awake() {
    textMesh = GetComponent<TextMesh>();
    tmr = GetComponent<Renderer>();
    if (textMesh) dictCharWidth = std::make_unique<TextSize>(textMesh.get());
}

void MUI_cut_TextArea::Start() { Calculate(); }

float MUI_cut_TextArea::GetCharWidth(char16_t c, bool restoreOldText) {
    if (!dictCharWidth || !textMesh) return 0;
    const std::string earlier = textMesh->text();
    const float w = dictCharWidth->CharWidth(c);
    if (restoreOldText && textMesh->text() != earlier) textMesh->SetText(earlier);
    return w;
}

float MUI_cut_TextArea::GetTextWidth(const std::string& text, bool restoreOldText) {
    if (!dictCharWidth || !textMesh) return 0;
    const std::string earlier = textMesh->text();
    const float w = dictCharWidth->SumWidths(Utf16::ToUtf16(text));
    if (restoreOldText && textMesh->text() != earlier) textMesh->SetText(earlier);
    return w;
}

void MUI_cut_TextArea::Calculate() {
    if (!textMesh || !dictCharWidth) return;
    // Taken before any measuring, while the mesh still shows the full text.
    std::u16string t = Utf16::ToUtf16(textMesh->text());
    const float f = GetTextWidth(cutSuffix, false);
    // W is in the parent's space; the ancestors' x scale brings it to the scale of the measured
    // widths.
    const float a = W * LayoutMath::AncestorScale(transform()).x;
    float x = dictCharWidth->SumWidths(t);
    if (a >= x) {
        textMesh->SetText(Utf16::ToUtf8(t));
        return;
    }
    bool removed = false;
    // With a = 6, eight characters of width 1 and a suffix of 1.5, the sums are 8.5, 7.5, 6.5 and
    // 5.5, so four characters stay. If none fit, the suffix stands alone, even when it is wider
    // than a.
    do {
        if (t.empty()) {
            if (!removed) {
                textMesh->SetText("");
                return;
            }
            break;
        }
        x -= GetCharWidth(t.back(), false);
        t.pop_back();
        removed = true;
    } while (x + f > a);
    textMesh->SetText(Utf16::ToUtf8(t) + cutSuffix);
}

void MUI_cut_TextArea::Describe(TypeBuilder<MUI_cut_TextArea>& type) {
    type.Field("W", &MUI_cut_TextArea::W)
        .Field("cutSuffix", &MUI_cut_TextArea::cutSuffix)
        .Message("TextChanged", &MUI_cut_TextArea::Calculate)
        .Message("Calculate", &MUI_cut_TextArea::Calculate);
}

REGISTER_COMPONENT(MUI_cut_TextArea, Component)

#pragma once
// Fits a one-line label to a width given in its parent's space: a text that is too wide
// loses characters from its end and gets a suffix ("..."). Calculates when first enabled
// and on "TextChanged" or "Calculate". A component on text objects.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Renderer;
class TextMesh;
class TextSize;
template <class T> class TypeBuilder;

class MUI_cut_TextArea : public Component {
public:
    MUI_cut_TextArea();
    MUI_cut_TextArea(const MUI_cut_TextArea& other);
    ~MUI_cut_TextArea() override;

    void Awake() override;
    void Start() override;
    void Calculate();
    // Widths from this component's cache; with restoreOldText the mesh shows its text
    // again after measuring.
    float GetCharWidth(char16_t c, bool restoreOldText);
    float GetTextWidth(const std::string& text, bool restoreOldText);

    float W = 0.9f;
    std::string cutSuffix = "...";
    Ref<TextMesh> textMesh;
    Ref<Renderer> tmr;
    // The width cache, made when the component wakes.
    std::unique_ptr<TextSize> dictCharWidth;

    static void Describe(TypeBuilder<MUI_cut_TextArea>& type);
};

#pragma once
// Gives its object's text mesh the font, size and line spacing of the loaded language
// (FontManager) each time it is enabled. A component placed on text objects of screens.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class TextMesh;
template <class T> class TypeBuilder;

class FontChanger : public Component {
public:
    void OnEnable() override;

    // The text mesh; its own object's when not set.
    Ref<TextMesh> tm;

    static void Describe(TypeBuilder<FontChanger>& type);
};

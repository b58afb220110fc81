#pragma once
// Gives its object's text mesh the colour of its kind of interface text when first
// enabled. A component on text objects.
#include "platform/core/Component.h"
#include "ui/eColorText.h"

template <class T> class TypeBuilder;

class MUI_color_text : public Component {
public:
    void Start() override;

    eColorText type = eColorText::button;

    // Content field: "type" (0..3).
    static void Describe(TypeBuilder<MUI_color_text>& type);
};

#pragma once
// Sits on a scrollbar knob of a clipped scroll area and tells the area when the knob is
// pressed and released, so that the next drag moves the knob. A component of the knob.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class MUI_ClippedScroll;
template <class T> class TypeBuilder;

class MUI_ClippedScroll_Bar : public Component {
public:
    void Awake() override;
    void Down();
    void Up();

    // The area found among the knob's parents when created.
    Ref<MUI_ClippedScroll> scroller;

    static void Describe(TypeBuilder<MUI_ClippedScroll_Bar>& type);
};

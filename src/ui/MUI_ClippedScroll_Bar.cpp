/*
 * Relays the knob's press and release to the area found in Awake, and does nothing when there is
 * none.
 */
#include "ui/MUI_ClippedScroll_Bar.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "ui/MUI_ClippedScroll.h"

void MUI_ClippedScroll_Bar::Describe(TypeBuilder<MUI_ClippedScroll_Bar>& type) {
    // A release over the knob sends Up, then Click, so the area can hear false twice for one
    // press.
    type.Message("Down", &MUI_ClippedScroll_Bar::Down)
        .Message("Up", &MUI_ClippedScroll_Bar::Up)
        .Message("Click", &MUI_ClippedScroll_Bar::Up);
}
REGISTER_COMPONENT(MUI_ClippedScroll_Bar, Component)

void MUI_ClippedScroll_Bar::Awake() { scroller = GetComponentInParent<MUI_ClippedScroll>(); }

void MUI_ClippedScroll_Bar::Down() {
    if (scroller) scroller->OnScrollBarDown(this, true);
}

void MUI_ClippedScroll_Bar::Up() {
    if (scroller) scroller->OnScrollBarDown(this, false);
}

/*
 * Hides the text on waking, wraps it and then shows it. Awake creates the TextSize helper that
 * does the fitting, and the first Update calls BreakNow unless a message has already done so.
 * BreakNow may run any number of times afterwards, measuring the ancestors' scale anew each time.
 */
#include "ui/MUI_setup_LineBreak.h"

#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "ui/LayoutMath.h"
#include "ui/TextSize.h"

// Defined here, where TextSize is a complete type: the header only declares it, and the unique_ptr
// member needs the full type to destroy it.
MUI_setup_LineBreak::MUI_setup_LineBreak() = default;
MUI_setup_LineBreak::~MUI_setup_LineBreak() = default;

// A copy measures its own mesh: the cache is made again when the copy wakes.
MUI_setup_LineBreak::MUI_setup_LineBreak(const MUI_setup_LineBreak& other)
    : Component(other),
      wantedWidth(other.wantedWidth),
      removeLineBreaks(other.removeLineBreaks),
      removeSingleLineBreaks(other.removeSingleLineBreaks),
      leaveFirstNbreaks(other.leaveFirstNbreaks),
      justifyLines(other.justifyLines),
      lastScale(other.lastScale),
      breakLine(other.breakLine) {}

void MUI_setup_LineBreak::Awake() {
    ts = std::make_unique<TextSize>(GetComponent<TextMesh>());
    // The unwrapped text is never seen.
    if (Renderer* r = GetComponent<Renderer>()) r->SetEnabled(false);
}

void MUI_setup_LineBreak::Update() {
    if (breakLine) BreakNow();
}

void MUI_setup_LineBreak::BreakNow() {
    // The helper exists only after Awake, so an earlier message does nothing and breakLine stays
    // set for Update.
    if (!ts) return;
    if (Renderer* r = GetComponent<Renderer>()) r->SetEnabled(true);
    breakLine = false;
    // The wanted width is in the parent's space but the fit works in world units: a width of 5
    // under ancestors scaled by 2 becomes 10.
    const float s = LayoutMath::AncestorScale(transform()).x;
    // An unchanged scale lets the cached widths be used again; the exact comparison rebuilds them
    // after even a tiny change.
    const bool rebuild = s != lastScale;
    lastScale = s;
    ts->FitToWidth(s * wantedWidth, removeLineBreaks, removeSingleLineBreaks, leaveFirstNbreaks,
                   justifyLines, rebuild);
    LayoutMath::NotifyClippedScroll(gameObject());
}

void MUI_setup_LineBreak::Describe(TypeBuilder<MUI_setup_LineBreak>& type) {
    type.Field("wantedWidth", &MUI_setup_LineBreak::wantedWidth)
        .Field("removeLineBreaks", &MUI_setup_LineBreak::removeLineBreaks)
        .Field("removeSingleLineBreaks", &MUI_setup_LineBreak::removeSingleLineBreaks)
        .Field("leaveFirstNbreaks", &MUI_setup_LineBreak::leaveFirstNbreaks)
        .Field("justifyLines", &MUI_setup_LineBreak::justifyLines)
        .Message("BreakNow", &MUI_setup_LineBreak::BreakNow)
        .Message("TextChanged", &MUI_setup_LineBreak::BreakNow);
}

REGISTER_COMPONENT(MUI_setup_LineBreak, Component)

REGISTER_TEST_RESET_AS(MUI_setup_LineBreak, [] { MUI_setup_LineBreak::dontRemoveLineBreaks = false; })

#include "frame/FadeInOut.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/render/Texture2D.h"
#include "ui/MUI_Screen.h"

REGISTER_COMPONENT(FadeInOut, Component)

// The engine layer has no immediate-mode GUI of its own: the fade runs the frame's two GUI
// passes (layout, then repaint) in its LateUpdate and keeps what it would draw in
// overlayDrawn, color and its texture's pixel, and hands the repaint pass's drawing,
// stretched over MUI_Screen's size, to the screen overlay that the window draws.

void FadeInOut::Start() {
    theTexture = std::make_shared<Texture2D>(1, 1);
    theTexture->SetPixel(0, 0, color);
    theTexture->Apply();
}

void FadeInOut::Begin(float d, bool in) {
    StartTime = Time::time();
    duration = d;
    isActive = true;
    fadeIn = in;
    constVal = -1;
    color = Color{0, 0, 0, 1};
}

void FadeInOut::FadeIn(float d) { Begin(d, true); }
void FadeInOut::FadeOut(float d) { Begin(d, false); }
void FadeInOut::SetFadeConstVal(float value) { constVal = value; }

void FadeInOut::LateUpdate() {
    OnGUI();
    OnGUI();
    if (overlayDrawn)
        ScreenOverlay::DrawFill(Rect(0, 0, float(MUI_Screen::width()), float(MUI_Screen::height())), color);
}

void FadeInOut::OnGUI() {
    overlayDrawn = false;
    if (!isActive || !theTexture) return;
    const float elapsed = Time::time() - StartTime;
    if (elapsed > duration) {
        isActive = false;
        return;
    }
    float p = constVal >= 0 ? constVal : (duration <= 0 ? 1.0f : elapsed / duration);
    p = std::clamp(p, 0.0f, 1.0f);
    color = Color{0, 0, 0, fadeIn ? 1 - p : p};
    theTexture->SetPixel(0, 0, color);
    theTexture->Apply();
    overlayDrawn = true;
}

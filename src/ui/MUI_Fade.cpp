#include "ui/MUI_Fade.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/render/Texture2D.h"
#include "platform/text/StringUtil.h"
#include "ui/MUI_Screen.h"

// The engine layer has no immediate-mode GUI of its own: the overlay runs the frame's two
// GUI passes (layout, then repaint) at the end of its LateUpdate, keeps what it draws in
// overlayDrawn / labelDrawn and in its texture's pixel, and hands the repaint pass's
// drawing to the screen overlay, which the window draws over the cameras.

void MUI_Fade::Init() {
    GameObject* go = GameObject::Create("MUI_Fade");
    instance = go->AddComponent<MUI_Fade>();
    Object::DontDestroyOnLoad(go);
}

void MUI_Fade::Out(float time) {
    if (!instance) Init();
    MUI_Fade* f = instance.get();
    f->fade = true;
    f->fadeIn = false;
    f->StartTime = Time::time();
    f->duration = time;
}

void MUI_Fade::In(float time) {
    if (!instance) Init();
    MUI_Fade* f = instance.get();
    f->fade = true;
    f->fadeIn = true;
    f->StartTime = Time::time();
    f->black = 15;
    f->duration = time;
}

void MUI_Fade::Reset() {
    MUI_Fade* f = instance.get();
    if (!f || !(f->fade || f->fadeIn || f->black > 0)) return;
    f->fade = false;
    f->fadeIn = false;
    f->black = 0;
}

void MUI_Fade::Awake() {
    theTexture = std::make_shared<Texture2D>(1, 1);
    theTexture->SetPixel(0, 0, color);
    theTexture->Apply();
}

void MUI_Fade::LateUpdate() {
    OnGUI();
    OnGUI();
    if (!overlayDrawn) return;
    ScreenOverlay::DrawFill(overlayRect, color);
    if (!labelDrawn.empty())
        ScreenOverlay::DrawLabel({labelRect, labelDrawn, font, labelFontSize, Color{1, 1, 1, 1}, labelAlignment});
}

void MUI_Fade::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void MUI_Fade::OnGUI() {
    ++passes;
    overlayDrawn = false;
    labelDrawn.clear();
    const float now = Time::time();
    bool drawText = false;
    if (black > 0) {
        --black;
        color.a = 1;
        drawText = true;
        StartTime = now;
    } else if (fade) {
        // A zero (or negative) duration ends the fade at its first draw.
        float t = duration > 0 ? std::clamp((now - StartTime) / duration, 0.0f, 1.0f) : 1.0f;
        float alpha = t;
        if (t >= 1) {
            fade = false;
            black = 2;
        }
        if (fadeIn) {
            black = 0;
            alpha = 1 - t;
        }
        color.a = alpha;
        drawText = !fadeIn;
    } else {
        return;
    }
    theTexture->SetPixel(0, 0, color);
    theTexture->Apply();
    const float w = static_cast<float>(MUI_Screen::width());
    const float h = static_cast<float>(MUI_Screen::height());
    overlayDrawn = true;
    overlayRect = Rect(0, 0, w, h);
    if (drawText && !text.empty()) {
        // White, a twentieth of the screen height, centred at the bottom of the lowest
        // tenth of the screen, between a tenth of its width from either side.
        labelDrawn = StringUtil::Replace(text, "\r", "");
        labelFontSize = static_cast<int>(h * 0.05f);
        labelAlignment = TextAnchor::LowerCenter;
        labelRect = Rect(0.1f * w, 0.9f * h, 0.8f * w, 0.1f * h);
    }
}

void MUI_Fade::ResetForTests() {
    instance = nullptr;
    hint = 0;
    text.clear();
    font = nullptr;
}

REGISTER_TEST_RESET(MUI_Fade)

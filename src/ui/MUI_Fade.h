#pragma once
// The one full-screen fade of the process, with the loading hint at the bottom of the
// screen: created on first use, it survives scene loads. A fade-out darkens linearly over
// its time, then holds black for two GUI passes. Game thread only.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/TextMesh.h"

class Font;
class Texture2D;

class MUI_Fade : public Component {
public:
    // Starts darkening the screen over `time` seconds of game time (creates the overlay
    // when there is none).
    static void Out(float time);
    // Holds the screen black for 15 GUI passes, then lightens it over `time` seconds of
    // game time (creates the overlay when there is none).
    static void In(float time);
    // Creates the overlay object and makes it `instance`.
    static void Init();
    // Stops any fade and the black passes at once: nothing is drawn any more.
    static void Reset();
    static void SetText(const std::string& t) { text = t; }
    static void SetFont(std::shared_ptr<Font> f) { font = std::move(f); }
    // The overlay exists and a fade runs or it still holds black; false when it was never
    // created.
    static bool IsFading() {
        const MUI_Fade* f = instance.get();
        return f != nullptr && (f->fade || f->black > 0);
    }

    // Number of the loading hint shown with the fade.
    static inline int hint = 0;
    static inline Ref<MUI_Fade> instance;
    // Text shown at the bottom of the screen while it is dark or going dark.
    static inline std::string text;
    // Font of that text; none uses the default font.
    static inline std::shared_ptr<Font> font;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // One pass of the immediate-mode GUI.
    void OnGUI();

    std::shared_ptr<Texture2D> theTexture;
    bool fade = false;
    bool fadeIn = false;
    Color color{0, 0, 0, 1};
    float StartTime = -2;
    float duration = 1;
    // GUI passes still to draw fully black before the fade goes on.
    int black = 0;

    // What the last pass drew (headless, nothing reaches a display): the overlay over the
    // whole screen, and the label (empty: none) in white, in its rectangle (pixels from the
    // top-left corner, as the immediate-mode GUI measures), size and alignment.
    bool overlayDrawn = false;
    Rect overlayRect;
    std::string labelDrawn;
    Rect labelRect;
    int labelFontSize = 0;
    TextAnchor labelAlignment = TextAnchor::LowerCenter;
    // GUI passes drawn since the overlay was created.
    long passes = 0;

    static void ResetForTests();
};

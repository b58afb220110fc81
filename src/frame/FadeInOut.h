#pragma once
// A stand-alone full-screen fade to or from black over a given time, or held at a fixed
// progress; drawn in the GUI passes while it runs. Not used by the game's own flows.
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

class Texture2D;

class FadeInOut : public Component {
public:
    void FadeIn(float duration);
    void FadeOut(float duration);
    // A fixed progress from 0 to 1 (-1: none, the time decides).
    void SetFadeConstVal(float value);

    void Start() override;
    void LateUpdate() override;
    // One pass of the immediate-mode GUI.
    void OnGUI();

    std::shared_ptr<Texture2D> theTexture;
    float StartTime = -2;
    float duration = 0;
    Color color{0, 0, 0, 1};
    bool isActive = false;
    bool fadeIn = false;
    float constVal = -1;

    // Whether the last pass drew the overlay (headless, nothing reaches a display); its
    // alpha is color.a and the texture's pixel.
    bool overlayDrawn = false;

private:
    void Begin(float d, bool in);
};

#pragma once
// Makes a widget pulse (its scale follows a curve over and over) and blink (its renderers
// switch on and off), the blink optionally for a limited time. Both follow real frame
// time and stand still while the game is paused. A component of the widget's object.
#include "platform/core/Component.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"

template <class T> class TypeBuilder;

class MUI_effect_Pulse : public Component {
public:
    void Start() override;
    void Update() override;

    void StartPulse() { pulse = true; }
    void StopPulse();
    void StartBlink() { StartBlinkTime(0); }
    // Blinks for `seconds` of game time; 0: without a limit.
    void StartBlinkTime(float seconds);
    void StopBlink();
    void SetRendererEnabled(bool on);

    float time = 3;
    AnimationCurve scale;
    bool startPulsing = true;
    float blinkFrequency = 0.5f;
    float currentTime = 0;
    bool pulse = false;
    Vector3 localScale;
    bool initialized = false;
    bool blink = false;
    float blinkTime = 0;
    float blinkCurrTime = 0;
    bool isRendererEnabled = true;

    static void Describe(TypeBuilder<MUI_effect_Pulse>& type);

private:
    void SetScaleKeys(std::vector<Vector2> keys) { scale = AnimationCurve(std::move(keys)); }
};

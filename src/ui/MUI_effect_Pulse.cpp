/*
 * Drives two independent effects from one Update: the pulse writes the object's local scale from a
 * curve, and the blink toggles the renderers of the object and its children. Start records the
 * scale that the pulse multiplies and StopPulse puts back. The start messages only set flags and
 * timers, while the stop messages also restore the scale or the renderers at once.
 */
#include "ui/MUI_effect_Pulse.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"

void MUI_effect_Pulse::Describe(TypeBuilder<MUI_effect_Pulse>& type) {
    type.Field("time", &MUI_effect_Pulse::time)
        .Property("scale", &MUI_effect_Pulse::SetScaleKeys)
        .Field("startPulsing", &MUI_effect_Pulse::startPulsing)
        .Field("blinkFrequency", &MUI_effect_Pulse::blinkFrequency)
        .Message("StartPulse", &MUI_effect_Pulse::StartPulse)
        .Message("StopPulse", &MUI_effect_Pulse::StopPulse)
        .Message("StartBlink", &MUI_effect_Pulse::StartBlink)
        .Message("StartBlinkTime", &MUI_effect_Pulse::StartBlinkTime)
        .Message("StopBlink", &MUI_effect_Pulse::StopBlink);
}
REGISTER_COMPONENT(MUI_effect_Pulse, Component)

void MUI_effect_Pulse::Start() {
    localScale = transform()->localScale();
    initialized = true;
    pulse = startPulsing;
}

void MUI_effect_Pulse::StopPulse() {
    pulse = false;
    currentTime = 0;
    // Until Start has run, localScale does not hold the object's scale, and writing it would lose
    // the real one.
    if (initialized) transform()->SetLocalScale(localScale);
}

void MUI_effect_Pulse::StartBlinkTime(float seconds) {
    blink = true;
    blinkTime = seconds;
    blinkCurrTime = 0;
}

void MUI_effect_Pulse::StopBlink() {
    blink = false;
    blinkTime = 0;
    blinkCurrTime = 0;
    // A blink can end while the renderers are off, so they are switched back on here.
    SetRendererEnabled(true);
}

void MUI_effect_Pulse::SetRendererEnabled(bool on) {
    isRendererEnabled = on;
    for (Renderer* r : GetComponentsInChildren<Renderer>(true)) r->SetEnabled(on);
}

void MUI_effect_Pulse::Update() {
    // The frame's real length: game time undone of the game speed; nothing while paused.
    const float scaleNow = Time::timeScale();
    // At game speed 0.5, a deltaTime of 0.01 gives 0.02 real seconds; the test also avoids
    // dividing by zero.
    const float realDelta = scaleNow > 0 ? Time::deltaTime() / scaleNow : 0.0f;
    if (pulse && time > 0) {
        transform()->SetLocalScale(localScale * scale.Evaluate(currentTime / time));
        currentTime += realDelta;
        // Subtracting keeps the remainder, so the cycle stays even: with time 3, a value of 3.02
        // goes on at 0.02.
        if (currentTime > time) currentTime -= time;
    }
    if (blink) {
        blinkCurrTime += realDelta;
        // With 0.5 the renderers flip every half second, so one full on-off cycle takes a second.
        if (blinkCurrTime >= blinkFrequency) {
            blinkCurrTime -= blinkFrequency;
            SetRendererEnabled(!isRendererEnabled);
        }
        // A blinkTime of 0 means no limit, so only a positive one is counted down.
        if (blinkTime > 0) {
            blinkTime -= Time::deltaTime();
            if (blinkTime <= 0) StopBlink();
        }
    }
}

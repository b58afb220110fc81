/*
 * Swaps two lists of objects on a click, by one of three routes that all end in HideAndShow. A
 * fadeTime above 0 wins over delaySteps, and with neither the swap happens within the click
 * itself. The two delayed routes hold busy while they wait, which blocks further clicks; disabling
 * the component clears it too, so a swap that hides this very button does not leave it locked.
 */
#include "ui/MUI_click_ShowHideObjects.h"

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "ui/MUI_Fade.h"

void MUI_click_ShowHideObjects::Describe(TypeBuilder<MUI_click_ShowHideObjects>& type) {
    type.Field("fadeTime", &MUI_click_ShowHideObjects::fadeTime)
        .Field("delaySteps", &MUI_click_ShowHideObjects::delaySteps)
        .Field("objectToShow", &MUI_click_ShowHideObjects::objectToShow)
        .Field("objectToHide", &MUI_click_ShowHideObjects::objectToHide)
        .Field("disabledClick", &MUI_click_ShowHideObjects::disabledClick)
        .Message("Click", &MUI_click_ShowHideObjects::Click)
        .Message("SetObjectToShow", &MUI_click_ShowHideObjects::SetObjectToShow)
        .Message("DisableClick", &MUI_click_ShowHideObjects::DisableClick);
}
REGISTER_COMPONENT(MUI_click_ShowHideObjects, Component)

void MUI_click_ShowHideObjects::Click() {
    if (busy || disabledClick) return;
    if (fadeTime > 0) StartCoroutine(FadeRoutine());
    else if (delaySteps <= 0) HideAndShow();
    else StartCoroutine(DelayRoutine());
}

void MUI_click_ShowHideObjects::SetObjectToShow(GameObject* object) {
    if (!objectToShow.empty()) objectToShow[0] = object;
}

void MUI_click_ShowHideObjects::HideAndShow() {
    // Hiding comes first, so an object in both lists ends up active. Unset entries are skipped.
    for (const Ref<GameObject>& go : objectToHide)
        if (go) go->SetActive(false);
    for (const Ref<GameObject>& go : objectToShow)
        if (go) go->SetActive(true);
}

Routine MUI_click_ShowHideObjects::FadeRoutine() {
    busy = true;
    // The fade's text is static and shared, so text left from an earlier fade is removed first.
    MUI_Fade::text.clear();
    MUI_Fade::Out(fadeTime);
    // The swap comes slightly before the fade-out time is over: with fadeTime 0.5 it happens after
    // 0.45 seconds.
    co_await WaitForSeconds{fadeTime - 0.05f};
    HideAndShow();
    MUI_Fade::In(fadeTime);
    busy = false;
}

Routine MUI_click_ShowHideObjects::DelayRoutine() {
    busy = true;
    // With delaySteps 3 the swap runs after three waits for the next frame.
    for (int i = 0; i < delaySteps; ++i) co_await NextFrame{};
    HideAndShow();
    busy = false;
}

/*
 * Runs a clicked scene change as one coroutine: Click starts LateLoad, which fades the screen,
 * waits for nearly the whole fade and only then loads the scene. The busy flag spans that wait, so
 * a further click starts a coroutine that ends at its first line.
 */
#include "frame/MUI_click_LoadScene_Progress_Fade.h"

#include "frame/LoadingLevel.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "shop/AdsManager.h"
#include "state/Player.h"
#include "ui/MUI_Fade.h"
#include "ui/ShowHint.h"

void MUI_click_LoadScene_Progress_Fade::Describe(TypeBuilder<MUI_click_LoadScene_Progress_Fade>& type) {
    type.Field("sceneName", &MUI_click_LoadScene_Progress_Fade::sceneName)
        .Field("fadeTime", &MUI_click_LoadScene_Progress_Fade::fadeTime)
        .Field("async", &MUI_click_LoadScene_Progress_Fade::async)
        .Field("showLoadingText", &MUI_click_LoadScene_Progress_Fade::showLoadingText)
        .Message("Click", &MUI_click_LoadScene_Progress_Fade::Click);
}
REGISTER_COMPONENT(MUI_click_LoadScene_Progress_Fade, Component)

void MUI_click_LoadScene_Progress_Fade::Click() { StartCoroutine(LateLoad()); }

Routine MUI_click_LoadScene_Progress_Fade::LateLoad() {
    if (busy) co_return;
    busy = true;
    // A paused game would never end the wait below.
    if (Time::timeScale() == 0) Time::SetTimeScale(1);
    MUI_Fade::Out(fadeTime);
    if (showLoadingText) MUI_Fade::text = ShowHint::GetHintText(MUI_Fade::hint);
    // Ends just before the fade does: a fadeTime of 1 waits 0.99 s, so the load begins with the
    // screen almost covered.
    co_await WaitForSeconds{fadeTime - 0.01f};
    busy = false;
    if (Player::canShowAdsInCurrentTrip) AdsManager::ShowTripAd();
    if (async)
        LoadingLevel::LoadLevel(sceneName, true);
    else
        SceneManager::LoadScene(sceneName);
}

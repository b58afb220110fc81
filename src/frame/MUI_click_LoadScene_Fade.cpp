/*
 * On a click, fades the screen out for fadeTime seconds and then loads sceneName through
 * SceneManager, without LoadingLevel's callback or loading scene.
 */
#include "frame/MUI_click_LoadScene_Fade.h"

#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "ui/MUI_Fade.h"

void MUI_click_LoadScene_Fade::Describe(TypeBuilder<MUI_click_LoadScene_Fade>& type) {
    type.Field("sceneName", &MUI_click_LoadScene_Fade::sceneName)
        .Field("fadeTime", &MUI_click_LoadScene_Fade::fadeTime)
        .Message("Click", &MUI_click_LoadScene_Fade::Click);
}
REGISTER_COMPONENT(MUI_click_LoadScene_Fade, Component)

void MUI_click_LoadScene_Fade::Click() { StartCoroutine(LateLoad()); }

Routine MUI_click_LoadScene_Fade::LateLoad() {
    // A second click during the fade starts another coroutine, which ends here, so the scene is
    // requested once per fade.
    if (busy) co_return;
    busy = true;
    // A paused game would never end the wait below.
    if (Time::timeScale() == 0) Time::SetTimeScale(1);
    MUI_Fade::Out(fadeTime);
    // The wait equals the fade's length, so the scene is not requested before the fade has had its
    // time.
    co_await WaitForSeconds{fadeTime};
    busy = false;
    SceneManager::LoadScene(sceneName);
}

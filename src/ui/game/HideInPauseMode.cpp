/*
 * Works out each frame whether the object should show and switches it only when its own active
 * flag differs.
 */
#include "ui/game/HideInPauseMode.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"

void HideInPauseMode::Describe(TypeBuilder<HideInPauseMode>& type) {
    type.Field("objectToHide", &HideInPauseMode::objectToHide);
}
REGISTER_COMPONENT(HideInPauseMode, Component)

void HideInPauseMode::Update() {
    if (!objectToHide) return;
    bool questShown = false;
    if (Mission_UI* ui = Mission_UI::inst.get())
        questShown = ui->windowQuest && ui->windowQuest->gameObject()->activeSelf();
    // A time scale of 0 is what counts as paused; the quest window's own active flag then decides
    // whether the object stays.
    const bool paused = Time::timeScale() == 0;
    const bool show = !paused || questShown;
    if (objectToHide->activeSelf() != show) objectToHide->SetActive(show);
}

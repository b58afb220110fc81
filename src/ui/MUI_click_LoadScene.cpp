/*
 * Passes sceneName to the scene manager on "Click"; an empty name makes the click do nothing, and
 * no other check is made here.
 */
#include "ui/MUI_click_LoadScene.h"

#include "platform/core/SceneManager.h"
#include "platform/core/TypeBuilder.h"

void MUI_click_LoadScene::Describe(TypeBuilder<MUI_click_LoadScene>& type) {
    type.Field("sceneName", &MUI_click_LoadScene::sceneName).Message("Click", &MUI_click_LoadScene::Click);
}
REGISTER_COMPONENT(MUI_click_LoadScene, Component)

void MUI_click_LoadScene::Click() {
    if (!sceneName.empty()) SceneManager::LoadScene(sceneName);
}

/*
 * Settles the address once in Awake, so that "Click" only has to open what url holds by then.
 */
#include "ui/MUI_click_OpenUrl.h"

#include "frame/GameConfig.h"
#include "frame/Platform.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

void MUI_click_OpenUrl::Describe(TypeBuilder<MUI_click_OpenUrl>& type) {
    type.Field("url", &MUI_click_OpenUrl::url)
        .Message("Click", &MUI_click_OpenUrl::Click)
        .Message("SetUrl", &MUI_click_OpenUrl::SetUrl);
}
REGISTER_COMPONENT(MUI_click_OpenUrl, Component)

void MUI_click_OpenUrl::Awake() {
    // For example, "#shop" looks up the key "shop" and replaces url with the value found. An
    // address set after Awake is not looked up.
    if (url.empty() || url[0] != '#') return;
    url = GameConfig::GetConfigValue(url.substr(1));
    if (url.empty()) gameObject()->SetActive(false);
}

void MUI_click_OpenUrl::Click() {
    if (url.empty()) return;
    // The Linux build for the Steam store opens no browser.
    if (Platform::linuxStandalone && Platform::steam) return;
    Application::OpenURL(url);
}

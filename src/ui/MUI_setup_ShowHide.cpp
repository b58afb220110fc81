/*
 * Applies two object lists at Start and on each "MUISetupHideAll"; null entries are skipped, and
 * an object in both lists ends up hidden because the hide list comes second.
 */
#include "ui/MUI_setup_ShowHide.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

void MUI_setup_ShowHide::Describe(TypeBuilder<MUI_setup_ShowHide>& type) {
    type.Field("objectToShow", &MUI_setup_ShowHide::objectToShow)
        .Field("objectToHide", &MUI_setup_ShowHide::objectToHide)
        .Field("hideAllCall", &MUI_setup_ShowHide::hideAllCall)
        .Message("MUISetupHideAll", &MUI_setup_ShowHide::MUISetupHideAll);
}
REGISTER_COMPONENT(MUI_setup_ShowHide, Component)

void MUI_setup_ShowHide::MUISetupHideAll(bool hide) {
    // Stored, so that a request arriving before Start still holds when Start applies the lists.
    hideAllCall = hide;
    Apply();
}

void MUI_setup_ShowHide::Apply() {
    for (const Ref<GameObject>& go : objectToShow)
        if (go) go->SetActive(!hideAllCall);
    for (const Ref<GameObject>& go : objectToHide)
        if (go) go->SetActive(false);
}

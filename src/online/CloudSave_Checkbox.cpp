/*
 * Keeps a two-state widget's look in step with its state: clicks and code both go through
 * SetIsChecked, which swaps the shared material and tells an enclosing scroll area, while only
 * Click sends a message. Start has to run before the look can follow the state, since it takes the
 * checked material from the renderer.
 */
#include "online/CloudSave_Checkbox.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Materials.h"
#include "platform/render/Renderer.h"
#include "ui/MUI_ClippedScroll.h"

void CloudSave_Checkbox::Describe(TypeBuilder<CloudSave_Checkbox>& type) {
    type.Field("isCheckedVal", &CloudSave_Checkbox::isCheckedVal)
        .Field("materialOff", &CloudSave_Checkbox::materialOff)
        .Field("objectToCall", &CloudSave_Checkbox::objectToCall)
        .Field("functionToCall", &CloudSave_Checkbox::functionToCall)
        .Field("functionCallParam", &CloudSave_Checkbox::functionCallParam)
        .Field("callbackWithObject", &CloudSave_Checkbox::callbackWithObject)
        .Field("customParamStr", &CloudSave_Checkbox::customParamStr)
        .Message("Click", &CloudSave_Checkbox::Click)
        .Message("SetCallbackWithObject", &CloudSave_Checkbox::SetCallbackWithObject)
        .Message("SetCustomParam", &CloudSave_Checkbox::SetCustomParam);
}
REGISTER_COMPONENT(CloudSave_Checkbox, Component)

void CloudSave_Checkbox::SetIsChecked(bool checked) {
    isCheckedVal = checked;
    ApplyMaterial();
}

void CloudSave_Checkbox::Click() {
    // Toggled before the message goes out, so a receiver that asks the checkbox itself already
    // finds the new state.
    SetIsChecked(!isCheckedVal);
    GameObject* target = objectToCall.get();
    if (!target) return;
    // The first match wins: with functionCallParam "music" and no callbackWithObject the receiver
    // gets "music", not the state.
    const MessageArg arg = callbackWithObject           ? MessageArg(static_cast<Object*>(this))
                           : !functionCallParam.empty() ? MessageArg(functionCallParam)
                                                        : MessageArg(isCheckedVal);
    target->SendMessage(functionToCall, arg, SendMessageOptions::DontRequireReceiver);
}

void CloudSave_Checkbox::Start() {
    // The authored material must be read before ApplyMaterial replaces it, or the unchecked look
    // would be taken for the checked one.
    if (auto* renderer = GetComponent<Renderer>()) materialOn = renderer->sharedMaterial();
    ApplyMaterial();
}

void CloudSave_Checkbox::ApplyMaterial() {
    // Until the checked material is known there is nothing to switch back to, so the state is only
    // stored; Start shows it later.
    if (!materialOn) return;
    if (auto* renderer = GetComponent<Renderer>())
        renderer->SetSharedMaterial(isCheckedVal ? materialOn : materialOff);
    if (auto* area = GetComponentInParent<MUI_ClippedScroll>()) area->ContentsChanged();
}

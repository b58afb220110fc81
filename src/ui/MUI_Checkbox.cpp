/*
 * Reads and toggles its value in MUI_data and keeps no copy, so each refresh shows what is stored
 * there. Awake finds the renderer, Start takes the on material from it, and ShowState then swaps
 * the two materials.
 */
#include "ui/MUI_Checkbox.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Materials.h"
#include "platform/render/Renderer.h"
#include "ui/MUI_ClippedScroll.h"
#include "ui/MUI_data.h"

void MUI_Checkbox::Describe(TypeBuilder<MUI_Checkbox>& type) {
    type.Field("stateNum", &MUI_Checkbox::stateNum)
        .Field("stateNumNS", &MUI_Checkbox::stateNumNS)
        .Field("objectToCall", &MUI_Checkbox::objectToCall)
        .Field("functionToCall", &MUI_Checkbox::functionToCall)
        .Field("materialOff", &MUI_Checkbox::materialOff)
        .Message("Click", &MUI_Checkbox::Click);
}
REGISTER_COMPONENT(MUI_Checkbox, Component)

void MUI_Checkbox::Awake() { r = GetComponent<Renderer>(); }

// The look the screen gives the box is its "on" look.
void MUI_Checkbox::Start() {
    // Must be read before the first ShowState, which may put the off material in its place.
    if (r) materialOn = r->sharedMaterial();
    ShowState();
}

void MUI_Checkbox::OnEnable() {
    // materialOn is unset until Start, so an earlier refresh could strip the box of its look.
    // Later enables pick up changes made meanwhile.
    if (materialOn) ShowState();
}

bool MUI_Checkbox::Value() const {
    return stateNumNS != eCheckNotSaved::none ? MUI_data::GetNS(stateNumNS) : MUI_data::Get(stateNum);
}

void MUI_Checkbox::ShowState() {
    if (r) r->SetSharedMaterial(Value() ? materialOn : materialOff);
    if (MUI_ClippedScroll* scroll = GetComponentInParent<MUI_ClippedScroll>()) scroll->ContentsChanged();
}

void MUI_Checkbox::Click() {
    if (stateNumNS != eCheckNotSaved::none) MUI_data::SwitchNS(stateNumNS);
    else MUI_data::Switch(stateNum);
    ShowState();
    if (objectToCall) objectToCall->SendMessage(functionToCall, Value());
}

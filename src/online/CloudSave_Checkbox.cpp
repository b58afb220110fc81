#include "online/CloudSave_Checkbox.h"

#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"

void CloudSave_Checkbox::Describe(TypeBuilder<CloudSave_Checkbox>& type) {
    type.Field("isCheckedVal", &CloudSave_Checkbox::isCheckedVal);
}
REGISTER_COMPONENT(CloudSave_Checkbox, Component)

void CloudSave_Checkbox::SetIsChecked(bool checked) {
    isCheckedVal = checked;
    ApplyMaterial();
}

void CloudSave_Checkbox::Start() {
    if (auto* renderer = GetComponent<Renderer>()) materialOn = renderer->sharedMaterial();
    ApplyMaterial();
}

void CloudSave_Checkbox::ApplyMaterial() {
    if (!materialOn) return;
    if (auto* renderer = GetComponent<Renderer>())
        renderer->SetSharedMaterial(isCheckedVal ? materialOn : materialOff);
}

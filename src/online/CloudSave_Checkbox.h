#pragma once
// A two-state widget of the cloud toolkit, also used by the game's settings screens: its
// state and the material that shows it (the authored material is the checked look).
#include <memory>

#include "platform/core/Component.h"

class Material;
template <class T> class TypeBuilder;

class CloudSave_Checkbox : public Component {
public:
    bool isChecked() const { return isCheckedVal; }
    // Stores the state and shows it; never sends a message.
    void SetIsChecked(bool checked);

    void Start() override;

    bool isCheckedVal = false;
    std::shared_ptr<Material> materialOff;
    std::shared_ptr<Material> materialOn;

    static void Describe(TypeBuilder<CloudSave_Checkbox>& type);

private:
    void ApplyMaterial();
};

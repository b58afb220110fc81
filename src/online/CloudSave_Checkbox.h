#pragma once
// A two-state widget of the cloud toolkit, also used by the game's settings screens: its
// state and the material that shows it (the authored material is the checked look); a
// click toggles it and tells the bound object.
#include <memory>
#include <string>

#include "platform/core/Ref.h"

#include "platform/core/Component.h"

class GameObject;
class Material;
template <class T> class TypeBuilder;

class CloudSave_Checkbox : public Component {
public:
    bool isChecked() const { return isCheckedVal; }
    // Stores the state and shows it; never sends a message.
    void SetIsChecked(bool checked);

    // Toggles the state, then sends `functionToCall` (no receiver required) to
    // `objectToCall` with the checkbox itself when `callbackWithObject`, else
    // `functionCallParam` when it is not empty, else the new state.
    void Click();
    void SetCallbackWithObject(bool on) { callbackWithObject = on; }
    void SetCustomParam(const std::string& param) { customParamStr = param; }
    const std::string& GetCustomParam() const { return customParamStr; }

    void Start() override;

    bool isCheckedVal = false;
    Ref<GameObject> objectToCall;
    std::string functionToCall;
    std::string functionCallParam;
    bool callbackWithObject = false;
    std::string customParamStr;
    std::shared_ptr<Material> materialOff;
    std::shared_ptr<Material> materialOn;

    static void Describe(TypeBuilder<CloudSave_Checkbox>& type);

private:
    void ApplyMaterial();
};

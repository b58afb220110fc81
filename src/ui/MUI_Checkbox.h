#pragma once
// A check box bound to a stored on/off setting (or an unsaved switch): "Click" toggles
// it, shows the on or off material and tells a target the new value. A component of the
// check box's object.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/eCheck.h"
#include "ui/eCheckNotSaved.h"

class GameObject;
class Material;
class Renderer;
template <class T> class TypeBuilder;

class MUI_Checkbox : public Component {
public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Click();
    // The current value: the unsaved switch when one is set, else the stored setting.
    bool Value() const;

    eCheck stateNum = eCheck::soundInterface;
    eCheckNotSaved stateNumNS = eCheckNotSaved::none;
    Ref<GameObject> objectToCall;
    std::string functionToCall;
    std::shared_ptr<Material> materialOff;
    std::shared_ptr<Material> materialOn;
    Ref<Renderer> r;

    static void Describe(TypeBuilder<MUI_Checkbox>& type);

private:
    void ShowState();
};

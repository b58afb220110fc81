#pragma once
// The pressed look of a button: shrinks and shifts it while pressed, swaps its material,
// plays the interface sounds of press, release and click, and disables the button (its
// colliders off, the disabled material on). A component of the button's object.
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class Material;
struct BoolRef;
template <class T> class TypeBuilder;

class MUI_click_Effect : public Component {
public:
    void Down();
    void Up();
    void Click();
    void IsDown(BoolRef& ref);
    void Enable();
    void Disable();
    void SetEnabled(bool on) { on ? Enable() : Disable(); }
    void SetDisabled(bool off) { off ? Disable() : Enable(); }
    bool IsEnabled() const { return !disabled; }
    bool IsDisabled() const { return disabled; }

    void OnDisable() override;

    Vector3 offset{0.05f, -0.07f, 0};
    Vector3 offset2;
    Vector3 scaleMul{0.95f, 0.95f, 1};
    std::shared_ptr<Material> material;
    std::shared_ptr<Material> materialDisabled;
    int SoundNumDown = 0;
    int SoundNumUp = -1;
    int SoundNumClick = -1;
    Vector3 orgPos;
    Vector3 orgScale;
    std::shared_ptr<Material> orgMaterial;
    bool down = false;
    bool disabled = false;

    static void Describe(TypeBuilder<MUI_click_Effect>& type);

private:
    void SwitchColliders(bool on);
};

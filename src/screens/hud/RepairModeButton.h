#pragma once
// The repair-mode button of the sea HUD: looks lit while the player's active ship is in
// repair mode. Checks at most every half second of game time and changes the material only
// when it differs. A component of the button.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Material;
class Renderer;
template <class T> class TypeBuilder;

class RepairModeButton : public Component {
public:
    void Awake() override;
    void Update() override;

    std::shared_ptr<Material> on;   // repair mode on
    std::shared_ptr<Material> off;  // repair mode off
    float time = 0;                 // game time of the next check
    Ref<Renderer> r;

    static constexpr float checkPeriod = 0.5f;

    static void Describe(TypeBuilder<RepairModeButton>& type);
};

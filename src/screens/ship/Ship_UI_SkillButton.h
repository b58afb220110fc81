#pragma once
// One skill of the skills window: its name, its look (learnt, ready to learn, or not yet
// within reach) and, on a click, its description in the window above it. The scene sets
// each button's skill and prerequisite, so the scene holds the skill tree.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Material;
class TextMesh;
template <class T> class TypeBuilder;

class Ship_UI_SkillButton : public Component {
public:
    void OnEnable() override;
    void Click();
    // The look the button shows now.
    std::shared_ptr<Material> CurrentMaterial() const;

    static void Describe(TypeBuilder<Ship_UI_SkillButton>& type);

    int id = 0;
    // The skill that must be learnt first (0: none, always held).
    int previous = 0;
    // Kept from the scene; a skill always costs one skill point.
    int price = 100;
    std::shared_ptr<Material> materialReady, materialOK, materialDisabled;
    Ref<TextMesh> title;
};

#pragma once
// The skills window: the player's level, experience and skill points, the skill buttons,
// and the description of one skill with the button that learns it for one skill point
// once its prerequisite is learnt. A component of the window's object in the port screens.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Material;
class Renderer;
class TextMesh;
template <class T> class TypeBuilder;

class Ship_UI_Skills : public Component {
public:
    void OnEnable() override;
    void UpdateText();
    void OpenDescripion(int i, int prev, int price, std::shared_ptr<Material> mat);
    void UpgradeNow();
    void CancelUpgrade();
    // The translated name and description of skill n.
    static std::string SkillName(int n);
    static std::string SkillDescription(int n);
    // The skill is in the player's set (0 always is).
    static bool Learnt(int skill);

    static void Describe(TypeBuilder<Ship_UI_Skills>& type);

    Ref<TextMesh> title, skillPoints;
    Ref<GameObject> buttons, descriptionWindow;
    Ref<TextMesh> descriptionTitle, descriptionText;
    Ref<GameObject> upgradeButton;
    std::vector<Ref<GameObject>> buySPButton;
    Ref<Renderer> icon;
    Ref<Renderer> progress;
    int uid = 0;
};

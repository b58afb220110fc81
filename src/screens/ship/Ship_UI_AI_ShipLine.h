#pragma once
// One line of the fleet orders screen: a spawned ship of the player's fleet with its name,
// type, crew, guns and cargo, its current order and ammunition, and the controls that give
// it an order (its pilot takes it at once) or an ammunition (its batteries load it).
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Manifest;
class Renderer;
class ShipAI;
class Ship_HP_bar;
class TextMesh;
template <class T> class TypeBuilder;

class Ship_UI_AI_ShipLine : public Component {
public:
    void Init(std::shared_ptr<Manifest> m, int idx, bool multiplayer);
    // eAI: stay 0, attack 1, escape 2, follow 5. Refused below the minimum sailing crew.
    void SetAIType(int type);
    // eCargo 0 to 3, or -1 for double shot of cannonballs.
    void SetAmmo(int type);
    void Center();
    // The texts, order markers and ammunition controls.
    void PrintTexts();

    void Update() override;

    static void Describe(TypeBuilder<Ship_UI_AI_ShipLine>& type);

    // The ammunition control of double shot.
    static constexpr size_t doubleShotControl = 4;

    std::vector<Ref<TextMesh>> text;
    std::vector<Ref<GameObject>> button;
    std::vector<Ref<GameObject>> ammoButton;
    Ref<Renderer> bkg;
    std::shared_ptr<Manifest> m;
    Ref<ShipAI> ai;
    Ref<Ship_HP_bar> shipHP;
    int time = 0;

private:
    static bool WaitsForMatchStart();
    void MarkAmmo();
};

#pragma once
// The flag choice screen: the player's buttons set the flag flown by the active ship or,
// with the setting allFlags on, by every ship of the fleet in the scene and as the
// player's own flag. Captain flag buttons show only while a record carries that captain.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Renderer;
class Ship;
template <class T> class TypeBuilder;

class ChooseFlag : public Component {
public:
    static constexpr int buttonFlagBase = 20;

    // Button i: flag i + 20 for i > 0, else i.
    void SetFlag(int i);
    // A flag number as it is, without the logs and without the player's own flag.
    void SetFlagDirect(int flag);
    // Every flag shown on a ship reloads its look.
    static void UpdateFlags();

    void OnEnable() override;
    void Update() override;

    Ref<Renderer> flag;
    std::vector<Ref<GameObject>> flags;
    Ref<GameObject> isPirateInfoButton;
    Ref<Ship> ship;
    bool prevOnAll = false;

    static void Describe(TypeBuilder<ChooseFlag>& type);

private:
    void Apply(int flagNumber, bool setPlayerFlag);
    void ShowFlag(int flagNumber);
};

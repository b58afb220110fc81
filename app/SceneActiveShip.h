#pragma once
// Driver tooling for test scenes without the player's campaign: once a ship of the given
// name exists, its party becomes the player's and the scene's ship controls take it as the
// player's active ship (as the sea scene does with the player's fleet), switched to the
// given mode (an eShipMode value, as the HUD's mode buttons do) and sails (as the HUD's
// sail slider does), and log so. The
// message "MonsterAttack" sends the sea monster against it (as a quest does), its loss a
// defeat of its own when `monsterDefeats` says so. Not part of the game's content.
#include <string>

#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class SceneActiveShip : public Component {
public:
    std::string ship;
    // The mode the controls switch it to; below 0 (the default) it keeps its own.
    int mode = -1;
    // The sail slider's value set for it; below 0 (the default) the slider is left alone.
    float sails = -1;
    bool monsterDefeats = true;

    void Update() override;
    void MonsterAttack();
    static void Describe(TypeBuilder<SceneActiveShip>& type);

private:
    bool done_ = false;
};

#pragma once
// Driver tooling for test scenes without the player's campaign: once a ship of the given
// name exists, the scene's ship controls take it as the player's active ship (as the sea
// scene does with the player's fleet) and log so. Not part of the game's content.
#include <string>

#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class SceneActiveShip : public Component {
public:
    std::string ship;

    void Update() override;
    static void Describe(TypeBuilder<SceneActiveShip>& type);

private:
    bool done_ = false;
};

#pragma once
// Puts the player's chosen flag material on the renderer of a component's object.
class Component;

class PlayersFlag {
public:
    static void PutOn(const Component& on);
};

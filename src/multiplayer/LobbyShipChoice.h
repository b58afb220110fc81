#pragma once
// What the lobby asks of the screen that keeps the chosen match ship outside a session
// (the match set-up form): the lobby's controller finds it among the components of its
// `startGameScreen` and hands it the fleet list's questions and picks.
#include <memory>

class Manifest;

class LobbyShipChoice {
public:
    virtual ~LobbyShipChoice() = default;
    // Whether the chosen ship has this type id and index in the fleet list.
    virtual bool IsShipSelected(int id, int localIndex) const = 0;
    // A line of the fleet list was picked (`selected`) or unpicked.
    virtual void SetSelectedShip(bool selected, const std::shared_ptr<Manifest>& m, int idx) = 0;
    // The player's record of the chosen ship; none without one.
    virtual std::shared_ptr<Manifest> GetSelectedShipManifestForShop() const = 0;
};

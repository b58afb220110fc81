#pragma once
// The condition several quest actions wait for before they touch the player's fleet: the
// treasure-island scene is not running and the player has an active ship.
class Ship;

struct QuestSeaWait {
    // The active ship, or none while the treasure-island scene runs or there is no ship.
    static Ship* ActiveShipAtSea();
};

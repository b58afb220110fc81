#pragma once
// One group of the world map's ships list: the player's ship records that lie in one
// area (-1: at sea), in the order of the player's records. Made by Map::PrepareShipsList.
#include <memory>
#include <vector>

class Manifest;

struct ShipsListPort {
    int area = -1;
    std::vector<std::shared_ptr<Manifest>> ships;
};

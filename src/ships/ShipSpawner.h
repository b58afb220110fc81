#pragma once
// Turns a fleet's spawn list into live ships around a point: warships and merchants in a
// line abreast 40 units apart, ships of the cargo class as drifting prizes under the white
// flag. Class-wide operations without state, called by the world-map fleets.
#include <memory>
#include <optional>
#include <vector>

class Manifest;
class Ship;
class ShipsList;
struct Vector3;

class ShipSpawner {
public:
    // One slot per entry of the list (slot i the ship of entry i, none when it could not
    // be made); none when the list has no ship.
    static std::optional<std::vector<Ship*>> Spawn(const ShipsList& list, const Vector3& point);
    // The hull colour preset of a party's warships; r picks one for the other parties.
    static int GetMilitaryColor(int party);
    static int GetMilitaryColor(int party, int r);
    // A ship of the cargo class as a prize of the i-th slot: drifting under the white flag
    // at (point x + 15 i - 15, point z + up to 15 either way) with a random heading, its
    // hold enlarged by 2000 and ringed with floating barrels. Its record, with the ship
    // when it could be spawned.
    static std::shared_ptr<Manifest> SpawnPrize(int typeId, const Vector3& point, int i);

private:
    // The ten floating barrels of the white flag that ring a prize at its spawn point.
    static void RingWithBarrels(const Vector3& at);
};

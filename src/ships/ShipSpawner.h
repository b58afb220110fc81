#pragma once
// Turns a fleet's spawn list into live ships around a point: warships and merchants in a
// line abreast 40 units apart, ships of the cargo class as drifting prizes under the white
// flag. Class-wide operations without state, called by the world-map fleets.
#include <optional>
#include <vector>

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

private:
    // The ten floating barrels of the white flag that ring a prize at its spawn point.
    static void RingWithBarrels(const Vector3& at);
};

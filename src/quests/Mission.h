#pragma once
// One generated encounter at a place of the world map: its kind, area, the party of its
// warships and the types of the ships that take part. StartMission builds it in the loaded
// sea scene and adds the scene object whose controller runs it. A plain record owned by
// its creator; it holds no scene objects.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "quests/eMission.h"

struct Vector3;

class Mission {
public:
    // A record with area -1 and no destination name.
    Mission() = default;

    // Sets the kind and the area; a town attack also gets its warships ((area mod 4) + 2
    // escort warships of the player's highest ship class) and the party of the town.
    void Generate(int area, eMission type);
    // Builds the encounter in the loaded scene: logs it, places the ships at the scene's
    // start points and adds the mission object of the kind (a missing template is skipped).
    void StartMission();

    // For an intercept: the destination and the class names of its ships; empty for the
    // other kinds.
    std::string GetDescription() const;
    // The mission record: kind, area, party, the number of ships, then each type id, every
    // value followed by ','.
    std::string GetSaveString() const;
    // Reads a mission record; a record that is short, holds a value that is no number or
    // fewer ship ids than its count is logged and refused (false), leaving this unchanged.
    // A count of 0 leaves the ships as they were.
    bool LoadFromString(const std::string& s);
    bool In(int inArea) const { return inArea == area; }
    void ClearShips() { ships.reset(); }

    // The paint preset of a party's warships: fixed for the nations 1..7, a draw for the
    // others (rand picks one).
    static int GetMilitaryColor(int party);
    static int GetMilitaryColor(int party, int rand);

    eMission type = eMission::empty;
    int32_t area = -1;
    // The eParty of the mission's warships.
    int32_t party = 0;
    // Ship type ids in spawn order, or none.
    std::optional<std::vector<int32_t>> ships;
    std::string destinationName;

private:
    // One warship of the i-th slot: the mission's party, random upgrades, in line abreast
    // from the enemy point; then set up as the kind asks.
    void SpawnWarship(int typeId, int i, const Vector3& enemyPoint, float heading, int pirateParty);
};

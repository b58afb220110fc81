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
};

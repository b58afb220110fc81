#pragma once
// Pieces of the boarding runs through the executable: the driver tooling that lays the
// nearest ship alongside the player's active one, put into a copy of the sea scene, and
// the player's part of a boarding fight against it, from the quest's frigate made active
// to the boarding screen open on the beaten enemy.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace boarding {

namespace fs = std::filesystem;

// Puts an object (its JSON text) first into the sea scene under `assets`.
inline void AddSeaSceneObject(const fs::path& assets, const std::string& object) {
    const fs::path scene = assets / "Scenes" / "sea.scene.json";
    std::ifstream in(scene);
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string objects = "\"objects\": [";
    const size_t at = json.find(objects);
    if (at == std::string::npos) return;
    json.insert(at + objects.size(), "\n  " + object + ",");
    std::ofstream(scene, std::ios::trunc) << json;
}

// Puts the tooling into the sea scene under `assets`: `delay` seconds of game time after the
// active ship is at sea, the nearest other ship is laid `distance` units to its right and
// fires `volleys` broadsides at it; with a `party` of 0 or more, only a ship of that party,
// and with an area of 0 or more, only while the player is in that area.
inline void AddAlongsideTooling(const fs::path& assets, float delay, float distance = 12, int volleys = 0,
                                int party = -1, int inArea = -1) {
    AddSeaSceneObject(assets, "{\"name\": \"Alongside\", \"components\": [{\"type\": \"SceneAlongside\", \"distance\": " +
                                  std::to_string(distance) + ", \"delay\": " + std::to_string(delay) +
                                  ", \"volleys\": " + std::to_string(volleys) + ", \"party\": " + std::to_string(party) +
                                  ", \"inArea\": " + std::to_string(inArea) + "}]}");
}

// The quest line has made a frigate of the player's (crew 170) and an enemy frigate of 68
// men: the player makes the frigate active (the next ship), waits for the enemy to be laid
// alongside, starts the fight, strikes with the sabres whenever they are ready until the
// enemy strikes its colours, and boards it.
inline std::string FightAndBoard() {
    std::string script =
        "waitfor Scene loaded: sea 600\n"
        "waitfor QAction_CreateShip: ship 600\n"
        "wait 1s\n"
        "click MUI_Camera/HUD/NextShip\n"
        "waitfor SceneAlongside: ship 600\n"
        "wait 6s\n"
        "click MUI_Camera/Boarding/FightButton\n"
        "waitfor Ship_UI_Fight: boarding fight started by the player, crews 170 and 68 60\n";
    for (int i = 0; i < 200; ++i) script += "clickif MUI_Camera/Boarding/FightScreen/Weapon0\nwait 2\n";
    return script +
           "waitfor Ship_UI_Fight: boarding fight won 600\n"
           "wait 1s\n"
           "click MUI_Camera/Boarding/BoardButton\n"
           "wait 2\n";
}

}  // namespace boarding

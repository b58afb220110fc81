#pragma once
// One word list of the ship-name generator, a section of "Localization/ShipNames".
// Owned by NameGenerator.
#include <string>
#include <vector>

struct NamesList {
    std::vector<std::string> names;
};

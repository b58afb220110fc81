/*
 * Joins one word from each of two fixed lists, both indexed by the same area number, so a name
 * depends on nothing but the area and needs no saving.
 */
#include "world/LocationNameGenerator.h"

// The position of a word is part of the rule: inserting, removing or moving one renames existing
// places.
const std::array<const char*, 34> LocationNameGenerator::n1 = {
    "Dark", "Pirate's", "Cursed", "Smuggler's", "Dead", "King's", "Shark's", "Mermaid's",
    "Corsair's", "Buccaneer", "Privateers'", "Dead Man's", "Jolly Roger's", "Devil's",
    "Crimson", "Bloody", "Cutthroats'", "Turtle", "Davy Jones's", "Prince's", "Crooked", "Blue",
    "Lucifer", "Angel", "St. Mary's", "Dolphin's", "St. Bartholomew's", "Barracuda", "Tortoise",
    "Hammerhead's", "Marlin", "Hangman's", "Orca", "Saber"};

const std::array<const char*, 25> LocationNameGenerator::n2 = {
    "Beach", "Island", "Reef", "Passage", "Cape", "Shore", "Atoll", "Haven", "Refuge",
    "Retreat", "Coast", "Archipelago", "Channel", "Lagoon", "Depths", "Cay", "Bay", "Gulf",
    "Shoal", "Shallows", "Cove", "Strait", "Isle", "Narrows", "Islet"};

namespace {
// Area numbers of places are not negative; a negative one still picks a word instead of
// reading before the table.
size_t Index(int area, size_t count) {
    const int n = static_cast<int>(count);
    // With 34 words, area 40 goes 6, 40, 6 and area -1 goes -1, 33, 33.
    return static_cast<size_t>(((area % n) + n) % n);
}
}  // namespace

std::string LocationNameGenerator::Get(int area) {
    // Area 40 takes n1[6] and n2[15], "Shark's Cay".
    return std::string(n1[Index(area, n1.size())]) + " " + n2[Index(area, n2.size())];
}

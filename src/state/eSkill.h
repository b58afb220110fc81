#pragma once
// The numbers of the player's skills, the flags of the player's Upgrade set. Value 0
// (none) counts as always present.
#include <cstdint>

enum class eSkill : int32_t {
    none = 0,
    barrel1 = 1,
    barrel2 = 2,
    sailor1 = 3,
    sailor2 = 4,
    cannonier1 = 5,
    cannonier2 = 6,
    bombardier1 = 7,
    bombardier2 = 8,
    leader1 = 9,
    leader2 = 10,
    merchant1 = 11,
    merchant2 = 12,
    shipSeller = 13,
    mayor = 14,
    quickExp = 15,
    boss = 16,
    ferryman = 17,
    dicePoker = 18,
    woodCraft = 19,
    sailCraft = 20,
    cannonCraft = 21,
    upgrader = 22,
    governor = 23,
    hooks = 24,
    burningOil = 25,
    smuggler = 26,
    governor2 = 27,
    fleetSize3 = 28,
    fleetSize4 = 29,
    num = 30,
};

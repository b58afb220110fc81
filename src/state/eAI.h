#pragma once
// The behaviours of a ship's pilot, kept in a ship record (Manifest::aiType) and carried in
// its record line as the decimal value.
enum class eAI : int {
    stay = 0,
    attack = 1,
    escape = 2,
    cargo = 3,
    sailAway = 4,
    follow = 5,
    attackWeaker = 6,
    attackPlayer = 7,
};

#pragma once
// The kinds of points a hit can take; the projectile or trap that hits gives the kind.
#include <cstdint>

enum class hpType : int32_t { hull = 0, sail = 1, crew = 2, bow = 3, expl = 4, doubleHull = 5 };

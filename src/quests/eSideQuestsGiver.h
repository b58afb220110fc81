#pragma once
// The side-quest givers; stored as integers in the side-quest record and on locations.
#include <cstdint>

enum class eSideQuestsGiver : int32_t { none = 0, Ghost = 1, Merchant = 2, num = 3 };

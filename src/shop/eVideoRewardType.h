#pragma once
// The kind of a rewarded video; each kind has its own delay. `normal` pays gold,
// `doubleReward` serves the free repair, free upgrade and emergency-ammunition offers.
#include <cstdint>

enum class eVideoRewardType : int32_t { normal = 0, doubleReward = 1 };

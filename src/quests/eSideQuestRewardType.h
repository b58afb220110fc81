#pragma once
// The kinds of side-quest rewards; stored as integers in the side-quest record.
#include <cstdint>

enum class eSideQuestRewardType : int32_t { none = 0, gold = 1, num = 2 };

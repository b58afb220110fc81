#pragma once
// One ship-name pattern: the numbers of the word lists to draw a word from, in order.
// Owned by NameGenerator.
#include <cstdint>
#include <vector>

struct NameStructure {
    std::vector<int32_t> index;
};

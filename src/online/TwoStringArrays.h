#pragma once
// Two parallel text arrays, keys in `array1` and values in `array2`, as the configuration's
// prefix query hands them to the games promotion. A plain record owned by whoever holds it.
#include <string>
#include <utility>
#include <vector>

struct TwoStringArrays {
    TwoStringArrays() = default;
    TwoStringArrays(std::vector<std::string> a1, std::vector<std::string> a2)
        : array1(std::move(a1)), array2(std::move(a2)) {}

    std::vector<std::string> array1;
    std::vector<std::string> array2;
};

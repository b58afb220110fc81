#pragma once
// The generated names of the world map's mission places: a first and a second word
// picked by the area number, so a place keeps its name on every visit. Statics only.
#include <array>
#include <string>

class LocationNameGenerator {
public:
    // n1[area mod 34] + " " + n2[area mod 25]; a negative area counts from the end of the
    // lists, as a remainder with its sign would not index them.
    static std::string Get(int area);

    static const std::array<const char*, 34> n1;
    static const std::array<const char*, 25> n2;
};

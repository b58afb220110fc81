#pragma once
// Random ship names from the word lists and patterns of the text resource
// "Localization/ShipNames", parsed once per process. A class of statics; game thread only.
#include <string>
#include <string_view>
#include <vector>

#include "frame/NameStructure.h"
#include "frame/NamesList.h"

class NameGenerator {
public:
    // A new random name: a pattern drawn first, then one word per list of the pattern, in
    // order, joined by single spaces. Initialises on first use. Empty (logged) when there
    // is no pattern.
    static std::string Get();
    // Loads and parses the resource once per process.
    static void Init();
    // Parses a text of the resource's layout, replacing the lists and patterns. Patterns
    // that are not lists of numbers, or that name a missing or empty list, are dropped
    // with a warning, so every kept pattern can be drawn.
    static void SetNamesFromText(std::string_view text);

    static void ResetForTests();

    static constexpr int maxPatterns = 512;

    static inline std::vector<NamesList> names;
    static inline std::vector<NameStructure> data;
    static inline bool initialized = false;
};

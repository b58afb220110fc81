#pragma once
// One entry of the configuration's translation list ("loc" lines): where a language's
// text comes from, its version, its button name and the question that offers it. A plain
// record made by GameConfig::GetLocalizationsInfo and owned by the caller.
#include <string>

struct LocalizationInfo {
    std::string fileName;                // "loc" + two-letter code + ".txt", 9 characters
    std::string languageCode;            // the two letters after "loc"
    std::string version;                 // compared with GameConfig::GetVersionNumber
    std::string name;                    // the list's "_" turned into blanks
    std::string changeLanguageQuestion;  // words joined by single blanks
};

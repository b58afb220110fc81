#pragma once
// The game's sound effects and spoken lines. So far only the choice of the voice-over
// language is here: kept in the preferences store, following the translation language
// until the player picks one. Static operations; game thread only.
#include <string>

class SoundManager {
public:
    // The stored voice-over language; without one "RU" or "UA" when that is the
    // translation language, else "EN".
    static std::string GetVoiceoversLanguage();
    // Stores the code and writes the preferences store.
    static void SetVoiceoversLanguage(const std::string& code);

    // The preference key (spelled so in stored preferences).
    static inline const std::string prefKey = "VoiceoversLanague";
};

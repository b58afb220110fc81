#pragma once
// The game's sound effects and spoken lines, and the choice of the voice-over language:
// kept in the preferences store, following the translation language until the player
// picks one. Static operations; game thread only.
#include <string>

#include "frame/eSoundFX.h"

class AudioSource;
class GameObject;

class SoundManager {
public:
    // Plays a kind once with its group's rules; the voice that plays it, or none.
    static AudioSource* Play(eSoundFX type);
    // With useGroup false the group's minimum delay and no-overlap rule are not checked.
    static AudioSource* Play(eSoundFX type, bool useGroup);
    // As Play(type), with the voice moved to the object's position.
    static AudioSource* Play(eSoundFX type, GameObject* object);
    // As above, looping, from a random point in the first second of the clip.
    static AudioSource* PlayLooped(eSoundFX type, GameObject* object);

    // The stored voice-over language; without one "RU" or "UA" when that is the
    // translation language, else "EN".
    static std::string GetVoiceoversLanguage();
    // Stores the code and writes the preferences store.
    static void SetVoiceoversLanguage(const std::string& code);

    // The preference key (spelled so in stored preferences).
    static inline const std::string prefKey = "VoiceoversLanague";
};

#include "frame/SoundManager.h"

#include "frame/Trl.h"
#include "platform/io/Prefs.h"

std::string SoundManager::GetVoiceoversLanguage() {
    if (Prefs::HasKey(prefKey)) return Prefs::GetString(prefKey);
    const std::string language = Trl::GetLanguage();
    if (language == "RU" || language == "UA") return language;
    return "EN";
}

void SoundManager::SetVoiceoversLanguage(const std::string& code) {
    Prefs::SetString(prefKey, code);
    Prefs::Save();
}

// Until the sound resource and its voices are built, nothing is played.
AudioSource* SoundManager::Play(eSoundFX type) { return Play(type, true); }
AudioSource* SoundManager::Play(eSoundFX, bool) { return nullptr; }
AudioSource* SoundManager::Play(eSoundFX type, GameObject*) { return Play(type, true); }
AudioSource* SoundManager::PlayLooped(eSoundFX type, GameObject*) { return Play(type, true); }

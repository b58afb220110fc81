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

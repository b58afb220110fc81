/*
 * Force writes only the preferences, saving at once so the choice outlasts the process; the
 * running translation table is not told.
 */
#include "frame/ForceLanguage.h"

#include "frame/GameConfig.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Prefs.h"

void ForceLanguage::Force() {
    Prefs::SetString(GameConfig::languagePlayerProfileKey, language);
    Prefs::Save();
}

void ForceLanguage::Describe(TypeBuilder<ForceLanguage>& type) {
    type.Field("language", &ForceLanguage::language);
}

REGISTER_COMPONENT(ForceLanguage, Component)

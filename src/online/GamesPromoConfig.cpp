#include "online/GamesPromoConfig.h"
#include "platform/core/TestResets.h"

#include <utility>

void GamesPromoConfig::Init(LanguageCode languageCode, NewsletterSetting newsletter, ConfigValue configValue,
                            ConfigKeysAndValues keysAndValues) {
    getCurrentLanguageCode = std::move(languageCode);
    setNewsletterSetting = std::move(newsletter);
    getConfigValue = std::move(configValue);
    getConfigKeysAndValuesStartingWith = std::move(keysAndValues);
}

REGISTER_TEST_RESET(GamesPromoConfig)

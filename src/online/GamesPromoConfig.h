#pragma once
// The list of other games to try: so far only the hooks it asks the game for (the
// current language, the newsletter setting, configuration values and prefixed keys),
// handed over once by the main menu. Static; lives for the process.
#include <functional>
#include <string>
#include <string_view>

#include "online/TwoStringArrays.h"

class GamesPromoConfig {
public:
    using LanguageCode = std::function<std::string()>;
    using NewsletterSetting = std::function<void(bool)>;
    using ConfigValue = std::function<std::string(std::string_view)>;
    using ConfigKeysAndValues = std::function<TwoStringArrays(std::string_view)>;

    // Stores the four hooks; no other effect.
    static void Init(LanguageCode getCurrentLanguageCode, NewsletterSetting setNewsletterSetting,
                     ConfigValue getConfigValue, ConfigKeysAndValues getConfigKeysAndValuesStartingWith);

    static inline LanguageCode getCurrentLanguageCode;
    static inline NewsletterSetting setNewsletterSetting;
    static inline ConfigValue getConfigValue;
    static inline ConfigKeysAndValues getConfigKeysAndValuesStartingWith;

    static void ResetForTests() { Init({}, {}, {}, {}); }
};

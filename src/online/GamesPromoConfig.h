#pragma once
// The list of other games to try: read from the promotion file, a key = value text whose
// address and version come from the configuration; downloaded once per version and kept
// in the preferences. The component is made on first use by GetGames on an object of
// its own (not kept across scene loads); the state is static and lives for the process.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/TwoStringArrays.h"
#include "platform/core/Component.h"

class WWWwrapper;
template <class T> class TypeBuilder;

class GamesPromoConfig : public Component {
public:
    using LanguageCode = std::function<std::string()>;
    using NewsletterSetting = std::function<void(bool)>;
    using ConfigValue = std::function<std::string(std::string_view)>;
    using ConfigKeysAndValues = std::function<TwoStringArrays(std::string_view)>;

    struct GameInfo {
        bool isNew = false;
        std::string ID, title, info, descr, newLabel, iconFile;
        std::vector<std::string> screensFiles;
        std::string boundleID, installLink, openLink;
    };

    static constexpr const char* prefsKeyPrefix = "GamesPromoConfig_";
    // The largest promotion file taken, as the configuration is bounded: a few dozen games
    // of some lines each, in a dozen languages. A larger download fails while it arrives
    // (logged) and nothing is kept; a kept copy larger than this, from before the bound,
    // is dropped and the file downloaded again.
    static constexpr std::size_t maxFileBytes = std::size_t{256} << 10;

    // Stores the four hooks; no other effect.
    static void Init(LanguageCode getCurrentLanguageCode, NewsletterSetting setNewsletterSetting,
                     ConfigValue getConfigValue, ConfigKeysAndValues getConfigKeysAndValuesStartingWith);
    // The games to present: none until the file was read (the first call makes the
    // object that loads it).
    static const std::optional<std::vector<GameInfo>>& GetGames();
    static const std::string& GetNewGameID() { return newGameID; }
    // Reads a promotion file's text (with the configuration's "GamesPromo_" lines ahead).
    static void ReadConfig(std::string_view data);
    static void LogError(std::string_view text);

    static inline LanguageCode getCurrentLanguageCode;
    static inline NewsletterSetting setNewsletterSetting;
    static inline ConfigValue getConfigValue;
    static inline ConfigKeysAndValues getConfigKeysAndValuesStartingWith;

    static void ResetForTests();
    static void Describe(TypeBuilder<GamesPromoConfig>& type);

    void Awake() override;
    void Update() override;

private:
    static std::string Config(std::string_view key);
    static bool LanguageMatches(std::string_view code, std::string_view current);

    static inline GamesPromoConfig* instance = nullptr;
    static inline std::string configPath, configVer, newGameID;
    static inline bool initialized = false;
    static inline std::shared_ptr<WWWwrapper> configRequest;
    static inline std::optional<std::vector<GameInfo>> games;

    void OnDestroy() override;
};

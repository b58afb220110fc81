#pragma once
// The game's configuration: key = value tunables from the built-in text "Localization/
// GameConfig" or a newer downloaded copy kept in the preferences, with the developer-mode
// lines in front; the translation list and translation downloads; the per-frame tick of
// the networking settings. Its state is static and lives for the process; the one
// component, placed in the first scene, survives scene loads and runs the downloads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/LocalizationInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Routine;
struct TwoStringArrays;
template <class T> class TypeBuilder;

class GameConfig : public Component {
public:
    // An ordered list of (key, value) pairs; keys may repeat. Lookups compare keys
    // ordinally ignoring case and take the first match.
    using ConfigList = std::vector<std::pair<std::string, std::string>>;
    using Callback = std::function<void()>;

    // --- Reading the configuration in force (each runs Initialize first) ---
    static bool HaveConfigValue(std::string_view key);
    // The value of the key in the developer-mode file alone (the last line wins), or empty
    // text: for switches that the downloaded configuration must not be able to turn on.
    static std::string DevModeValue(std::string_view key);
    // The first value of the key, or empty text.
    static std::string GetConfigValue(std::string_view key);
    // The same on a given list: empty text when the key is absent, none when the list is.
    static std::optional<std::string> GetConfigValue(const ConfigList* list, std::string_view key);
    // Empty value: 0. A value that is not an integer logs an error and reads as 0.
    static int32_t GetConfigValueAsInt(std::string_view key);
    // GetConfigValueAsInt(key) != 0.
    static bool GetConfigValueAsBool(std::string_view key);
    // The full invariant number syntax ("1,5" reads as 15); a bad value logs and reads 0.
    static float GetConfigValueAsFloat(std::string_view key);
    // Every value of the key, in list order.
    static std::vector<std::string> GetConfigValues(std::string_view key);
    static std::vector<std::string> GetConfigValues(const ConfigList* list, std::string_view key);
    // The keys and values whose key begins with prefix (ordinal, ignoring case).
    static TwoStringArrays GetConfigKeysAndValuesStartingWith(std::string_view prefix);
    static TwoStringArrays GetConfigKeysAndValuesStartingWith(const ConfigList* list,
                                                              std::string_view prefix);

    // --- Versions ---
    // Up to four '.'-separated whole numbers as a*1000000 + b*10000 + c*100 + d.
    static int32_t GetVersionNumber(std::string_view version);
    // The same with 1000, 100, 10, 1; at most 32767 (the match protocol's version).
    static int16_t GetVersionNumberShort(std::string_view version);
    // "ApplicationVersion" of the built-in text; a download never changes it.
    static std::string GetApplicationVersion();
    static bool IsMultiplayerEnabled();
    static bool IsConfigDownloadAttemptFinished();
    static bool IsCurrentConfigDownloadConnectionSucceeded();

    // --- Newer configuration downloaded ---
    // Callbacks run, in registration order, after a newer configuration was downloaded
    // and put in force. A callback is identified by its owner (usually the registering
    // object): the same owner may register more than once, and unregistering removes
    // every registration of that owner.
    static void RegisterConfigValuesDownloadedCallback(const void* owner, Callback callback);
    static void UnregisterConfigValuesDownloadedCallback(const void* owner);

    // Parses a configuration text; the developer-mode lines go in front (the later of
    // them first), so they override the text.
    static ConfigList ReadConfigValues(std::string_view text);
    // Once per process: chooses the list in force (built-in, or a newer stored copy of
    // this game) and drops stale downloads.
    static void Initialize();

    // --- Translation list ---
    static std::vector<LocalizationInfo> GetLocalizationsInfo();
    static std::vector<LocalizationInfo> GetLocalizationsInfo(const ConfigList* list);
    // Index of the first entry whose code equals code ignoring case, or -1.
    static int FindLanguageInConfig(const std::vector<LocalizationInfo>& list, std::string_view code);
    // The version that list gives the code, or "0".
    static std::string GetLanguageVersionFromConfig(const ConfigList* list, std::string_view code);
    // The version of the text that code would load: the stored download's, else the
    // built-in configuration's; "0" when there is none.
    static std::string GetLanguageDataVersion(std::string_view code);
    // A language code is spliced into resource paths ("Localization/loc" + code) and into
    // the download address, and it may come from stored or downloaded text: it must be a
    // plain name part, with no "..", no path separator and no control character.
    static bool IsSafeLanguageCode(std::string_view code);
    static bool HaveLanguageData(std::string_view code);
    // The whole translation text of code (a stored download, else the built-in text),
    // followed by its built-in second and third parts; empty when there is none.
    static std::string GetLanguageData(std::string_view code);
    // "locEN.txt" gives "locEN"; another length logs an error and gives "EN".
    static std::string StripExtFromLanguageFileName(std::string_view fileName);
    // A system language is waiting to be offered.
    static bool HaveNewLanguageInfo();
    // The waiting question, taken (and marked as asked) once.
    static std::string GetNewLanguageInfoMessage();

    // --- The component ---
    GameConfig();
    // The base address of this build's channel.
    std::string GetServerUrl() const;
    // The player accepted the offered language.
    void OnApplyNewLanguageChange();
    // The player chose code: downloads a newer text of it and switches to it.
    void CheckUpdateChangedLanguage(const std::string& code);
    // Downloads code's text when the list in force names a higher version than the one
    // code would load now.
    void CheckDownloadNewerLanguage(const std::string& code, bool setLanguageAfterDownload,
                                    bool setLanguageInPrefs);
    Routine DownloadLanguageFromServer(std::string code, std::string version,
                                       bool setLanguageAfterDownload, bool setLanguageInPrefs);
    Routine DownloadConfigFromServer();

    void Awake() override;
    void Update() override;

    // Puts every static back to its state at process start; for tests.
    static void ResetForTests();
    static void Describe(TypeBuilder<GameConfig>& type);

    // --- Static state (lives for the process) ---
    static inline const std::string languageLocalizationDir = "Localization";
    static inline const std::string languageFilePrefix = "loc";
    static inline const std::string languagePlayerProfileKey = "Language";
    static inline const std::string configFile = "GameConfig";
    static inline const std::string keyGameID = "GameID";
    static inline const std::string keyConfigVersion = "ConfigVersion";
    static inline const std::string keyApplicationVersion = "ApplicationVersion";
    // The game server's host, a setting: the environment variable GALEBORN_SERVER_HOST,
    // else the built-in default. The six channel addresses below default to "http://" +
    // host + "/Saltmere2/" + channel and are forced to https when used; a scene may give
    // the component other addresses. The ".invalid" default cannot resolve: it stands
    // until the service's real host is known.
    static constexpr std::string_view defaultGameServerHost = "galeborn-server.invalid";
    static std::string GameServerHost();
    // The largest downloads taken: a configuration is some KB of "key = value" lines, a
    // translation table some hundred KB even in a language of wide characters. A larger
    // reply fails while it arrives (logged), and the stored copy stays in force.
    static constexpr std::size_t maxConfigDownloadBytes = std::size_t{256} << 10;
    static constexpr std::size_t maxLanguageDownloadBytes = std::size_t{1} << 20;

    static inline std::string applicationVersion;
    static inline bool isMultiplayerEnabled = false;
    struct RegisteredCallback {
        const void* owner = nullptr;
        Callback callback;
    };
    static inline std::vector<RegisteredCallback> configUpdatedEvents;
    static inline bool newConfigValuesDownloaded = false;
    static inline Ref<GameConfig> instance;
    static inline bool isInitialized = false;
    static inline bool isDownloadAttemptFinished = false;
    static inline bool isDownloadConnectionSucceeded = false;
    static inline std::shared_ptr<ConfigList> resourcesConfigValues;
    static inline std::shared_ptr<ConfigList> configValues;
    static inline bool startedNetUPnP = false;

    static inline std::string newLanguageInfoCode;
    static inline std::string newLanguageInfoVersion;
    static inline std::string newLanguageInfoMessage;
    static inline std::string applyNewLanguageInfoCode;

    // --- Component fields: base addresses per distribution channel (forced to https) ---
    std::string serverUrl;  // Android, also the default
    std::string serverUrl_iOS;
    std::string serverUrl_OSX;
    std::string serverUrl_Vexmart;
    std::string serverUrl_WindowsStore;
    std::string serverUrl_Steam;

private:
    // The translation checks that follow the start-up download.
    void CheckLanguagesAfterConfigDownload();

    // The start-up download is attempted once per process, whatever happens to the
    // component.
    static inline bool downloadStarted = false;
};

/*
 * Holds two parsed lists, the built-in one and the one in force, and answers lookups by scanning a
 * list from the front. Initialize picks the list in force from what is on disk; Awake then starts
 * one download, which may replace that list, run the registered callbacks and lead on to the
 * language checks. Those compare the version of a language's present text with the listed one and
 * fetch the text when the listed one is higher. Downloads go to the preferences as raw text, where
 * the next Initialize and GetLanguageData find them. Lookups by key on the list in force run
 * Initialize themselves, so they need no earlier call.
 */
#include "frame/GameConfig.h"

#include <cstdlib>

#include <algorithm>
#include <exception>
#include <limits>

#include "frame/DevConsole.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "net/NetConfig.h"
#include "net/NetUPnP.h"
#include "online/CloudSave_Game.h"
#include "online/CloudSave_UserSession.h"
#include "online/CloudSave_Utils.h"
#include "online/TwoStringArrays.h"
#include "platform/core/GameObject.h"
#include "platform/core/HttpAwait.h"
#include "platform/core/Routine.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/http/Http.h"
#include "platform/http/HttpRequest.h"
#include "platform/io/Prefs.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"

namespace {

constexpr std::string_view bom = "\xEF\xBB\xBF";

// Informational lines go to the developer console, which also writes the engine log.
void Say(const std::string& line) {
    DevConsole::Log(line);
}

// The gate for the methods that build a preference key, resource path or address from a code and
// then load by it. The code is escaped for the log because a refused one may hold control
// characters.
bool CheckLanguageCode(std::string_view code) {
    if (GameConfig::IsSafeLanguageCode(code)) return true;
    Log::Error("GameConfig - refused language code \"" + StringUtil::Escaped(code) + "\": not a plain name");
    return false;
}

// One pass of the configuration reader over a text; each pair goes to `add`.
template <class Add>
void ParseLines(std::string_view text, Add add) {
    const std::string unified = StringUtil::Replace(text, "\r\n", "\n");
    for (const std::string& raw : StringUtil::Split(unified, '\n')) {
        std::string line = StringUtil::Trim(raw);
        if (line.empty() || line.starts_with("//")) continue;
        // Only the first "//" is tested: after a scheme ("http://") it is part of an
        // address and the line stays whole.
        const std::size_t comment = line.find("//");
        // "speed = 5 // fast" becomes "speed = 5". A line whose first "//" follows a scheme keeps
        // everything after it, a trailing note included.
        if (comment != std::string::npos) {
            const std::string_view before = std::string_view(line).substr(0, comment);
            if (!StringUtil::EndsWithIgnoreCase(before, "http:") && !StringUtil::EndsWithIgnoreCase(before, "https:") &&
                !StringUtil::EndsWithIgnoreCase(before, "ftp:"))
                line = StringUtil::Trim(before);
        }
        // Only the first '=' separates, so a value may contain more of them: "a = b=c" gives key
        // "a" and value "b=c".
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            Log::Error("GameConfig - incorrect line without = : " + line);
            continue;
        }
        add(StringUtil::Trim(std::string_view(line).substr(0, eq)),
            StringUtil::Trim(std::string_view(line).substr(eq + 1)));
    }
}

// The weighted sum of a version's parts; none (logged) when it has more than four parts or
// a part that is not a whole number.
std::optional<int64_t> VersionSum(std::string_view version, const int64_t (&weights)[4],
                                  std::string_view caller) {
    const std::vector<std::string> parts = StringUtil::Split(StringUtil::Trim(version), '.');
    if (parts.size() > 4) {
        Log::Error(std::string(caller) + " - too many parts in version (max 4): " + std::string(version));
        return std::nullopt;
    }
    int64_t sum = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        int32_t part = 0;
        // A part that is not a whole number makes the version unreadable; it then counts
        // as 0, which never replaces the configuration in force.
        if (!Invariant::TryParseInt(StringUtil::Trim(parts[i]), part)) {
            Log::Error(std::string(caller) + " - version part is not a whole number: " +
                       std::string(version));
            return std::nullopt;
        }
        // Summed in 64 bits: four 32-bit parts times weights of up to 1000000 cannot overflow
        // here, so the callers can test the range of the true sum afterwards.
        sum += static_cast<int64_t>(part) * weights[i];
    }
    return sum;
}

// A null list and an absent key both give empty text, which GetVersionNumber reads as 0, so a list
// without a version never counts as newer than one with a positive version.
std::string ConfigVersionOf(const GameConfig::ConfigList* list) {
    return GameConfig::GetConfigValue(list, GameConfig::keyConfigVersion).value_or("");
}

std::string GameIdOf(const GameConfig::ConfigList* list) {
    return GameConfig::GetConfigValue(list, GameConfig::keyGameID).value_or("");
}

// Runs of blanks count as one separator, since the empty pieces between them are dropped. Only the
// space character separates.
std::vector<std::string> SplitAtBlanks(std::string_view text) {
    std::vector<std::string> pieces;
    for (std::string& piece : StringUtil::Split(text, ' '))
        if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

}  // namespace

// --- Reading -----------------------------------------------------------------------------

bool GameConfig::HaveConfigValue(std::string_view key) {
    // A key with an empty value still counts as present, which GetConfigValue cannot tell from an
    // absent one.
    Initialize();
    if (!configValues) return false;
    return std::any_of(configValues->begin(), configValues->end(), [&](const auto& pair) {
        return StringUtil::EqualsIgnoreCase(pair.first, key);
    });
}

std::string GameConfig::GetConfigValue(std::string_view key) {
    Initialize();
    return GetConfigValue(configValues.get(), key).value_or("");
}

// The two kinds of nothing stay apart: no value for a null list, empty text for a list that lacks
// the key. The first match wins, which is what lets lines put in front override later ones.
std::optional<std::string> GameConfig::GetConfigValue(const ConfigList* list, std::string_view key) {
    if (!list) return std::nullopt;
    for (const auto& [k, v] : *list)
        if (StringUtil::EqualsIgnoreCase(k, key)) return v;
    return std::string();
}

int32_t GameConfig::GetConfigValueAsInt(std::string_view key) {
    const std::string value = GetConfigValue(key);
    if (value.empty()) return 0;
    int32_t result = 0;
    if (!Invariant::TryParseInt(value, result)) {
        Log::Error("GetConfigValueAsInt(" + std::string(key) + ") - value is not int: " + value);
        return 0;
    }
    return result;
}

// Only numbers count: "1" and "-1" are true, "0" and empty text are false, and a word such as
// "true" is logged as not an integer and reads as false.
bool GameConfig::GetConfigValueAsBool(std::string_view key) {
    return GetConfigValueAsInt(key) != 0;
}

float GameConfig::GetConfigValueAsFloat(std::string_view key) {
    const std::string value = GetConfigValue(key);
    if (value.empty()) return 0;
    float result = 0;
    if (!Invariant::TryParseFloatAny(value, result)) {
        Log::Error("GetConfigValueAsFloat(" + std::string(key) + ") - value is not float: " + value);
        return 0;
    }
    return result;
}

std::vector<std::string> GameConfig::GetConfigValues(std::string_view key) {
    Initialize();
    return GetConfigValues(configValues.get(), key);
}

std::vector<std::string> GameConfig::GetConfigValues(const ConfigList* list, std::string_view key) {
    std::vector<std::string> values;
    if (!list) return values;
    for (const auto& [k, v] : *list)
        if (StringUtil::EqualsIgnoreCase(k, key)) values.push_back(v);
    return values;
}

TwoStringArrays GameConfig::GetConfigKeysAndValuesStartingWith(std::string_view prefix) {
    Initialize();
    return GetConfigKeysAndValuesStartingWith(configValues.get(), prefix);
}

// The two arrays run in parallel: the value at an index belongs to the key at the same index,
// repeated keys included. A null list gives two empty arrays.
TwoStringArrays GameConfig::GetConfigKeysAndValuesStartingWith(const ConfigList* list,
                                                               std::string_view prefix) {
    std::vector<std::string> keys;
    std::vector<std::string> values;
    if (list) {
        for (const auto& [k, v] : *list) {
            if (!StringUtil::StartsWithIgnoreCase(k, prefix)) continue;
            keys.push_back(k);
            values.push_back(v);
        }
    }
    return TwoStringArrays(std::move(keys), std::move(values));
}

// --- Versions ----------------------------------------------------------------------------

int32_t GameConfig::GetVersionNumber(std::string_view version) {
    if (version.empty()) return 0;
    static constexpr int64_t weights[4] = {1000000, 10000, 100, 1};
    const std::optional<int64_t> sum = VersionSum(version, weights, "GetVersionNumber");
    if (!sum) return 0;
    // Parts so large that the sum leaves the 32-bit range cannot be compared; such a
    // version reads as 0, like an unreadable one.
    if (*sum > std::numeric_limits<int32_t>::max() || *sum < std::numeric_limits<int32_t>::min()) {
        Log::Error("GetVersionNumber - version number too big: " + std::string(version));
        return 0;
    }
    return static_cast<int32_t>(*sum);
}

int16_t GameConfig::GetVersionNumberShort(std::string_view version) {
    if (version.empty()) return 0;
    static constexpr int64_t weights[4] = {1000, 100, 10, 1};
    const std::optional<int64_t> sum = VersionSum(version, weights, "GetVersionNumberShort");
    if (!sum) return 0;
    if (*sum >= 32768) {
        Log::Error("GetVersionNumberShort - version number too big");
        return 32767;
    }
    if (*sum < -32768) {
        Log::Error("GetVersionNumberShort - version number too big");
        return -32768;
    }
    return static_cast<int16_t>(*sum);
}

std::string GameConfig::GetApplicationVersion() {
    Initialize();
    return applicationVersion;
}

bool GameConfig::IsMultiplayerEnabled() {
    Initialize();
    return isMultiplayerEnabled;
}

// A bare flag that does not run Initialize. It turns true after failure as well as success, and
// before the callbacks run, so a callback already sees the attempt as finished.
bool GameConfig::IsConfigDownloadAttemptFinished() {
    return isDownloadAttemptFinished;
}

// Tells whether the server answered, not whether a newer configuration came: a missing file or an
// older version also counts. Until the attempt is finished, false only means not yet known.
bool GameConfig::IsCurrentConfigDownloadConnectionSucceeded() {
    return isDownloadConnectionSucceeded;
}

// The owner pointer is only compared, never followed. A callback registered after the download has
// finished is not run for that download.
void GameConfig::RegisterConfigValuesDownloadedCallback(const void* owner, Callback callback) {
    configUpdatedEvents.push_back(RegisteredCallback{owner, std::move(callback)});
}

void GameConfig::UnregisterConfigValuesDownloadedCallback(const void* owner) {
    std::erase_if(configUpdatedEvents, [owner](const RegisteredCallback& r) { return r.owner == owner; });
}

// --- Parsing and initialisation ----------------------------------------------------------

GameConfig::ConfigList GameConfig::ReadConfigValues(std::string_view text) {
    // Taken off first, so that the mark does not become part of the first line's key or hide a
    // comment at the start of the text.
    if (text.starts_with(bom)) text.remove_prefix(bom.size());
    ConfigList list;
    ParseLines(text, [&](std::string key, std::string value) {
        list.emplace_back(std::move(key), std::move(value));
    });
    if (!Platform::dev_mode_contents.empty()) {
        // Each developer-mode pair goes to the front, so the last line of the file comes
        // first and wins the first-match lookups.
        ConfigList dev;
        ParseLines(Platform::dev_mode_contents, [&](std::string key, std::string value) {
            dev.emplace_back(std::move(key), std::move(value));
        });
        // Reversed while inserting: developer lines "speed = 1" and then "speed = 2" put 2 before
        // 1, and both before the text's own "speed", so lookups give 2.
        list.insert(list.begin(), dev.rbegin(), dev.rend());
    }
    return list;
}

// Looks at the developer text alone and does not run Initialize. Each match overwrites the one
// before, so the last stays. Unlike the list lookups, the key must match in case too.
std::string GameConfig::DevModeValue(std::string_view key) {
    std::string found;
    ParseLines(Platform::dev_mode_contents, [&](std::string k, std::string value) {
        if (k == key) found = std::move(value);
    });
    return found;
}

// Settles which list is in force before any value is handed out. The developer-mode check comes
// before the parsing because ReadConfigValues merges the developer lines into each list it builds.
void GameConfig::Initialize() {
    if (isInitialized) return;
    // Set before the work is done because the read of "MultiplayerEnabled" at the end calls
    // Initialize again; without the flag that would recurse.
    isInitialized = true;
    Platform::CheckDevMode();
    Trl::UpdateChangedSystemLanguageID();

    const std::string resource = languageLocalizationDir + "/" + configFile;
    // A missing resource leaves this list empty, not null, so later lookups on it give empty text
    // instead of failing.
    auto builtIn = std::make_shared<ConfigList>();
    if (const std::optional<std::string> text = Resources::LoadText(resource))
        *builtIn = ReadConfigValues(*text);
    else
        Log::Error("GameConfig - missing built-in configuration " + resource);
    applicationVersion = GetConfigValue(builtIn.get(), keyApplicationVersion).value_or("");
    // Kept apart from the list in force because the built-in translation texts have the versions
    // this list gives, even while a downloaded configuration lists higher ones.
    resourcesConfigValues = builtIn;

    auto stored = std::make_shared<ConfigList>();
    if (Prefs::HasKey(configFile)) *stored = ReadConfigValues(Prefs::GetString(configFile));

    // The stored copy must be strictly newer and carry this game's ID: 1.0.2 (1000200) beats a
    // built-in 1.0.1 (1000100), but an equal version loses and is deleted. Developer lines stand
    // in front of both lists, so a ConfigVersion there makes the two equal and the built-in list
    // wins.
    if (GetVersionNumber(ConfigVersionOf(stored.get())) > GetVersionNumber(ConfigVersionOf(builtIn.get())) &&
        GameIdOf(stored.get()) == CloudSave_Game::gameID) {
        configValues = stored;
    } else {
        configValues = builtIn;
        if (Prefs::HasKey(configFile)) {
            Prefs::DeleteKey(configFile);
            Say("GameConfig: GameConfig: Deleted old downloaded GameConfig");
        }
        // Downloaded translations live only as long as a newer downloaded configuration.
        for (const LocalizationInfo& info : GetLocalizationsInfo(builtIn.get())) {
            const std::string key = languageFilePrefix + info.languageCode;
            // Text and version are dropped together, even if only one is there, so that neither is
            // left to describe a text that is gone. The "_available" and "_syschecked" marks stay.
            if (Prefs::HasKey(key) || Prefs::HasKey(key + "_ver")) {
                Prefs::DeleteKey(key);
                Prefs::DeleteKey(key + "_ver");
                Say("GameConfig: Deleted old downloaded localization " + key);
            }
        }
    }
    // Read once, after the list in force is chosen. A configuration downloaded later in this run
    // does not change it.
    isMultiplayerEnabled = GetConfigValueAsBool("MultiplayerEnabled");
}

// --- Translation list --------------------------------------------------------------------

std::vector<LocalizationInfo> GameConfig::GetLocalizationsInfo() {
    Initialize();
    return GetLocalizationsInfo(configValues.get());
}

std::vector<LocalizationInfo> GameConfig::GetLocalizationsInfo(const ConfigList* list) {
    std::vector<LocalizationInfo> result;
    if (!list) return result;
    // An empty filter lets every language through, so a channel whose filter key is absent or
    // blank shows the full list.
    std::vector<std::string> filter;
    if (Platform::androidVexmart)
        filter = SplitAtBlanks(GetConfigValue(list, "locVexmart").value_or(""));
    else if (Platform::androidOrvin)
        filter = SplitAtBlanks(GetConfigValue(list, "locOrvin").value_or(""));

    for (const std::string& value : GetConfigValues(list, languageFilePrefix)) {
        const std::vector<std::string> pieces = SplitAtBlanks(value);
        if (pieces.size() < 4) {
            Log::Error("GetLocalizationsInfo - not enough params in GameConfig loc=" + value);
            continue;
        }
        // The fixed length is what makes the code's position certain: "loc", two characters of
        // code, then a four-character extension, as in "locEN.txt".
        if (Utf16::Length(pieces[0]) != 9) {
            Log::Error("GetLocalizationsInfo - invalid file name length in GameConfig loc=" + value);
            continue;
        }
        LocalizationInfo info;
        info.fileName = pieces[0];
        info.languageCode = Utf16::Substring(pieces[0], 3, 2);
        if (!filter.empty() && std::find(filter.begin(), filter.end(), info.languageCode) == filter.end())
            continue;
        info.version = pieces[1];
        // The name is a single blank-separated piece, so an underscore stands for a blank inside
        // it. The question comes last and may have several words, which are joined again with
        // single blanks.
        info.name = StringUtil::Replace(pieces[2], "_", " ");
        info.changeLanguageQuestion =
            StringUtil::Join(std::span<const std::string>(pieces).subspan(3), " ");
        if (Platform::androidOrvin && info.languageCode == "CH")
            result.insert(result.begin(), std::move(info));
        else
            result.push_back(std::move(info));
    }
    return result;
}

int GameConfig::FindLanguageInConfig(const std::vector<LocalizationInfo>& list, std::string_view code) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (StringUtil::EqualsIgnoreCase(list[i].languageCode, code)) return static_cast<int>(i);
    return -1;
}

// "0" means no such language. It compares as version 0, so an unlisted language never starts a
// download over a text with version 0 or higher.
std::string GameConfig::GetLanguageVersionFromConfig(const ConfigList* list, std::string_view code) {
    const std::vector<LocalizationInfo> entries = GetLocalizationsInfo(list);
    const int i = FindLanguageInConfig(entries, code);
    return i >= 0 ? entries[static_cast<std::size_t>(i)].version : "0";
}

bool GameConfig::IsSafeLanguageCode(std::string_view code) {
    if (code.empty() || code.find("..") != std::string_view::npos) return false;
    // Read as unsigned: where char is signed, bytes from 0x80 up would be negative and fail the
    // test against 0x20. As it is, non-ASCII characters pass.
    for (unsigned char c : code)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    return true;
}

std::string GameConfig::GetLanguageDataVersion(std::string_view code) {
    Initialize();
    const std::string key = languageFilePrefix + std::string(code);
    // A stored text hides the built-in one even when its version is unknown. It then counts as
    // "0", so a positive listed version replaces it.
    if (Prefs::HasKey(key)) return Prefs::HasKey(key + "_ver") ? Prefs::GetString(key + "_ver") : "0";
    return GetLanguageVersionFromConfig(resourcesConfigValues.get(), code);
}

bool GameConfig::HaveLanguageData(std::string_view code) {
    if (!CheckLanguageCode(code)) return false;
    // Version "0" counts as no data, even if a text is there: it means the language is unlisted in
    // the built-in configuration, or its stored text has no version.
    if (GetLanguageDataVersion(code) == "0") return false;
    const std::string name = languageFilePrefix + std::string(code);
    return Prefs::HasKey(name) || Resources::Exists(languageLocalizationDir + "/" + name);
}

std::string GameConfig::GetLanguageData(std::string_view code) {
    if (!CheckLanguageCode(code)) return {};
    Initialize();
    const std::string name = languageFilePrefix + std::string(code);
    const std::string resource = languageLocalizationDir + "/" + name;
    std::string text = Prefs::HasKey(name) ? Prefs::GetString(name)
                                           : Resources::LoadText(resource).value_or("");
    // For "EN" these are "Localization/locEN2" and "Localization/locEN3". They come from the
    // resources even when the first part was downloaded, and either may be missing. The newline
    // keeps the last line of one part from running into the first of the next.
    for (const char* part : {"2", "3"})
        if (const std::optional<std::string> more = Resources::LoadText(resource + part))
            text += "\n" + *more;
    return text;
}

std::string GameConfig::StripExtFromLanguageFileName(std::string_view fileName) {
    if (Utf16::Length(fileName) != 9) {
        Log::Error("StripExtFromLanguageFileName - invalid file name length: " + std::string(fileName));
        return "EN";
    }
    return Utf16::Substring(fileName, 0, 5);
}

bool GameConfig::HaveNewLanguageInfo() {
    return !newLanguageInfoCode.empty();
}

// Taking the message moves the code from waiting to ready for acceptance, so HaveNewLanguageInfo
// turns false and OnApplyNewLanguageChange has something to act on. The "_available" mark keeps
// the language from being offered again by later checks. Another call returns the same text and
// changes nothing.
std::string GameConfig::GetNewLanguageInfoMessage() {
    if (!newLanguageInfoCode.empty()) {
        Prefs::SetInt(languageFilePrefix + newLanguageInfoCode + "_available", 1);
        applyNewLanguageInfoCode = newLanguageInfoCode;
        newLanguageInfoCode.clear();
    }
    return newLanguageInfoMessage;
}

// --- The component -----------------------------------------------------------------------

std::string GameConfig::GameServerHost() {
    const char* host = std::getenv("GALEBORN_SERVER_HOST");
    // A variable that is set but empty counts as unset, so the host is never an empty string from
    // the environment.
    return host && *host ? std::string(host) : std::string(defaultGameServerHost);
}

GameConfig::GameConfig() {
    const std::string base = "http://" + GameServerHost() + "/Saltmere2/";
    serverUrl = base + "Android";
    serverUrl_iOS = base + "iOS";
    serverUrl_OSX = base + "OSX";
    serverUrl_Vexmart = base + "Vexmart";
    serverUrl_WindowsStore = base + "WindowsStore";
    serverUrl_Steam = base + "Steam";
}

std::string GameConfig::GetServerUrl() const {
    // The order decides when more than one flag is set: a Steam build on a Mac takes the Steam
    // address because that test comes first.
    if (Platform::iOS) return serverUrl_iOS;
    if (Platform::steam) return serverUrl_Steam;
    if (Platform::macOsStandalone) return serverUrl_OSX;
    if (Platform::androidVexmart) return serverUrl_Vexmart;
    if (Platform::winStore) return serverUrl_WindowsStore;
    return serverUrl;
}

void GameConfig::Awake() {
    // A second component removes its own object and returns before it can replace the instance or
    // start a download.
    if (instance && instance.get() != this) {
        Log::Error("GameConfig - duplicated object");
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(gameObject());
    Initialize();
    // The flag is static, so a component that takes over later in the same process does not
    // download again.
    if (!downloadStarted) {
        downloadStarted = true;
        StartCoroutine(DownloadConfigFromServer());
    }
}

void GameConfig::Update() {
    // Ahead of the early return below, because the network settings need their step in each frame,
    // long after discovery has been dealt with.
    Velmora::NetConfig::Step();
    if (startedNetUPnP) return;
    // Discovery waits for proof of a connection, either an answer to the configuration download or
    // a login, and is tested again each frame until then.
    if ((isDownloadAttemptFinished && isDownloadConnectionSucceeded) || CloudSave_UserSession::IsLoggedIn()) {
        startedNetUPnP = true;
        // Discovery is on by default: only a present key that reads as 0 turns it off. An absent
        // key also reads as 0, so its presence has to be tested separately.
        const bool off = HaveConfigValue("MultiplayerDiscoverUPnPOnStart") &&
                         !GetConfigValueAsBool("MultiplayerDiscoverUPnPOnStart");
        if (!off) Velmora::NetUPnP::StartUPnPDiscoverInBackground();
    }
}

// Whatever the outcome, the routine runs to its end: it marks the attempt finished, tells the
// callbacks if a newer list came in, and then checks the languages against the list in force. A
// channel without a download takes the same path.
Routine GameConfig::DownloadConfigFromServer() {
    if (Platform::androidOrvin) {
        isDownloadConnectionSucceeded = false;
    } else {
        const std::string url =
            CloudSave_Utils::GetUrlWithSecureProtocol(GetServerUrl() + "/" + configFile + ".txt");
        Say("GameConfig: Downloading GameConfig from: " + url);
        const std::shared_ptr<HttpRequest> request = Http::Get(url, {}, maxConfigDownloadBytes);
        co_await request;
        const std::string& error = request->error();
        if (error.empty()) {
            Say("GameConfig: Download GameConfig succeeded.");
            auto downloaded = std::make_shared<ConfigList>(ReadConfigValues(request->text()));
            const std::string id = GameIdOf(downloaded.get());
            const std::string version = ConfigVersionOf(downloaded.get());
            // The ID test keeps another game's file out whatever its version, and the strict
            // comparison keeps an equal one from being stored and announced again.
            if (id == CloudSave_Game::gameID &&
                GetVersionNumber(version) > GetVersionNumber(ConfigVersionOf(configValues.get()))) {
                Say("GameConfig: Downloaded newer GameConfig with version=" + version);
                // Written to disk at once: the copy is meant for the next start, which a
                // crash before the next regular save would otherwise lose.
                Prefs::SetString(configFile, request->text());
                Prefs::Save();
                // Only the pointer changes; the built-in list stays in resourcesConfigValues. The
                // stored copy is the server's raw text, so the developer lines merged into this
                // list do not reach the disk.
                configValues = downloaded;
                newConfigValuesDownloaded = true;
            } else if (id != CloudSave_Game::gameID && !id.empty()) {
                Log::Error("GameConfig: !!! invalid gameID=" + id + " on server !!!!");
            }
            // Set even if the file was not taken, because the server did answer. The next branch
            // treats a missing file the same way.
            isDownloadConnectionSucceeded = true;
        } else if (error.find("404") != std::string::npos ||
                   error.find("java.io.FileNotFoundException") != std::string::npos) {
            Say("GameConfig: Download GameConfig connection succeeded but there is no file on server.");
            isDownloadConnectionSucceeded = true;
        } else {
            Log::Warning("GameConfig: Download GameConfig failed with error: " + error);
            isDownloadConnectionSucceeded = false;
        }
    }
    isDownloadAttemptFinished = true;
    if (newConfigValuesDownloaded) {
        // A copy: a callback may register or unregister while the list runs.
        const std::vector<RegisteredCallback> callbacks = configUpdatedEvents;
        for (const RegisteredCallback& r : callbacks) {
            if (!r.callback) continue;
            // Each callback is caught on its own, so one that throws stops neither the ones after
            // it nor the language checks below.
            try {
                r.callback();
            } catch (const std::exception& e) {
                Log::Error(std::string("GameConfig - configuration callback failed: ") + e.what());
            } catch (...) {
                Log::Error("GameConfig - configuration callback failed");
            }
        }
    }
    CheckLanguagesAfterConfigDownload();
}

// Decides what to do about the system language. First seen while listed: download and show it.
// Seen before but not yet marked available, for instance because it was added to the list after an
// earlier start: queue an offer. Already shown: just mark it. If no download of it was started,
// the current language is checked for a newer text.
void GameConfig::CheckLanguagesAfterConfigDownload() {
    const std::string sys = Trl::GetSystemLanguageID();
    const std::vector<LocalizationInfo> entries = GetLocalizationsInfo();
    const int i = FindLanguageInConfig(entries, sys);
    const std::string checkedKey = languageFilePrefix + sys + "_syschecked";
    const std::string availableKey = languageFilePrefix + sys + "_available";
    // Read before the next line writes the same key; the other way round, every start would look
    // like a repeat visit.
    const bool seenBefore = Prefs::HasKey(checkedKey);
    Prefs::SetInt(checkedKey, 1);
    if (i >= 0 && !Prefs::HasKey(availableKey)) {
        const LocalizationInfo& entry = entries[static_cast<std::size_t>(i)];
        if (Trl::GetCurrentLanguageCode() != sys) {
            if (!seenBefore) {
                // First sight of a listed system language: fetch it and show it at once,
                // without making it the stored choice.
                Prefs::SetInt(availableKey, 1);
                StartCoroutine(DownloadLanguageFromServer(sys, entry.version, true, false));
                // Skips the update check of the current language, which this download is about to
                // replace on screen.
                return;
            }
            newLanguageInfoCode = sys;
            newLanguageInfoVersion = entry.version;
            newLanguageInfoMessage = entry.changeLanguageQuestion;
        } else {
            Prefs::SetInt(availableKey, 1);
        }
    }
    CheckDownloadNewerLanguage(Trl::GetCurrentLanguageCode(), true, false);
}

// A language with no text has version 0, so a positive listed version fetches it. With 1.0.2 on
// hand and 1.0.3 listed, 1000200 < 1000300 starts the download; with equal numbers nothing
// happens, and the language is not switched here either.
void GameConfig::CheckDownloadNewerLanguage(const std::string& code, bool setLanguageAfterDownload,
                                            bool setLanguageInPrefs) {
    Initialize();
    const std::string current = GetLanguageDataVersion(code);
    const std::string listed = GetLanguageVersionFromConfig(configValues.get(), code);
    const int32_t currentNumber = GetVersionNumber(current);
    const int32_t listedNumber = GetVersionNumber(listed);
    Say("GameConfig: CheckDownloadNewerLanguage curr=" + code + " verCurr=" + current +
        " verCurrNum=" + Invariant::ToString(currentNumber) + " verNew=" + listed +
        " verNewNum=" + Invariant::ToString(listedNumber));
    if (currentNumber < listedNumber)
        StartCoroutine(DownloadLanguageFromServer(code, listed, setLanguageAfterDownload, setLanguageInPrefs));
}

void GameConfig::CheckUpdateChangedLanguage(const std::string& code) {
    CheckDownloadNewerLanguage(code, true, true);
}

// The code and version are taken by value because the routine goes on after the request, when the
// caller's strings may be gone. A failed request leaves the stored text and its version as they
// were.
Routine GameConfig::DownloadLanguageFromServer(std::string code, std::string version,
                                               bool setLanguageAfterDownload, bool setLanguageInPrefs) {
    if (!CheckLanguageCode(code)) co_return;
    const std::string name = languageFilePrefix + code;
    const std::string url = CloudSave_Utils::GetUrlWithSecureProtocol(GetServerUrl() + "/" + name + ".txt");
    Say("GameConfig: Downloading localization file from: " + url);
    const std::shared_ptr<HttpRequest> request = Http::Get(url, {}, maxLanguageDownloadBytes);
    co_await request;
    if (!request->error().empty()) {
        Log::Warning("GameConfig: Download localization file failed with error: " + request->error());
        co_return;
    }
    Say("GameConfig: Download localization file " + name + " with version " + version + " succeeded.");
    Prefs::SetString(name, request->text());
    // The version is the one the configuration listed, not one read from the text. It must go with
    // the text, or GetLanguageDataVersion would report "0" and the same file would be fetched
    // again.
    Prefs::SetString(name + "_ver", version);
    Prefs::Save();  // as with the configuration: kept for the next start
    // Comes after the text is stored, because GetLanguageData takes a language's text from the
    // preferences first.
    if (setLanguageAfterDownload) Trl::SetDownloadedLanguage(code, setLanguageInPrefs);
}

// Works only after GetNewLanguageInfoMessage has handed over a code, and once per offer, since the
// code is cleared at the end. Text already on hand is switched to at once; otherwise it is
// downloaded under the version noted with the offer. Both ways store the language as the player's
// choice.
void GameConfig::OnApplyNewLanguageChange() {
    if (applyNewLanguageInfoCode.empty()) return;
    const std::string code = applyNewLanguageInfoCode;
    if (HaveLanguageData(code))
        Trl::SetDownloadedLanguage(code, true);
    else
        StartCoroutine(DownloadLanguageFromServer(code, newLanguageInfoVersion, true, true));
    applyNewLanguageInfoCode.clear();
}

// Clears memory only. Stored configurations, translations and marks stay in the preferences, so
// the next Initialize finds them unless a test removes them too.
void GameConfig::ResetForTests() {
    applicationVersion.clear();
    isMultiplayerEnabled = false;
    configUpdatedEvents.clear();
    newConfigValuesDownloaded = false;
    instance = nullptr;
    isInitialized = false;
    isDownloadAttemptFinished = false;
    isDownloadConnectionSucceeded = false;
    resourcesConfigValues.reset();
    configValues.reset();
    startedNetUPnP = false;
    newLanguageInfoCode.clear();
    newLanguageInfoVersion.clear();
    newLanguageInfoMessage.clear();
    applyNewLanguageInfoCode.clear();
    downloadStarted = false;
}

// Only the six addresses are exposed as component data; the rest of the state is static and
// belongs to no single component.
void GameConfig::Describe(TypeBuilder<GameConfig>& type) {
    type.Field("serverUrl", &GameConfig::serverUrl)
        .Field("serverUrl_iOS", &GameConfig::serverUrl_iOS)
        .Field("serverUrl_OSX", &GameConfig::serverUrl_OSX)
        .Field("serverUrl_Vexmart", &GameConfig::serverUrl_Vexmart)
        .Field("serverUrl_WindowsStore", &GameConfig::serverUrl_WindowsStore)
        .Field("serverUrl_Steam", &GameConfig::serverUrl_Steam);
}

REGISTER_COMPONENT(GameConfig, Component)

REGISTER_TEST_RESET(GameConfig)

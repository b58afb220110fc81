/*
 * Loads the promotion text and parses it into the static list that GetGames hands out. GetGames
 * creates the component on demand; its Awake takes address and version from the hooks, then either
 * parses the kept copy or starts a request that Update finishes. Init must come before that, as
 * Awake without getConfigValue only logs an error. Both ways end in ReadConfig, which works line
 * by line: an ID line opens a record, and the next ID line or the end of the text closes it.
 */
#include "online/GamesPromoConfig.h"

#include <utility>

#include "frame/Platform.h"
#include "online/CloudSave_Utils.h"
#include "online/WWWwrapper.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"

namespace {

constexpr std::string_view configLinePrefix = "GamesPromo_";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool Is(std::string_view a, std::string_view b) { return StringUtil::EqualsIgnoreCase(a, b); }

// Turns the two characters backslash and "n" into one line feed. A backslash at the very end is
// kept, since the test needs a character after it.
std::string WithLineBreaks(std::string value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

// The store keys of this build: (bundle id key, link key) pairs that apply.
struct StoreKeys {
    std::vector<std::string> bundle, link;
};

// More than one pair can apply, hence the lists.
StoreKeys BuildStoreKeys() {
    StoreKeys k;
    const auto add = [&](bool on, const char* bundle, const char* link) {
        if (!on) return;
        if (bundle) k.bundle.emplace_back(bundle);
        if (link) k.link.emplace_back(link);
    };
    add(Platform::google, "GoogleBundleID", "GoogleLink");
    add(Platform::amazonAppstore, "AmazonAppstoreBundleID", "AmazonAppstoreLink");
    add(Platform::udp_huawei, "UDPHuaweiBundleID", "UDPHuaweiLink");
    add(Platform::steam || Platform::winStandalone, "SteamAppId", "SteamLink");
    add(Platform::winStore, "WinStoreBundleID", "WinStoreLink");
    add(Platform::iOS, "IOSBundleID", Platform::inappsForGold ? "IOSLinkCH" : "IOSLink");
    // A Steam build on macOS is left out here, so it takes its keys from the Steam pair alone.
    add(Platform::macOsStandalone && !Platform::steam, "OSXBundleID", "OSXLink");
    return k;
}

// Knows the keys of every store listed above, so that ReadConfig passes over those of other builds
// without logging them as unknown. A key added to BuildStoreKeys must be added here too.
bool IsStoreKey(std::string_view key) {
    static const char* all[] = {"GoogleBundleID", "GoogleLink", "AmazonAppstoreBundleID", "AmazonAppstoreLink",
                                "UDPHuaweiBundleID", "UDPHuaweiLink", "SteamAppId", "SteamLink",
                                "WinStoreBundleID", "WinStoreLink", "IOSBundleID", "IOSLink", "IOSLinkCH",
                                "OSXBundleID", "OSXLink"};
    for (const char* k : all)
        if (Is(key, k)) return true;
    return false;
}

}  // namespace

void GamesPromoConfig::Describe(TypeBuilder<GamesPromoConfig>&) {}
REGISTER_COMPONENT(GamesPromoConfig, Component)

void GamesPromoConfig::Init(LanguageCode languageCode, NewsletterSetting newsletter, ConfigValue configValue,
                            ConfigKeysAndValues keysAndValues) {
    getCurrentLanguageCode = std::move(languageCode);
    setNewsletterSetting = std::move(newsletter);
    getConfigValue = std::move(configValue);
    getConfigKeysAndValuesStartingWith = std::move(keysAndValues);
}

void GamesPromoConfig::LogError(std::string_view text) { Log::Error("GamesPromo: " + std::string(text)); }

std::string GamesPromoConfig::Config(std::string_view key) { return getConfigValue ? getConfigValue(key) : std::string(); }

// The reference stays valid, but ReadConfig rebuilds the list behind it, so callers should not
// hold on to single entries. Awake sets `instance`; once OnDestroy has cleared it, the next call
// makes a new component.
const std::optional<std::vector<GamesPromoConfig::GameInfo>>& GamesPromoConfig::GetGames() {
    if (!instance) GameObject::Create("GamesPromoConfig")->AddComponent<GamesPromoConfig>();
    return games;
}

void GamesPromoConfig::Awake() {
    instance = this;
    // `instance` is already set here, so calling Init later does not start the load while this
    // component lives.
    if (!getConfigValue) {
        LogError("Init not called");
        return;
    }
    configPath = Config("GamesPromoFile");
    configVer = Config("GamesPromoVer");
    if (configPath.empty()) {
        // A build whose configuration names no promotion file shows no promotion; each main
        // menu asks again, so this is a warning, not an error of the run.
        Log::Warning("GamesPromo: no configPath");
        return;
    }
    // The static state outlasts the component. After a scene change a new one finds the list
    // already read, or a request still running that its own Update will finish.
    if (initialized || configRequest) return;
    // The version is part of the key: version "7" is kept under "GamesPromoConfig_7", and a new
    // version finds no copy and is downloaded.
    const std::string key = prefsKeyPrefix + configVer;
    if (Prefs::HasKey(key)) {
        const std::string kept = Prefs::GetString(key);
        if (kept.size() <= maxFileBytes) {
            ReadConfig(kept);
            initialized = true;
            return;
        }
        LogError("the kept promotion file of " + std::to_string(kept.size()) + " bytes is larger than the limit of " +
                 std::to_string(maxFileBytes) + "; dropped, downloaded again");
        Prefs::DeleteKey(key);
        Prefs::Save();
    }
    configRequest = std::make_shared<WWWwrapper>(CloudSave_Utils::GetUrlWithSecureProtocol(configPath), std::nullopt,
                                                 Http::Pairs{}, maxFileBytes);
}

void GamesPromoConfig::Update() {
    if (!configRequest || !configRequest->isDone()) return;
    // After a failed download `games` stays without a value and nothing is kept. As `initialized`
    // is set below all the same, the download is not tried again while that flag stands, but a
    // later run starts afresh.
    if (const std::optional<std::string> error = configRequest->error()) {
        LogError("Finished downloading config - error " + *error);
    } else {
        const std::string text = configRequest->text();
        ReadConfig(text);
        // Keeps the raw text and not the parsed list, so each run applies its own language, store
        // keys and configuration lines.
        Prefs::SetString(prefsKeyPrefix + configVer, text);
        Prefs::Save();
    }
    configRequest->Dispose();
    configRequest.reset();
    initialized = true;
}

void GamesPromoConfig::OnDestroy() {
    // A newer component may have taken over `instance` by now; its pointer must survive the end of
    // this one.
    if (instance == this) instance = nullptr;
}

// `code` comes from the file and `current` from the game. The equality test ignores case; the
// alias pairs are compared exactly and in one direction, so "DE" in the file serves a game set to
// "GE".
bool GamesPromoConfig::LanguageMatches(std::string_view code, std::string_view current) {
    if (Is(code, current)) return true;
    static const std::pair<const char*, const char*> aliases[] = {{"DE", "GE"}, {"ID", "IN"}, {"UK", "UA"}, {"ZH", "CH"}};
    for (const auto& [file, game] : aliases)
        if (code == file && current == game) return true;
    return false;
}

void GamesPromoConfig::ReadConfig(std::string_view data) {
    newGameID.clear();
    // From here on the list has a value even if no game is found. Callers tell "not read yet" from
    // "read, but empty" by this.
    games.emplace();
    // Removed before the texts are joined; left in, the mark would stick to the first key, which
    // would then match nothing.
    if (data.substr(0, byteOrderMark.size()) == byteOrderMark) data.remove_prefix(byteOrderMark.size());
    std::string text;
    if (getConfigKeysAndValuesStartingWith) {
        const TwoStringArrays extra = getConfigKeysAndValuesStartingWith(configLinePrefix);
        // The configuration key "GamesPromo_NewGameID" with the value "77" becomes the line
        // "NewGameID=77". The min keeps substr from throwing on a key shorter than the prefix.
        for (std::size_t i = 0; i < extra.array1.size() && i < extra.array2.size(); ++i)
            text += "\n" + extra.array1[i].substr(std::min(extra.array1[i].size(), configLinePrefix.size())) + "=" +
                    extra.array2[i];
        if (!extra.array1.empty()) text += "\n";
    }
    text += data;
    std::string unified;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops the first half of a CR LF pair; a CR on its own becomes a line feed, so the split
        // below needs only one separator.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        unified += text[i] == '\r' ? '\n' : text[i];
    }
    // Read once per parse: the list keeps the texts of this language until ReadConfig runs again.
    const std::string language = getCurrentLanguageCode ? getCurrentLanguageCode() : std::string();
    // ReadConfig can be called without Awake having set configPath, so the address is then asked
    // for directly.
    const std::string path = configPath.empty() ? Config("GamesPromoFile") : configPath;
    const std::size_t slash = path.rfind('/');
    // Icons and screenshots are named relative to the file: "promo/list.txt" gives "promo/", and
    // "a.png" becomes "promo/a.png".
    const std::string baseFolder = slash == std::string::npos ? path : path.substr(0, slash + 1);
    const std::string ownGame = Config("GameID");
    const StoreKeys store = BuildStoreKeys();

    std::optional<GameInfo> current;
    const auto endRecord = [&] {
        if (!current) return;
        // A game is listed only if it has a link usable in this build and is not the running game
        // itself.
        if ((!current->installLink.empty() || !current->openLink.empty()) && !Is(current->ID, ownGame)) {
            if (current->openLink == "null") current->openLink.clear();
            games->push_back(std::move(*current));
        }
        current.reset();
    };
    // The game's own language overwrites what is there, while English fills only an empty field.
    // With the language "FR" the French text therefore wins whether its line stands before or
    // after the English one.
    const auto localized = [&](std::string& field, std::string_view code, const std::string& value) {
        if (LanguageMatches(code, language)) field = WithLineBreaks(value);
        else if (Is(code, "EN") && field.empty()) field = WithLineBreaks(value);
    };
    int number = 0;
    for (const std::string& raw : StringUtil::Split(unified, '\n')) {
        ++number;
        std::string line = StringUtil::Trim(raw);
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        const std::size_t comment = line.find("//");
        if (comment != std::string::npos) {
            const std::string before = Utf16::ToLower(line.substr(0, comment));
            // Only the first "//" of a line is examined. Directly after a scheme it belongs to an
            // address, and the whole line is kept, including any later "//".
            const bool scheme = before.ends_with("http:") || before.ends_with("https:") || before.ends_with("ftp:");
            if (!scheme) line = StringUtil::Trim(line.substr(0, comment));
        }
        // Splitting at the first "=" lets a value contain more of them, as links with parameters
        // do.
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            LogError("Incorrect config line num " + std::to_string(number) + " without = : " + line);
            continue;
        }
        const std::string key = StringUtil::Trim(line.substr(0, eq));
        const std::string value = StringUtil::Trim(line.substr(eq + 1));
        if (Is(key, "NewGameID")) {
            // The first one wins, so a configuration line, placed ahead of the file, overrides the
            // file's own.
            if (newGameID.empty()) newGameID = value;
            continue;
        }
        if (Is(key, "ID")) {
            endRecord();
            current.emplace();
            current->ID = value;
            // Compares with the id known so far, so NewGameID has to stand before the records.
            current->isNew = Is(value, newGameID);
            continue;
        }
        if (!current) continue;
        GameInfo& g = *current;
        // Returns true for each key with the prefix, even when its language is not wanted;
        // otherwise every foreign translation would be logged as unknown. For "Title_DE" the code
        // is "DE", while a bare "Title_" is not accepted.
        const auto prefixed = [&](std::string_view prefix, std::string& field) {
            if (key.size() <= prefix.size() || !StringUtil::StartsWithIgnoreCase(key, prefix)) return false;
            localized(field, std::string_view(key).substr(prefix.size()), value);
            return true;
        };
        // The branches with empty bodies are deliberate stops: the prefixed keys have done their
        // work in the condition, and "Logo" is accepted but not used.
        if (Is(key, "Title")) g.title = value;
        else if (prefixed("Title_", g.title) || prefixed("Info_", g.info) || prefixed("Descr_", g.descr) ||
                 prefixed("NewLabel_", g.newLabel)) {
        } else if (Is(key, "Icon")) g.iconFile = baseFolder + value;
        else if (Is(key, "Logo")) {
        } else if (Is(key, "Screen")) g.screensFiles.push_back(baseFolder + value);
        else if (Is(key, "OpenLink")) g.openLink = value;
        else if (IsStoreKey(key)) {
            // A key of another store matches neither list and changes nothing. If several lines
            // apply, the last one counts.
            for (const std::string& k : store.bundle)
                if (Is(key, k)) g.boundleID = value;
            for (const std::string& k : store.link)
                if (Is(key, k)) g.installLink = value;
        } else {
            LogError("Unknown config key " + line);
        }
    }
    // The last record has no ID line after it and would be lost without this call.
    endRecord();
}

void GamesPromoConfig::ResetForTests() {
    Init({}, {}, {}, {});
    instance = nullptr;
    configPath.clear();
    configVer.clear();
    newGameID.clear();
    initialized = false;
    configRequest.reset();
    games.reset();
}

REGISTER_TEST_RESET(GamesPromoConfig)

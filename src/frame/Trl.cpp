#include "frame/Trl.h"

#include <algorithm>
#include <cstdlib>

#include "frame/FontManager.h"
#include "frame/GameConfig.h"
#include "frame/Translate.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "platform/text/TextFormat.h"
#include "platform/text/Utf16.h"
#include "quests/SideQuestsManager.h"
#include "quests/Window_Quest.h"
#include "ui/MUI_data.h"
#include "ui/MUI_setup_LineBreak.h"

namespace {

constexpr std::string_view bom = "\xEF\xBB\xBF";
constexpr std::string_view noBreakSpace = "\xC2\xA0";
constexpr const char* lastSystemLanguageKey = "LastSystemLanguageID";

// The system language codes in the platform's numbering (0 to 39).
constexpr const char* systemLanguageCodes[40] = {
    "AF", "AR", "BS", "BL", "BG", "CL", "CH", "CZ", "DN", "NL",  //  0 -  9
    "EN", "ET", "FA", "FI", "FR", "GE", "GR", "IL", "HU", "IC",  // 10 - 19
    "IN", "IT", "JP", "KO", "LV", "LT", "NO", "PL", "PT", "RO",  // 20 - 29
    "RU", "SC", "SK", "SL", "ES", "SE", "MA", "TR", "UA", "VT",  // 30 - 39
};
constexpr int unknownLanguage = 40;

// The platform's number of the operating system's language. On this desktop build it comes
// from the locale environment, as the C library reads it for messages: the first non-empty
// of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG; the ISO 639 letters before
// '_', '.', '@' or '-' choose the language. The old codes "iw", "in" and "sh" count as Hebrew,
// Indonesian and Serbo-Croatian; Norwegian Bokmal and Nynorsk, Serbian, Croatian and Bosnian
// map to Norwegian and Serbo-Croatian; "C", "POSIX" and anything else give "unknown".
int SystemLanguageNumber() {
    std::string locale;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') {
            locale = value;
            break;
        }
    }
    std::string lang;
    for (char c : locale) {
        if (c == ':' || c == '_' || c == '.' || c == '@' || c == '-') break;
        lang += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    struct Entry { const char* iso; int number; };
    static constexpr Entry table[] = {
        {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"zh", 6},
        {"cs", 7},  {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13},
        {"fr", 14}, {"de", 15}, {"el", 16}, {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19},
        {"id", 20}, {"in", 20}, {"it", 21}, {"ja", 22}, {"ko", 23}, {"lv", 24}, {"lt", 25},
        {"no", 26}, {"nb", 26}, {"nn", 26}, {"pl", 27}, {"pt", 28}, {"ro", 29}, {"ru", 30},
        {"sh", 31}, {"sr", 31}, {"hr", 31}, {"bs", 31}, {"sk", 32}, {"sl", 33}, {"es", 34},
        {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39},
    };
    for (const Entry& e : table)
        if (lang == e.iso) return e.number;
    return unknownLanguage;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a composite pattern formats cleanly with `count` parameters: every item is '{',
// an index below count, optional blanks, an optional ',' alignment, an optional ':' format
// without braces, then '}'; every other brace is doubled.
bool IsWellFormedPattern(std::string_view p, std::size_t count) {
    const std::size_t n = p.size();
    std::size_t i = 0;
    auto skipBlanks = [&] { while (i < n && p[i] == ' ') ++i; };
    while (i < n) {
        const char c = p[i];
        if (c == '}') {
            if (i + 1 < n && p[i + 1] == '}') { i += 2; continue; }
            return false;
        }
        if (c != '{') { ++i; continue; }
        if (i + 1 < n && p[i + 1] == '{') { i += 2; continue; }
        ++i;
        if (i >= n || !IsDigit(p[i])) return false;
        std::size_t index = 0;
        while (i < n && IsDigit(p[i])) {
            index = index * 10 + static_cast<std::size_t>(p[i] - '0');
            if (index >= count) return false;
            ++i;
        }
        skipBlanks();
        if (i < n && p[i] == ',') {
            ++i;
            skipBlanks();
            if (i < n && p[i] == '-') ++i;
            if (i >= n || !IsDigit(p[i])) return false;
            while (i < n && IsDigit(p[i])) ++i;
            skipBlanks();
        }
        if (i < n && p[i] == ':') {
            ++i;
            while (i < n && p[i] != '}') {
                if (p[i] == '{') return false;
                ++i;
            }
        }
        if (i >= n || p[i] != '}') return false;
        ++i;
    }
    return true;
}

}  // namespace

std::string Trl::Get(std::string_view key) {
    if (!initialized) Init();
    const auto it = index.find(std::string(key));
    return it != index.end() ? entries[it->second].second : std::string(key);
}

bool Trl::Has(std::string_view key) {
    if (!initialized) Init();
    return index.contains(std::string(key));
}

std::string Trl::GetFormatList(std::string_view key, std::span<const std::string_view> params) {
    const std::string pattern = Get(key);
    std::vector<FormatArg> args;
    args.reserve(params.size());
    for (std::string_view p : params)
        args.emplace_back(!p.empty() && p[0] == 't' ? Get(p) : std::string(p));
    // A pattern that would fail to format (it may come from a downloaded text) is shown as
    // it stands, so the player sees the text and the log says what is wrong with it.
    if (!IsWellFormedPattern(pattern, params.size())) {
        Log::Error("Trl.GetFormat - malformed pattern of " + std::string(key) + " for " +
                   Invariant::ToString(static_cast<int32_t>(params.size())) +
                   " parameter(s): " + pattern);
        return pattern;
    }
    return TextFormat::FormatList(pattern, args);
}

std::string Trl::GetLanguage() {
    if (!initialized) Init();
    return current;
}

std::vector<std::string> Trl::GetTextsKeysWithPrefixAsList(std::string_view prefix) {
    std::vector<std::string> keys;
    for (const auto& [key, text] : entries)
        if (StringUtil::StartsWithIgnoreCase(key, prefix)) keys.push_back(key);
    return keys;
}

std::vector<std::string> Trl::GetTextsKeysWithPrefix(std::string_view prefix) {
    return GetTextsKeysWithPrefixAsList(prefix);
}

std::string Trl::GetCurrentLanguageCode() {
    const std::string code = current.empty() ? StoredOrSystemLanguage() : current;
    return GameConfig::HaveLanguageData(code) ? code : "EN";
}

std::string Trl::StoredOrSystemLanguage() {
    const std::string& key = GameConfig::languagePlayerProfileKey;
    if (!Prefs::HasKey(key)) return GetSystemLanguageID();
    const std::string stored = Prefs::GetString(key);
    if (GameConfig::IsSafeLanguageCode(stored)) return stored;
    // A path or control characters are no choice of language (a damaged or hostile store):
    // the choice is forgotten, so that the system language applies from now on.
    Log::Warning("Trl: the stored language \"" + StringUtil::Escaped(stored) +
                 "\" is not a language code; the choice is reset and the system language applies");
    Prefs::DeleteKey(key);
    Prefs::Save();
    return GetSystemLanguageID();
}

std::string Trl::GetSystemLanguageID() {
    const int number = SystemLanguageNumber();
    return number >= 0 && number < 40 ? systemLanguageCodes[number] : "EN";
}

void Trl::SetLanguage(const std::string& code) {
    Prefs::SetString(GameConfig::languagePlayerProfileKey, code);
    Prefs::Save();
    SetLanguage(code, false, false);
}

void Trl::SetLanguage(const std::string& code, bool reportDuplicates, bool setIfIsCurrent) {
    // The font follows every load, also one that changes nothing else.
    FontManager::SetLanguage(code);
    if (initialized && code == current && !setIfIsCurrent) return;
    initialized = true;
    const std::string text = GameConfig::GetLanguageData(code);
    if (text.empty()) {
        Log::Warning("Trl.SetLanguage " + code + " no langauge data -> not changing");
        return;
    }
    current = code;
    // Chinese and Korean break by character and keep their line feeds.
    const bool cjkBreaking = code == "CH" || code == "KO";
    MUI_data::lineBreakCH = cjkBreaking;
    MUI_setup_LineBreak::dontRemoveLineBreaks = cjkBreaking;
    SetLanguageFromText(text, reportDuplicates);
}

void Trl::SetDownloadedLanguage(const std::string& code, bool setInPrefs) {
    if (!initialized) SetLanguage("EN", true, false);
    if (setInPrefs) {
        Prefs::SetString(GameConfig::languagePlayerProfileKey, code);
        Prefs::Save();
    }
    SetLanguage(code, false, true);
    for (Translate* t : GameObject::FindObjectsOfType<Translate>(true)) t->TranslateText();
}

void Trl::Init() {
    UpdateChangedSystemLanguageID();
    const std::string code = GetCurrentLanguageCode();
    SetLanguage("EN", true, false);
    if (code != "EN") SetLanguage(code, false, false);
    Prefs::SetString(GameConfig::languagePlayerProfileKey, code);
    Prefs::Save();
}

void Trl::Reload() {
    Log::Info("Trl.Reload()");
    initialized = false;
    Clear();
    SetLanguage(GetLanguage());
}

void Trl::UpdateChangedSystemLanguageID() {
    if (updatedCHangedSystemLanguageID) return;
    updatedCHangedSystemLanguageID = true;
    const std::string code = GetSystemLanguageID();
    if (Prefs::HasKey(lastSystemLanguageKey)) {
        const std::string last = Prefs::GetString(lastSystemLanguageKey);
        if (last != code) {
            Prefs::DeleteKey(GameConfig::languagePlayerProfileKey);
            Prefs::DeleteKey(GameConfig::languageFilePrefix + last + "_syschecked");
            Prefs::DeleteKey(GameConfig::languageFilePrefix + code + "_syschecked");
        }
    }
    Prefs::SetString(lastSystemLanguageKey, code);
}

void Trl::SetLanguageFromText(std::string_view text, bool reportDuplicates) {
    if (text.starts_with(bom)) text.remove_prefix(bom.size());
    // Most texts have no no-break space: they are read where they lie.
    std::string unified;
    if (text.find(noBreakSpace) != std::string_view::npos) {
        unified = StringUtil::Replace(text, noBreakSpace, " ");
        text = unified;
    }
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    entries.reserve(entries.size() + lines / 2);
    index.reserve(index.size() + lines / 2);
    std::string key;  // the entry that continuation lines extend; the empty key at first
    bool dropped = false;  // the entry was dropped, and its continuation lines with it
    std::size_t n = 0;  // the line's number, counting every line from 0
    for (std::size_t begin = 0; begin <= text.size(); ++n) {
        std::size_t stop = text.find('\n', begin);
        if (stop == std::string_view::npos) stop = text.size();
        const std::string_view line = text.substr(begin, stop - begin);
        begin = stop + 1;
        if (line.empty() || line == "\r" || line.starts_with("//")) continue;
        if (line[0] == 't') {
            const std::size_t eq = line.find('=');
            if (eq == std::string_view::npos) continue;
            key = StringUtil::TrimEnd(line.substr(0, eq), " \r");
            // A side-quest story's suffix is written into the save record as it stands:
            // one holding the record's separators would change the record's shape.
            if (SideQuestsManager::IsUnsafeStoryKey(key)) {
                Log::Warning("Trl: story key with a record separator dropped: " + key);
                dropped = true;
                continue;
            }
            dropped = false;
            std::string_view value = line.substr(eq + 1);
            if (value.starts_with(' ')) value.remove_prefix(1);
            if (value.ends_with('\r')) value = value.substr(0, value.find_last_not_of(" \r") + 1);
            Put(key, value.find('^') == std::string_view::npos ? std::string(value) : StringUtil::Replace(value, "^", "\n"),
                reportDuplicates);
            continue;
        }
        if (dropped) continue;
        // A continuation line: its first character is meant to be a blank. A line of one
        // character only adds the line break, whatever that character is.
        if (line.size() > 1 && line[0] != ' ') {
            Log::Error("######################## Error in  entry: " + key +
                       " line: " + Invariant::ToString(static_cast<int32_t>(n)));
        }
        const auto it = index.find(key);
        std::string more = "\n" + Utf16::Substring(line, 1);
        // A continuation before the first entry starts the empty key's text.
        if (it == index.end()) Put(key, std::move(more), false);
        else entries[it->second].second += more;
    }
}

void Trl::InitCalendars() {
    // The dates this game shows are formatted by the engine layer's invariant DateTime,
    // which has the Gregorian calendar only and no culture-dependent calendar to set up; so
    // the Arabic and Thai calendars need no preparation here and nothing can fail.
}

void Trl::CheckValidTags() {
    if (!initialized) Init();
    for (const auto& [key, text] : entries)
        if (key != "tKeyName_Hash" && text.find('#') != std::string::npos)
            Window_Quest::CheckValidTags(key, text);
}

void Trl::Test(const std::string& code) {
    SetLanguageFromText(GameConfig::GetLanguageData("EN"), true);
    const auto english = entries;
    const auto englishIndex = index;
    Clear();
    SetLanguageFromText(GameConfig::GetLanguageData(code), true);

    std::vector<std::string> extra;
    for (const auto& [key, text] : entries)
        if (!englishIndex.contains(key)) extra.push_back(key);
    std::vector<const std::pair<std::string, std::string>*> missing;
    for (const auto& entry : english)
        if (!index.contains(entry.first)) missing.push_back(&entry);

    // Each report is logged only when it lists something.
    if (!extra.empty()) {
        std::string report = "----------- loc" + code + " - " +
                             Invariant::ToString(static_cast<int32_t>(extra.size())) + " extra keys:\n";
        for (const std::string& key : extra) report += key + "\n";
        Log::Info(report);
    }
    if (!missing.empty()) {
        std::string report = "----------- loc " + code + " - " +
                             Invariant::ToString(static_cast<int32_t>(missing.size())) + " missing keys:\n";
        for (const auto* entry : missing) report += entry->first + "\n";
        report += "\n\n----------- Full\n";
        // Each English text as a ready-made entry: every line break followed by a blank.
        for (const auto* entry : missing)
            report += entry->first + "=" + StringUtil::Replace(entry->second, "\n", "\n ") + "\n";
        Log::Info(report);
    }

    Clear();
    initialized = false;
    current.clear();
}

void Trl::ResetForTests() {
    Clear();
    initialized = false;
    current.clear();
    updatedCHangedSystemLanguageID = false;
}

void Trl::Put(const std::string& key, std::string text, bool reportDuplicates) {
    const auto it = index.find(key);
    if (it == index.end()) {
        index.emplace(key, entries.size());
        entries.emplace_back(key, std::move(text));
        return;
    }
    if (reportDuplicates) Log::Error("Trl ERROR: Duplicate Entry: " + key);
    entries[it->second].second = std::move(text);
}

void Trl::Clear() {
    entries.clear();
    index.clear();
}

REGISTER_TEST_RESET(Trl)

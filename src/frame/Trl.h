#pragma once
// The process-wide translation table: every text shown to the user is a key beginning
// with "t", turned into the text of the chosen language, with English beneath it for the
// keys that language lacks. A static class; its state lives for the process. It also
// chooses and stores the language and reads the translation text format.
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

class Trl {
public:
    // --- Lookups (each loads the table first when it has not been) ---
    // The text of the key, or the key itself when the table has none.
    static std::string Get(std::string_view key);
    static bool Has(std::string_view key);
    // The pattern Get(key) with "{0}" .. "{8}" filled from the parameters (composite
    // formatting, "{{" and "}}" for braces). A parameter that begins with "t" is
    // translated first. A malformed pattern (a parameter beyond those given, an
    // unbalanced brace) is logged and shown as it stands.
    template <class... P>
        requires(sizeof...(P) >= 1 && sizeof...(P) <= 9 &&
                 (std::is_convertible_v<const P&, std::string_view> && ...))
    static std::string GetFormat(std::string_view key, const P&... params) {
        const std::string_view list[] = {std::string_view(params)...};
        return GetFormatList(key, list);
    }
    // The code of the language loaded last, such as "EN".
    static std::string GetLanguage();
    // The keys that begin with prefix (ordinal, ignoring case) in the table's order.
    // These two do not load the table.
    static std::vector<std::string> GetTextsKeysWithPrefixAsList(std::string_view prefix);
    static std::vector<std::string> GetTextsKeysWithPrefix(std::string_view prefix);

    // --- Language choice and loading ---
    // The loaded language, else the stored choice, else the system language; "EN" when
    // that code has no data.
    static std::string GetCurrentLanguageCode();
    // The operating system's language as a code ("EN" for any language not in the table).
    static std::string GetSystemLanguageID();
    // Stores code as the chosen language, writes the preferences, then loads it.
    static void SetLanguage(const std::string& code);
    // Loads code over the table (skipped when it is already the current language, unless
    // setIfIsCurrent). A code without data changes nothing.
    static void SetLanguage(const std::string& code, bool reportDuplicates, bool setIfIsCurrent);
    // After a download stored a newer text of code: loads it (storing it as the chosen
    // language when setInPrefs) and retranslates every Translate component.
    static void SetDownloadedLanguage(const std::string& code, bool setInPrefs);
    // English, then the current language over it; stores the choice.
    static void Init();
    // Empties the table and loads it again.
    static void Reload();
    // Once per process: when the system language changed since the last start, forgets
    // the chosen language so that the new system language applies.
    static void UpdateChangedSystemLanguageID();
    // Parses a translation text into the table, over what it holds.
    static void SetLanguageFromText(std::string_view text, bool reportDuplicates);
    // Prepares the calendars that the system language needs for dates.
    static void InitCalendars();

    // --- Developer checks ---
    // Verifies the speaker tags of every entry that holds "#".
    static void CheckValidTags();
    // Logs the keys that code has and English lacks, and the other way round; leaves the
    // table empty and uninitialized.
    static void Test(const std::string& code);

    // Empties the table and puts every static back to its start; for tests.
    static void ResetForTests();

private:
    // The stored choice of language, else the system language; a stored text that is not
    // a language code is removed, with a line.
    static std::string StoredOrSystemLanguage();
    static std::string GetFormatList(std::string_view key, std::span<const std::string_view> params);
    static void Put(const std::string& key, std::string text, bool reportDuplicates);
    static void Clear();

    // The table in the order keys first entered it, with an index by key.
    static inline std::vector<std::pair<std::string, std::string>> entries;
    static inline std::unordered_map<std::string, std::size_t> index;
    static inline bool initialized = false;
    static inline std::string current;
    static inline bool updatedCHangedSystemLanguageID = false;
};

// The translation table: the text format, lookups and formats, the system language, the
// choice of language with English beneath it, retranslation, and the developer checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/ConfigTestEnv.h"
#include "frame/GameConfig.h"
#include "frame/Translate.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "support/LogCapture.h"
#include "ui/MUI_data.h"

namespace {

// Trl is static and outlives a single test, so a test starts from a known table in one of two
// ways. LoadEnglish replaces the English asset and rebuilds the table at once. The tests with
// several languages write their own files and let the first lookup, Init or a language switch do
// the loading. Since LoadEnglish resets first, anything loaded earlier in the same test is gone
// after it.
class TrlTest : public ConfigTestEnv {
protected:
    // Makes `text` the English text and loads it (English is always loaded first).
    void LoadEnglish(const std::string& text) {
        WriteAsset("Localization/locEN.txt", text);
        // The reset has to come before Init. TextFormat calls this helper once per row, and
        // without it the text of the row before could still answer the lookups of the next one.
        Trl::ResetForTests();
        Trl::Init();
    }
};

// A line that starts with t and holds = opens an entry, and the first = splits key from value, so
// "tK = a=b" gives "a=b". Other lines that are not skipped are appended to the entry above them
// after a line break, minus their first character. A lookup of an absent key returns the key
// itself, which is what the nullptr rows check.
TEST_F(TrlTest, TextFormat) {
    // First row traced: "a^b" becomes "a\nb", " c" adds "\nc", "dx" adds "\nx" and "e" adds a bare
    // "\n". The text is kept even where the line did not start with a blank, at the price of one
    // error for the entry. The caret counts only in the line with the key: in the row with CR, "
    // b^c\r" keeps both its caret and its CR, while the entry line loses its CR. A continuation
    // before any entry lands under the empty key.
    struct Case {
        const char* name;
        const char* text;
        const char* key;
        const char* expected;  // nullptr: the key is absent
        int errors;
    } cases[] = {
        {"caret and continuation lines", "tK = a^b\n c\ndx\ne\ntNext = n", "tK", "a\nb\nc\nx\n", 1},
        {"one leading blank dropped", "tK =  two", "tK", " two", 0},
        {"no blank after =", "tK=v", "tK", "v", 0},
        {"trailing blanks kept without CR", "tK = v  ", "tK", "v  ", 0},
        {"trailing blanks cut with CR", "tK = v  \r\ntN = 1", "tK", "v", 0},
        {"key trimmed of blanks", "tK   = v", "tK", "v", 0},
        {"continuation keeps caret and CR", "tK = a\r\n b^c\r\ntN = 1", "tK", "a\nb^c\r", 0},
        {"t line without = ignored", "tNoEquals\ntK = 1", "tNoEquals", nullptr, 0},
        {"skipped lines", "// note\n\n\r\ntK = 1\n// tK = 2", "tK", "1", 0},
        {"byte order mark and no-break spaces", "\xEF\xBB\xBF\xC2\xA0z\ntK = a\xC2\xA0" "b", "tK", "a b", 0},
        {"continuation before the first entry", "\xC2\xA0z\ntK = 1", "", "\nz", 0},
        {"value with =", "tK = a=b", "tK", "a=b", 0},
        {"key is case-sensitive", "tK = 1", "tk", nullptr, 0},
        {"not a key", "tK = 1", "Plain words", nullptr, 0},
    };
    for (const Case& c : cases) {
        // The capture must exist before the load, because format errors are logged while the text
        // is parsed. A fresh one per row keeps the counts apart.
        LogCapture log;
        LoadEnglish(c.text);
        EXPECT_EQ(Trl::Has(c.key), c.expected != nullptr) << c.name;
        EXPECT_EQ(Trl::Get(c.key), c.expected ? c.expected : c.key) << c.name;
        EXPECT_EQ(log.errors.size(), static_cast<std::size_t>(c.errors)) << c.name;
    }
    LogCapture log;
    LoadEnglish("tK = a\n c\ndx\ne");
    ASSERT_EQ(log.errors.size(), 1u);
    // The line number in the message counts from zero: "tK = a" is 0, " c" is 1 and "dx", the
    // first line without a leading blank, is 2.
    EXPECT_EQ(log.errors[0], "######################## Error in  entry: tK line: 2");
}

// Within one text a repeated key is an error and the last value wins.
TEST_F(TrlTest, DuplicateKeys) {
    {
        LogCapture log;
        LoadEnglish("tA = first\ntK = x\ntB = b\ntK = y");
        EXPECT_EQ(Trl::Get("tK"), "y");
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(log.errors[0], "Trl ERROR: Duplicate Entry: tK");
        // A key loaded again keeps its place in the table's order.
        EXPECT_EQ(Trl::GetTextsKeysWithPrefix("t"), (std::vector<std::string>{"tA", "tK", "tB"}));
    }
    LogCapture quiet;
    // A second text loaded over a filled table may repeat its keys without an error. That is how a
    // chosen language replaces the English entries beneath it, so the duplicate check has to stay
    // limited to a single text.
    Trl::SetLanguageFromText("tK = z", false);
    EXPECT_EQ(Trl::Get("tK"), "z");
    EXPECT_TRUE(quiet.errors.empty());
}

// The key is looked up first, then each parameter, then the placeholders are filled. With tP = tQ
// and tQ = Q, the parameter "tP" turns into "tQ" and stops there. An empty or unknown parameter
// goes in as it is, and an unknown key serves as the format itself.
TEST_F(TrlTest, GetFormat) {
    LoadEnglish(
        "tPair = {0}-{1}\ntQ = Q\ntP = tQ\ntBraces = {{{0}}}\ntAligned = [{0,3}|{0,-3}]\n"
        "tNine = {8}{7}{6}{5}{4}{3}{2}{1}{0}\n"
        "tBeyond = {2}\ntOpen = {0\ntClose = a}b\ntLetter = {x}\ntOpenFormat = {0:x\n");
    EXPECT_EQ(Trl::GetFormat("tPair", "tQ", "z"), "Q-z");
    EXPECT_EQ(Trl::GetFormat("tPair", "tP", "z"), "tQ-z") << "a parameter is translated once";
    EXPECT_EQ(Trl::GetFormat("tPair", "", std::string("tMissing")), "-tMissing");
    // "{{" and "}}" stand for single braces, so "{{{0}}}" reads as a brace, the parameter and a
    // brace.
    EXPECT_EQ(Trl::GetFormat("tBraces", "x"), "{x}");
    // The number after the comma is a minimum width: 3 pads on the left, giving "  a", and -3 pads
    // on the right, giving "a  ".
    EXPECT_EQ(Trl::GetFormat("tAligned", "a"), "[  a|a  ]");
    EXPECT_EQ(Trl::GetFormat("tNine", "1", "2", "3", "4", "5", "6", "7", "8", "9"), "987654321");
    EXPECT_EQ(Trl::GetFormat("tUnknown {0}", "v"), "tUnknown v");

    // A format that can't be filled comes back unchanged with one error naming it, so the player
    // still sees some text. "{2}" fails because the two parameters have only the indices 0 and 1;
    // the others are malformed whatever is passed.
    struct Bad { const char* key; const char* shown; } bad[] = {
        {"tBeyond", "{2}"}, {"tOpen", "{0"}, {"tClose", "a}b"}, {"tLetter", "{x}"}, {"tOpenFormat", "{0:x"},
    };
    for (const Bad& b : bad) {
        LogCapture log;
        EXPECT_EQ(Trl::GetFormat(b.key, "p", "q"), b.shown) << b.key;
        ASSERT_EQ(log.errors.size(), 1u) << b.key;
        EXPECT_NE(log.errors[0].find(b.shown), std::string::npos) << b.key;
    }
}

// Only the language part of the locale counts: country, encoding and modifier are cut off, case is
// ignored, and of a list such as "pt_BR:en_US" the first entry decides. The results are the game's
// own codes and often differ from the locale's letters, as with "de" to "GE" or "uk" to "UA". Both
// "he" and "iw" lead to "IL", and an unknown language falls back to "EN".
TEST_F(TrlTest, SystemLanguage) {
    struct Case { const char* locale; const char* code; } cases[] = {
        {"en_US.UTF-8", "EN"}, {"fr_FR.UTF-8", "FR"}, {"de_DE@euro", "GE"}, {"th_TH", "MA"},
        {"he_IL", "IL"}, {"iw", "IL"}, {"sv_SE", "SE"}, {"zh_CN.UTF-8", "CH"}, {"nb_NO", "NO"},
        {"hr_HR", "SC"}, {"uk_UA", "UA"}, {"vi", "VT"}, {"pt_BR:en_US", "PT"}, {"EN_gb", "EN"},
        {"C", "EN"}, {"POSIX", "EN"}, {"xx_XX", "EN"},
    };
    for (const Case& c : cases) {
        SetSystemLocale(c.locale);
        EXPECT_EQ(Trl::GetSystemLanguageID(), c.code) << c.locale;
    }
    // An empty LANGUAGE leaves the choice to the locale categories.
    SetSystemLocale("");
    ::setenv("LC_ALL", "fi_FI.UTF-8", 1);
    EXPECT_EQ(Trl::GetSystemLanguageID(), "FI");
}

// Languages are layered in one table: English goes in first, the chosen language overwrites the
// keys it has, and the rest stay readable in English.
TEST_F(TrlTest, ChosenLanguageOverEnglish) {
    WriteAsset("Localization/locEN.txt", "tHello = Hello\ntOnlyEnglish = English only\ntFrenchOnly = -\n");
    WriteAsset("Localization/locFR.txt", "tHello = Bonjour\ntFrenchOnly = Français\n");
    WriteAsset("Localization/locGE.txt", "tHello = Hallo\n");
    WriteAsset("Localization/GameConfig.txt", std::string(baseConfig) + "loc = locGE.txt 1.0 Deutsch Q\n");
    SetSystemLocale("fr_FR.UTF-8");
    // Nothing has called Init here; this first lookup loads the table and picks French from the
    // system locale.
    EXPECT_EQ(Trl::Get("tHello"), "Bonjour");
    EXPECT_EQ(Trl::Get("tOnlyEnglish"), "English only");
    EXPECT_EQ(Trl::GetLanguage(), "FR");
    EXPECT_EQ(Prefs::GetString("Language"), "FR") << "Init stores the choice";

    // A switch loads over the table: what German lacks keeps its French text.
    Trl::SetLanguage("GE");
    EXPECT_EQ(Trl::Get("tHello"), "Hallo");
    EXPECT_EQ(Trl::Get("tFrenchOnly"), "Français");
    EXPECT_EQ(Prefs::GetString("Language"), "GE");
    Trl::Reload();
    EXPECT_EQ(Trl::Get("tFrenchOnly"), "-") << "a reload starts from English";
    EXPECT_EQ(Trl::GetLanguage(), "GE");

    // A code without data changes nothing.
    LogCapture log;
    Trl::SetLanguage("PT", false, false);
    EXPECT_EQ(Trl::GetLanguage(), "GE");
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(log.warnings[0], "Trl.SetLanguage PT no langauge data -> not changing");
}

// The order of choice is the stored code, then the system language, with English whenever the
// winner has no data. A well-formed stored code without data gives "EN" and not the system
// language: "PT" on a French system ends in English. Only a stored text that can't be a code at
// all is dropped in favour of the system, and for "F/R" on a German system that too ends in
// English, as German has no file here.
TEST_F(TrlTest, CurrentLanguageCode) {
    WriteAsset("Localization/locEN.txt", "tHello = Hello\n");
    WriteAsset("Localization/locFR.txt", "tHello = Bonjour\n");
    struct Case {
        const char* name;
        const char* stored;  // nullptr: no stored choice
        const char* system;
        const char* code;
        // The stored text is no language code: forgotten, with a line, for the system's.
        const char* reset;
    } cases[] = {
        {"stored choice", "FR", "de_DE", "FR", nullptr},
        {"system language", nullptr, "fr_FR", "FR", nullptr},
        {"system language without data", nullptr, "de_DE", "EN", nullptr},
        {"stored choice without data", "PT", "fr_FR", "EN", nullptr},
        {"stored choice leaving the folder", "../x", "fr_FR", "FR", "\"../x\""},
        {"stored choice with a separator", "F/R", "de_DE", "EN", "\"F/R\""},
        {"stored choice with a line break", "F\nR", "fr_FR", "FR", "\"F\\x0aR\""},
    };
    for (const Case& c : cases) {
        Restart();
        Prefs::DeleteAll();
        SetSystemLocale(c.system);
        // This check runs once per process and may forget the stored choice. Calling it while the
        // preferences are still empty uses it up, so the choice written next is left alone.
        Trl::UpdateChangedSystemLanguageID();
        if (c.stored) Prefs::SetString("Language", c.stored);
        LogCapture log;
        EXPECT_EQ(Trl::GetCurrentLanguageCode(), c.code) << c.name;
        EXPECT_TRUE(log.errors.empty()) << c.name;
        // Falling back to English for want of data is silent; a warning belongs to the malformed
        // texts alone. In the last row the line break shows up escaped as \x0a, which keeps the
        // warning on one line.
        if (!c.reset) {
            EXPECT_TRUE(log.warnings.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(log.warnings.size(), 1u) << c.name;
        EXPECT_EQ(log.warnings[0], std::string("Trl: the stored language ") + c.reset +
                                       " is not a language code; the choice is reset and the system language applies")
            << c.name;
        EXPECT_FALSE(Prefs::HasKey("Language")) << c.name;
        // Said once: the choice is gone, and the language loaded is stored as the choice.
        Trl::Init();
        // The same capture is still open, so the count of one covers both the query and the Init
        // after it.
        EXPECT_EQ(log.warnings.size(), 1u) << c.name;
        EXPECT_EQ(Prefs::GetString("Language"), c.code) << c.name;
    }
}

// A new system language outweighs an earlier choice. In the "changed" row the last system language
// was FR and is now GE, so the stored choice goes, together with the syschecked marks of both the
// old and the new language. Without a recorded last language nothing can have changed, so a first
// start only records the current one.
TEST_F(TrlTest, ChangedSystemLanguageForgetsTheChoice) {
    struct Case {
        const char* name;
        const char* last;
        bool forgets;
    } cases[] = {
        {"changed", "FR", true},
        {"same", "GE", false},
        {"first start", nullptr, false},
    };
    for (const Case& c : cases) {
        Restart();
        Prefs::DeleteAll();
        SetSystemLocale("de_DE");
        if (c.last) Prefs::SetString("LastSystemLanguageID", c.last);
        Prefs::SetString("Language", "FR");
        Prefs::SetInt("locFR_syschecked", 1);
        Prefs::SetInt("locGE_syschecked", 1);
        Trl::UpdateChangedSystemLanguageID();
        EXPECT_EQ(Prefs::GetString("LastSystemLanguageID"), "GE") << c.name;
        EXPECT_EQ(Prefs::HasKey("Language"), !c.forgets) << c.name;
        // The order of the two conditions matters: in the first-start row last is null, and
        // building a std::string from it would be undefined. As that row forgets nothing, the
        // first condition already settles it.
        EXPECT_EQ(Prefs::HasKey("locFR_syschecked"), !c.forgets || std::string(c.last) != "FR") << c.name;
        EXPECT_EQ(Prefs::HasKey("locGE_syschecked"), !c.forgets) << c.name;
        // Once per process.
        Prefs::SetString("LastSystemLanguageID", "FR");
        // The stored value now differs from the system's GE again, so a second check that did run
        // would write GE back. FR surviving shows that it did not.
        Trl::UpdateChangedSystemLanguageID();
        EXPECT_EQ(Prefs::GetString("LastSystemLanguageID"), "FR") << c.name;
    }
}

// The line-breaking switches follow the language that is loaded, whereas the font manager is told
// of the one asked for. The FR step separates the two: the switch to French fails, Korean stays
// loaded and the flags remain true, yet the manager is left without a language.
TEST_F(TrlTest, ChineseAndKoreanSwitchLineBreakingAndEveryLoadTellsTheFontManager) {
    WriteAsset("Localization/locEN.txt", "tHello = Hello\n");
    WriteAsset("Localization/locCH.txt", "tHello = 你好\n");
    WriteAsset("Localization/locKO.txt", "tHello = 안녕\n");
    WriteAsset("Localization/GameConfig.txt",
               std::string(baseConfig) + "loc = locCH.txt 1.0 中文 Q\nloc = locKO.txt 1.0 한국어 Q\n");
    auto* fonts = GameObject::Create("FontManager")->AddComponent<FontManager>();
    for (const char* code : {"EN", "CH", "KO"}) fonts->fonts.push_back(NewFont{code, nullptr, 20, 1});
    struct Step { const char* code; bool cjk; } steps[] = {
        {"CH", true}, {"EN", false}, {"KO", true}, {"FR", true},  // French has no text here
        {"KO", true},  // already loaded: only the font manager hears of it
    };
    Trl::Init();
    for (const Step& s : steps) {
        // Cleared before every step, so that a code found afterwards must have been set by this
        // call. This is what shows that the second KO, which has nothing to load, still reaches
        // the manager.
        FontManager::languageID.clear();
        Trl::SetLanguage(s.code, false, false);
        EXPECT_EQ(MUI_data::lineBreakCH, s.cjk) << s.code;
        EXPECT_EQ(MUI_setup_LineBreak::dontRemoveLineBreaks, s.cjk) << s.code;
        EXPECT_EQ(FontManager::languageID, std::string(s.code) == "FR" ? "" : s.code)
            << s.code << ": a language without a font row resets the manager";
    }
    EXPECT_EQ(Trl::Get("tHello"), "안녕");
}

// A Translate takes its mesh's text as the key when it starts, keeps it in oryginalText and shows
// the translation. Keeping the key is what allows a later retranslation, since the mesh by then
// holds the translated words.
TEST_F(TrlTest, TranslateComponentsAndDownloadedLanguage) {
    WriteAsset("Localization/locEN.txt", "tResolution = Resolution\ntHint_0 = Hint\n");
    WriteAsset("Localization/locFR.txt", "tResolution = Résolution\n");
    SetSystemLocale("fr_FR");

    GameObject* shown = GameObject::Create("Shown");
    shown->AddComponent<TextMesh>()->SetText("tResolution");
    Translate* shownTr = shown->AddComponent<Translate>();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<TextMesh>()->SetText("tHint_0");
    hidden->AddComponent<Translate>();
    hidden->SetActive(false);
    // Nothing is asserted on this object. It is there so that the start and the later
    // retranslation also pass over a Translate without a TextMesh.
    GameObject::Create("NoMesh")->AddComponent<Translate>();
    // Components start during a frame, so the translated text can be checked only after one has
    // run; the inactive object is passed over.
    RunFrames(1);
    EXPECT_EQ(shown->GetComponent<TextMesh>()->text(), "Résolution");
    EXPECT_EQ(shownTr->oryginalText, "tResolution");
    EXPECT_EQ(hidden->GetComponent<TextMesh>()->text(), "tHint_0") << "not started yet";

    // A newer French text arrived: the current language is loaded again and every text,
    // shown or not, follows.
    Prefs::SetString("locFR", "tResolution = Définition\ntHint_0 = Astuce\n");
    Prefs::SetString("locFR_ver", "1.1");
    // The call is given only the code; the new text and its version must already be in the
    // preferences, where they take precedence over the French asset.
    Trl::SetDownloadedLanguage("FR", false);
    EXPECT_EQ(shown->GetComponent<TextMesh>()->text(), "Définition");
    EXPECT_EQ(hidden->GetComponent<TextMesh>()->text(), "Astuce");

    // A text changed at run time becomes the new key.
    shown->GetComponent<TextMesh>()->SetText("tHint_0");
    shownTr->TranslateFromStart();
    EXPECT_EQ(shown->GetComponent<TextMesh>()->text(), "Astuce");
    EXPECT_EQ(shownTr->oryginalText, "tHint_0");
}

// The first use of Trl is the arrival of a downloaded language. The call has to build the whole
// table by itself, English first and the stored German text over it, or tOnlyEnglish would come
// back as its own key. There is no German asset, so the text can only come from the preferences.
TEST_F(TrlTest, DownloadedLanguageBeforeTheTableExists) {
    WriteAsset("Localization/locEN.txt", "tHello = Hello\ntOnlyEnglish = English only\n");
    GameConfig::Initialize();
    Prefs::SetString("locGE", "tHello = Hallo\n");
    Prefs::SetString("locGE_ver", "1.0");
    Trl::SetDownloadedLanguage("GE", true);
    EXPECT_EQ(Trl::GetLanguage(), "GE");
    EXPECT_EQ(Trl::Get("tOnlyEnglish"), "English only");
    EXPECT_EQ(Prefs::GetString("Language"), "GE");
}

// The prefix ignores case, unlike a lookup, and the keys come in the order of the text, not
// sorted: tHint_2 stands before tHINT_1. tHin is shorter than the prefix and does not match.
TEST_F(TrlTest, KeysWithPrefix) {
    LoadEnglish("tHint_2 = a\ntOther = b\ntHINT_1 = c\ntHin = d\n");
    EXPECT_EQ(Trl::GetTextsKeysWithPrefixAsList("thint_"), (std::vector<std::string>{"tHint_2", "tHINT_1"}));
    EXPECT_TRUE(Trl::GetTextsKeysWithPrefix("tNone").empty());
}

// The keys of both files are compared in each direction. tC exists only in French and is extra, tA
// exists only in English and is missing, and tB, being in both, appears in neither report.
TEST_F(TrlTest, CompareWithEnglish) {
    WriteAsset("Localization/locEN.txt", "tA = one^two\ntB = b\n");
    WriteAsset("Localization/locFR.txt", "tB = b\ntC = c\n");
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Info) lines.emplace_back(line);
    });
    Trl::Test("FR");
    // The sink writes into the local vector by reference, so it has to be removed before the test
    // ends.
    Log::RemoveSink(sink);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "----------- locFR - 1 extra keys:\ntC\n"), lines.end());
    // Missing keys are listed twice, by name and then with their text. In the full part the line
    // break of "one^two" is written as a new line with a leading blank, the form in which the text
    // format reads a continuation.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "----------- loc FR - 1 missing keys:\ntA\n\n\n----------- Full\ntA=one\n two\n"),
              lines.end());
    EXPECT_TRUE(Trl::GetTextsKeysWithPrefix("t").empty()) << "the table is left empty";
    EXPECT_EQ(Trl::Get("tA"), "one\ntwo") << "and loads again at the next lookup";
}

// A line of a value that starts with # names a speaker, who needs a material in Captains. Anne has
// one and Bosun has none; #NULL and a lone # are accepted. Bosun is used in two entries and the
// check runs twice, yet he is reported once, under the first entry that names him.
TEST_F(TrlTest, SpeakerTagsAreChecked) {
    WriteAsset("Captains/Anne.mat.json", R"({"shader": "Unlit/Texture"})");
    LoadEnglish("tQ1 = #Anne^Hello^#Bosun^Hi^#NULL^x\ntQ2 = #Bosun^Again\ntKeyName_Hash = #\ntPlain = no tags\n");
    LogCapture log;
    Trl::CheckValidTags();
    Trl::CheckValidTags();
    std::vector<std::string> ours;
    // Looking for a missing material may log errors of its own, so only lines with the table's
    // error prefix are compared.
    for (const std::string& e : log.errors)
        if (e.starts_with("########################")) ours.push_back(e);
    EXPECT_EQ(ours, (std::vector<std::string>{"######################## Error in  entry: tQ1 - missing material for Bosun"}));
}

}  // namespace

// The configuration reader, its typed getters and version numbers, the choice of the list
// in force at start-up, developer-mode lines, and the translation list with the sources of
// each language's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/ConfigTestEnv.h"
#include "frame/GameConfig.h"
#include "frame/LocalizationInfo.h"
#include "frame/Platform.h"
#include "online/TwoStringArrays.h"
#include "platform/io/Prefs.h"
#include "support/LogCapture.h"

namespace {

using Pairs = GameConfig::ConfigList;

class GameConfigTest : public ConfigTestEnv {};

struct LineCase {
    const char* name;
    const char* text;
    // Pairs in the order of the lines, with repeated keys kept, so the comparison also fails on a
    // wrong order.
    Pairs expected;
    int errors;
};

TEST_F(GameConfigTest, ReadsLinesCommentsAndSeparators) {
    const LineCase cases[] = {
        {"comment after a value", "Speed = 5 // fast", {{"Speed", "5"}}, 0},
        {"single slash stays", "Path = a/b", {{"Path", "a/b"}}, 0},
        {"address keeps a later note", "Url = http://host/x // note", {{"Url", "http://host/x // note"}}, 0},
        {"scheme test ignores case", "Url = FTP://host//x // note", {{"Url", "FTP://host//x // note"}}, 0},
        {"https address", "Url = HTTPS://h/p", {{"Url", "HTTPS://h/p"}}, 0},
        {"other scheme is cut", "Url = x://host", {{"Url", "x:"}}, 0},
        {"split at the first =", "A = b = c", {{"A", "b = c"}}, 0},
        {"line starting with =", "= x", {{"", "x"}}, 0},
        {"blanks trimmed", "  Key   =   two words  ", {{"Key", "two words"}}, 0},
        {"no = is an error", "Speed 5", {}, 1},
        {"whole-line comment, blank lines", "// note\n\n   \nA = 1", {{"A", "1"}}, 0},
        {"CR LF and order kept", "A = 1\r\nB = 2\r\nA = 3", {{"A", "1"}, {"B", "2"}, {"A", "3"}}, 0},
        {"byte order mark dropped", "\xEF\xBB\xBF" "A = 1", {{"A", "1"}}, 0},
        {"empty value", "A =", {{"A", ""}}, 0},
    };
    for (const LineCase& c : cases) {
        LogCapture log;
        EXPECT_EQ(GameConfig::ReadConfigValues(c.text), c.expected) << c.name;
        EXPECT_EQ(log.errors.size(), static_cast<std::size_t>(c.errors)) << c.name;
    }
}

// The list holds Speed twice and the first match gives 1. Developer lines act as if each were put
// in front of what is there, so Speed = 3 followed by Speed = 4 answers 4. A developer text
// without Speed changes nothing.
TEST_F(GameConfigTest, FirstMatchIgnoringCaseAndDeveloperLinesOverride) {
    struct Case {
        const char* devMode;
        const char* expected;
    } cases[] = {
        {"", "1"},
        {"Speed = 3", "3"},
        {"Speed = 3\nSpeed = 4", "4"},
        {"// only a note\r\nOther = 9", "1"},
    };
    for (const Case& c : cases) {
        Platform::dev_mode_contents = c.devMode;
        const Pairs list = GameConfig::ReadConfigValues("Speed = 1\nspeed = 2");
        EXPECT_EQ(GameConfig::GetConfigValue(&list, "SPEED"), c.expected) << c.devMode;
    }
    Platform::dev_mode_contents.clear();
    // No list at all gives no value, while a list without the key gives an empty string, so a
    // caller can tell the two apart.
    EXPECT_EQ(GameConfig::GetConfigValue(nullptr, "Speed"), std::nullopt);
    const Pairs list = GameConfig::ReadConfigValues("A = 1");
    EXPECT_EQ(GameConfig::GetConfigValue(&list, "Missing"), "");
}

TEST_F(GameConfigTest, TypedGettersReadTheConfigurationInForce) {
    // The asset is written before the first getter call, which loads the list. Tests that change
    // it after that call Restart to have it read again.
    WriteAsset("Localization/GameConfig.txt",
               "GameID = Saltmere2\nConfigVersion = 1.0\n"
               "IntPlain = 42\nIntSpaced =  -7 \nIntBad = 4x\n"
               "BoolOne = 1\nBoolTwo = 2\nBoolZero = 0\nBoolWord = true\n"
               "FloatComma = 1,5\nFloatDot = 2.5\nFloatParen = (3)\nFloatExp = 1e2\nFloatBad = abc\n"
               "Prefix_A = x\nPREFIX_b = y\nNoPrefix = z\nRep = 1\nrep = 2\n");
    // An unreadable number gives 0 with one error, an absent key gives 0 in silence. Blanks around
    // the number do no harm.
    struct IntCase { const char* key; int32_t value; int errors; } ints[] = {
        {"IntPlain", 42, 0}, {"IntSpaced", -7, 0}, {"IntBad", 0, 1}, {"Absent", 0, 0},
    };
    for (const IntCase& c : ints) {
        LogCapture log;
        EXPECT_EQ(GameConfig::GetConfigValueAsInt(c.key), c.value) << c.key;
        EXPECT_EQ(log.errors.size(), static_cast<std::size_t>(c.errors)) << c.key;
    }
    // A bool is read through the int getter: 1 and 2 are true, 0 is false. The word true is no
    // int, so it gives false, and the message names GetConfigValueAsInt.
    struct BoolCase { const char* key; bool value; int errors; } bools[] = {
        {"BoolOne", true, 0}, {"BoolTwo", true, 0}, {"BoolZero", false, 0},
        {"BoolWord", false, 1}, {"Absent", false, 0},
    };
    for (const BoolCase& c : bools) {
        LogCapture log;
        EXPECT_EQ(GameConfig::GetConfigValueAsBool(c.key), c.value) << c.key;
        ASSERT_EQ(log.errors.size(), static_cast<std::size_t>(c.errors)) << c.key;
        if (c.errors) {
            EXPECT_EQ(log.errors[0], "GetConfigValueAsInt(BoolWord) - value is not int: true");
        }
    }
    // A comma is passed over as a group mark and not taken as a decimal point, so 1,5 reads as 15.
    // Parentheses make a number negative, (3) being -3, and exponents are allowed, 1e2 being 100.
    struct FloatCase { const char* key; float value; int errors; } floats[] = {
        {"FloatComma", 15.0f, 0}, {"FloatDot", 2.5f, 0}, {"FloatParen", -3.0f, 0},
        {"FloatExp", 100.0f, 0}, {"FloatBad", 0.0f, 1}, {"Absent", 0.0f, 0},
    };
    for (const FloatCase& c : floats) {
        LogCapture log;
        EXPECT_FLOAT_EQ(GameConfig::GetConfigValueAsFloat(c.key), c.value) << c.key;
        EXPECT_EQ(log.errors.size(), static_cast<std::size_t>(c.errors)) << c.key;
    }
    EXPECT_TRUE(GameConfig::HaveConfigValue("intplain"));
    EXPECT_FALSE(GameConfig::HaveConfigValue("Absent"));
    EXPECT_EQ(GameConfig::GetConfigValues("REP"), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(GameConfig::GetConfigValues("Absent").empty());
    // The prefix is matched ignoring case, but keys come back as written. The arrays run in
    // parallel: the value for array1[i] is array2[i].
    const TwoStringArrays prefixed = GameConfig::GetConfigKeysAndValuesStartingWith("prefix_");
    EXPECT_EQ(prefixed.array1, (std::vector<std::string>{"Prefix_A", "PREFIX_b"}));
    EXPECT_EQ(prefixed.array2, (std::vector<std::string>{"x", "y"}));
}

// The long number weighs up to four parts by 1000000, 10000, 100 and 1, so 1.8.2 gives 1000000 +
// 80000 + 200 = 1080200. The short one uses 1000, 100, 10 and 1: 1000 + 800 + 20 = 1820. Missing
// parts count as 0.
TEST_F(GameConfigTest, VersionNumbers) {
    struct Case {
        const char* version;
        int32_t number;
        int16_t shortNumber;
        // 40.0 gives one error: 40000000 fits int32_t, but 40000 is above the 32767 of int16_t and
        // is held there. 3000.0 gives two, as 3000000000 does not fit int32_t either, and the long
        // number then becomes 0, not the limit. A text that is no version gives 0 and an error
        // from both calls.
        int errors;  // of both calls together
    } cases[] = {
        {"", 0, 0, 0},
        {"1.8.2", 1080200, 1820, 0},
        {"1.12", 1120000, 2200, 0},
        {" 1 . 2 ", 1020000, 1200, 0},
        {"1.2.3.4", 1020304, 1234, 0},
        {"1.2.3.4.5", 0, 0, 2},
        {"40.0", 40000000, 32767, 1},
        {"1.x", 0, 0, 2},
        {"3000.0", 0, 32767, 2},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(GameConfig::GetVersionNumber(c.version), c.number) << c.version;
        EXPECT_EQ(GameConfig::GetVersionNumberShort(c.version), c.shortNumber) << c.version;
        EXPECT_EQ(log.errors.size(), static_cast<std::size_t>(c.errors)) << c.version;
    }
    LogCapture log;
    GameConfig::GetVersionNumber("1.2.3.4.5");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "GetVersionNumber - too many parts in version (max 4): 1.2.3.4.5");
}

TEST_F(GameConfigTest, StoredCopyOnlyWhenSameGameAndNewer) {
    struct Case {
        const char* name;
        const char* stored;  // nullptr: nothing stored
        bool storedInForce;
    } cases[] = {
        {"nothing stored", nullptr, false},
        {"newer, same game", "GameID = Saltmere2\nConfigVersion = 1.1\nSpeed = 9", true},
        {"same version", "GameID = Saltmere2\nConfigVersion = 1.0\nSpeed = 9", false},
        {"older", "GameID = Saltmere2\nConfigVersion = 0.9\nSpeed = 9", false},
        {"other game", "GameID = Other\nConfigVersion = 2.0\nSpeed = 9", false},
        {"id differs in case", "GameID = saltmere2\nConfigVersion = 2.0\nSpeed = 9", false},
        {"no id", "ConfigVersion = 2.0\nSpeed = 9", false},
    };
    for (const Case& c : cases) {
        // The order matters: Restart forgets the lists of the last row, DeleteAll clears its
        // leftovers, and Initialize makes the choice, so the preferences must be filled before it.
        Restart();
        Prefs::DeleteAll();
        if (c.stored) Prefs::SetString("GameConfig", c.stored);
        for (const char* key : {"locEN", "locEN_ver", "locFR", "locDE"}) Prefs::SetString(key, "x");
        GameConfig::Initialize();
        EXPECT_EQ(GameConfig::GetConfigValue("Speed"), c.storedInForce ? "9" : "") << c.name;
        EXPECT_EQ(Prefs::HasKey("GameConfig"), c.storedInForce) << c.name;
        // Downloaded translations of listed languages go with the stored copy.
        EXPECT_EQ(Prefs::HasKey("locEN"), c.storedInForce) << c.name;
        EXPECT_EQ(Prefs::HasKey("locEN_ver"), c.storedInForce) << c.name;
        EXPECT_EQ(Prefs::HasKey("locFR"), c.storedInForce) << c.name;
        EXPECT_TRUE(Prefs::HasKey("locDE")) << c.name << ": not listed, kept";
        EXPECT_EQ(GameConfig::GetApplicationVersion(), "2.3.4") << c.name;
        // The stored texts lack MultiplayerEnabled and read as off, while the built-in text turns
        // it on, so this shows which list answers.
        EXPECT_EQ(GameConfig::IsMultiplayerEnabled(), !c.storedInForce) << c.name << ": read from the list in force";
    }
}

TEST_F(GameConfigTest, StoredCopyReplacesTheBuiltInWholeButNotTheApplicationVersion) {
    Prefs::SetString("GameConfig",
                     "GameID = Saltmere2\nConfigVersion = 1.1\nApplicationVersion = 9.9\nMultiplayerEnabled = 0");
    EXPECT_EQ(GameConfig::GetApplicationVersion(), "2.3.4");
    EXPECT_FALSE(GameConfig::IsMultiplayerEnabled());
    // The built-in text has this key. Not finding it shows that the stored list stands alone, with
    // no fallback for keys it lacks.
    EXPECT_FALSE(GameConfig::HaveConfigValue("MultiplayerDiscoverUPnPOnStart")) << "nothing merged";
    EXPECT_TRUE(GameConfig::GetLocalizationsInfo().empty());
}

TEST_F(GameConfigTest, DeveloperModeFileOverridesAndDecidesTheVersion) {
    WriteDataFile("dev_mode", "Speed = 3\r\nMultiplayerEnabled = 0\r\nConfigVersion = 0.5\n");
    Prefs::SetString("GameConfig", "GameID = Saltmere2\nConfigVersion = 1.1\nSpeed = 9");
    EXPECT_EQ(GameConfig::GetConfigValueAsInt("Speed"), 3);
    EXPECT_FALSE(GameConfig::IsMultiplayerEnabled());
    // The developer line stands in front of both lists, so both read version 0.5 and the
    // built-in text stays in force.
    EXPECT_FALSE(Prefs::HasKey("GameConfig"));
    EXPECT_EQ(GameConfig::GetConfigValue("ApplicationVersion"), "2.3.4");
}

TEST_F(GameConfigTest, MissingBuiltInTextGivesAnEmptyConfiguration) {
    RemoveAsset("Localization/GameConfig.txt");
    LogCapture log;
    EXPECT_EQ(GameConfig::GetConfigValue("GameID"), "");
    EXPECT_EQ(GameConfig::GetApplicationVersion(), "");
    EXPECT_TRUE(GameConfig::GetLocalizationsInfo().empty());
    // One error for three calls: later getters do not try the failed load again.
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(GameConfigTest, TranslationListEntries) {
    // A loc value is split at runs of blanks into file name, version, language name and a
    // question, whose words are joined again with single blanks. Fewer than four pieces are
    // refused. The file name must have nine characters, as the code is the two after loc:
    // locEN.txt gives EN. An underscore in the name becomes a blank.
    const Pairs list = GameConfig::ReadConfigValues(
        "loc = locEN.txt 1.0 English Switch   to    English?\n"
        "loc = locFR.txt 1.2\n"                       // three pieces: skipped
        "loc = locPT.tx 1.0 Portugues Q\n"            // 8 characters: skipped
        "loc = locPTX.txt 1.0 Portugues Q\n"          // 10 characters: skipped
        "loc =   locPT.txt   2.1   Portugues_do_Brasil   Mudar?  \n"
        "LOC = locçé.txt 1.0 Weird Q\n");             // 9 characters counted as text
    LogCapture log;
    const std::vector<LocalizationInfo> entries = GameConfig::GetLocalizationsInfo(&list);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].fileName, "locEN.txt");
    EXPECT_EQ(entries[0].languageCode, "EN");
    EXPECT_EQ(entries[0].version, "1.0");
    EXPECT_EQ(entries[0].name, "English");
    EXPECT_EQ(entries[0].changeLanguageQuestion, "Switch to English?");
    EXPECT_EQ(entries[1].languageCode, "PT");
    EXPECT_EQ(entries[1].version, "2.1");
    EXPECT_EQ(entries[1].name, "Portugues do Brasil");
    EXPECT_EQ(entries[1].changeLanguageQuestion, "Mudar?");
    // Both letters take two bytes in UTF-8, so the file name has 11 bytes and would be refused if
    // bytes were counted.
    EXPECT_EQ(entries[2].languageCode, "çé");
    ASSERT_EQ(log.errors.size(), 3u);
    EXPECT_EQ(log.errors[0], "GetLocalizationsInfo - not enough params in GameConfig loc=locFR.txt 1.2");
    EXPECT_EQ(log.errors[1], "GetLocalizationsInfo - invalid file name length in GameConfig loc=locPT.tx 1.0 Portugues Q");

    EXPECT_EQ(GameConfig::FindLanguageInConfig(entries, "pt"), 1);
    EXPECT_EQ(GameConfig::FindLanguageInConfig(entries, "DE"), -1);
    EXPECT_EQ(GameConfig::GetLanguageVersionFromConfig(&list, "pt"), "2.1");
    // An unlisted language and a missing list both give 0, so a comparison with a stored version
    // finds nothing newer.
    EXPECT_EQ(GameConfig::GetLanguageVersionFromConfig(&list, "DE"), "0");
    EXPECT_EQ(GameConfig::GetLanguageVersionFromConfig(nullptr, "EN"), "0");
}

TEST_F(GameConfigTest, TranslationListOfStoreChannels) {
    const char* text =
        "loc = locEN.txt 1 English Q\nloc = locCH.txt 1 Chinese Q\nloc = locFR.txt 1 French Q\n"
        "loc = locGE.txt 1 German Q\n";
    // A filter key is ignored when its channel is not the one running, as in the first row. An
    // absent or empty key lets the whole list through, but a filter that matches nothing, such as
    // ge for GE, leaves it empty. Results follow the list, not the filter: GE CH gives CH, GE.
    struct Case {
        const char* name;
        bool vexmart;
        bool orvin;
        const char* extra;
        std::vector<std::string> codes;
    } cases[] = {
        {"this build", false, false, "locVexmart = FR GE", {"EN", "CH", "FR", "GE"}},
        {"Vexmart with a filter", true, false, "locVexmart = FR  GE", {"FR", "GE"}},
        {"Vexmart without the key", true, false, "", {"EN", "CH", "FR", "GE"}},
        {"Vexmart with an empty key", true, false, "locVexmart =", {"EN", "CH", "FR", "GE"}},
        {"Orvin puts CH first", false, true, "", {"CH", "EN", "FR", "GE"}},
        {"Orvin with a filter", false, true, "locOrvin = GE CH", {"CH", "GE"}},
        {"Orvin filter is exact", false, true, "locOrvin = ge", {}},
    };
    for (const Case& c : cases) {
        Platform::androidVexmart = c.vexmart;
        Platform::androidOrvin = c.orvin;
        const Pairs list = GameConfig::ReadConfigValues(std::string(text) + c.extra);
        std::vector<std::string> codes;
        for (const LocalizationInfo& info : GameConfig::GetLocalizationsInfo(&list))
            codes.push_back(info.languageCode);
        EXPECT_EQ(codes, c.codes) << c.name;
    }
}

TEST_F(GameConfigTest, WhereALanguageTextComesFrom) {
    // English is spread over three assets. Its text is the first part followed by those numbered 2
    // and 3, joined with line breaks.
    WriteAsset("Localization/locEN.txt", "tA = built-in");
    WriteAsset("Localization/locEN2.txt", "tB = second");
    WriteAsset("Localization/locEN3.txt", "tC = third");
    WriteAsset("Localization/locFR.txt", "tA = intégré");
    GameConfig::Initialize();

    EXPECT_EQ(GameConfig::GetLanguageData("EN"), "tA = built-in\ntB = second\ntC = third");
    EXPECT_EQ(GameConfig::GetLanguageDataVersion("EN"), "1.0");
    EXPECT_TRUE(GameConfig::HaveLanguageData("EN"));

    // A downloaded text comes first; the second and third parts stay the built-in ones.
    Prefs::SetString("locEN", "tA = downloaded");
    Prefs::SetString("locEN_ver", "1.3");
    EXPECT_EQ(GameConfig::GetLanguageData("EN"), "tA = downloaded\ntB = second\ntC = third");
    EXPECT_EQ(GameConfig::GetLanguageDataVersion("EN"), "1.3");

    // A text stored without its version counts as having no data.
    Prefs::SetString("locFR", "tA = sans version");
    // The built-in French text and its listed 1.0 do not step in: the stored text hides them and,
    // having no version, counts as 0.
    EXPECT_EQ(GameConfig::GetLanguageDataVersion("FR"), "0");
    EXPECT_FALSE(GameConfig::HaveLanguageData("FR"));

    // Listed without any text, or not listed at all.
    WriteAsset("Localization/GameConfig.txt", std::string(baseConfig) + "loc = locGE.txt 1.0 Deutsch Q\n");
    Restart();
    EXPECT_FALSE(GameConfig::HaveLanguageData("GE"));
    EXPECT_EQ(GameConfig::GetLanguageData("GE"), "");
    WriteAsset("Localization/locPT.txt", "tA = pt");
    // The version and HaveLanguageData go by the list, GetLanguageData does not: the asset exists,
    // so its text is returned although PT is unlisted.
    EXPECT_EQ(GameConfig::GetLanguageDataVersion("PT"), "0");
    EXPECT_FALSE(GameConfig::HaveLanguageData("PT"));
    EXPECT_EQ(GameConfig::GetLanguageData("PT"), "tA = pt");
}

TEST_F(GameConfigTest, LanguageCodesThatWouldLeaveTheFolderAreRefused) {
    WriteAsset("Localization/locEN.txt", "tA = a");
    // Puts an asset outside Localization, and below a stored text with a version under the name
    // built from ../x. An empty answer then comes from the refusal, not from a lack of data.
    WriteAsset("x.txt", "tA = outside");
    Prefs::SetString("loc../x", "tA = stored");
    Prefs::SetString("loc../x_ver", "5");
    for (const char* code : {"../x", "..", "/x", "a\\b", "E\nN", ""}) {
        LogCapture log;
        EXPECT_FALSE(GameConfig::HaveLanguageData(code)) << code;
        EXPECT_EQ(GameConfig::GetLanguageData(code), "") << code;
        EXPECT_EQ(log.errors.size(), 2u) << code;
    }
}

TEST_F(GameConfigTest, StripExtFromLanguageFileName) {
    EXPECT_EQ(GameConfig::StripExtFromLanguageFileName("locFR.txt"), "locFR");
    LogCapture log;
    // A name of another length falls back to the bare code EN, without loc in front, and logs one
    // error.
    EXPECT_EQ(GameConfig::StripExtFromLanguageFileName("locFR.tx"), "EN");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "StripExtFromLanguageFileName - invalid file name length: locFR.tx");
}

TEST_F(GameConfigTest, ServerAddressByBuildChannel) {
    Platform::androidOrvin = true;  // a build that fetches nothing at start-up
    // The base address names no channel. GetServerUrl adds the folder from the flags as they are
    // at the call, which lets one component serve all the rows.
    GameConfig* config = CreateConfig("https://h/Saltmere2");
    struct Case {
        const char* name;
        bool* flag;
        const char* channel;
    } cases[] = {
        {"this build", nullptr, "Android"},
        {"iOS", &Platform::iOS, "iOS"},
        {"Steam", &Platform::steam, "Steam"},
        {"macOS", &Platform::macOsStandalone, "OSX"},
        {"Vexmart", &Platform::androidVexmart, "Vexmart"},
        {"Windows store", &Platform::winStore, "WindowsStore"},
    };
    for (const Case& c : cases) {
        // Clears the flag of the row before, and in the first row the Orvin flag set above, so at
        // most one flag is on.
        Platform::ResetForTests();
        if (c.flag) *c.flag = true;
        EXPECT_EQ(config->GetServerUrl(), std::string("https://h/Saltmere2/") + c.channel) << c.name;
    }
    Platform::ResetForTests();
    Platform::iOS = Platform::steam = true;
    EXPECT_EQ(config->GetServerUrl(), "https://h/Saltmere2/iOS") << "iOS is tested first";

    // The defaults: the configured host, the game's folder and the channel.
    GameConfig defaults;
    EXPECT_EQ(defaults.serverUrl, "http://" + GameConfig::GameServerHost() + "/Saltmere2/Android");
    EXPECT_EQ(defaults.serverUrl_Steam, "http://" + GameConfig::GameServerHost() + "/Saltmere2/Steam");
}

}  // namespace

/*
 * Checks that the settings in MUI_data, 23 saved switches and 12 sliders, survive being written as
 * one text record and read back. The data under test is static, as are the platform flags, the
 * native bridge, the screen and the decimal separator, so the fixture and the table-driven tests
 * reset or set that state before they call Init or Load. Values travel from the setters through
 * Save into Prefs and a store file in a temporary directory, and come back through Load. Some
 * tests skip the setters and put a raw record under the key, to reach text that the setters would
 * not produce. The last test stands apart from the fixture and checks where the decimal separator
 * comes from.
 */
#include "platform/core/Engine.h"
#include "platform/core/TestResets.h"
#include "platform/io/IoTestSupport.h"
#include "ui/MUI_data.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/NativeBridge.h"
#include "frame/Platform.h"
#include "platform/core/GameObject.h"
#include "platform/io/Prefs.h"
#include "platform/io/PrefsStore.h"
#include "platform/render/Screen.h"
#include "support/LogCapture.h"
#include "ui/DeviceNumberFormat.h"

namespace {

using iotest::ScopedEnv;
using iotest::TempDir;

// Tests write raw records under this key and read the saved text back from it, so it must be the
// key that MUI_data itself uses.
const char* const testKey = "MUI_data2";
// The record Init gives on a phone, as the settings screens and older builds know it.
const char* const phoneDefaults = "11111010101010111001000|1x1x0.4x1x1x1x1x0.5x0.5x1x1x0.6";
// The same twelve values as the slider part of phoneDefaults, in index order. They are compared
// with exact float equality, not with a tolerance.
const std::vector<float> defaultSliders = {1, 1, 0.4f, 1, 1, 1, 1, 0.5f, 0.5f, 1, 1, 0.6f};

// The casts let loops walk the enums by index and let tests pass values that have no enumerator,
// such as 23 or -1.
eCheck C(int i) { return static_cast<eCheck>(i); }
eSlider S(int i) { return static_cast<eSlider>(i); }
eCheckNotSaved NS(int i) { return static_cast<eCheckNotSaved>(i); }

// Spells the switches in index order, so the result can be compared directly with the part of a
// record before the bar. The third character, for instance, is eCheck::music.
std::string Switches() {
    std::string s;
    for (int i = 0; i < MUI_data::countB; ++i) s += MUI_data::Get(C(i)) ? '1' : '0';
    return s;
}

// Collects the sliders in index order through the public getter, matching the order of the pieces
// between the x marks in a record.
std::vector<float> Sliders() {
    std::vector<float> v;
    for (int i = 0; i < MUI_data::countF; ++i) v.push_back(MUI_data::GetFloat(S(i)));
    return v;
}

// Answers the system-feature queries of the Android build from a fixed set.
class FeatureBridge : public NativeBridge {
public:
    // The set is taken by value and moved in, so each bridge owns its features and a table row can
    // be passed without being changed.
    explicit FeatureBridge(std::set<std::string> features) : features_(std::move(features)) {}
    bool HasSystemFeature(const std::string& feature) override { return features_.count(feature) > 0; }
    int KeyboardConfiguration() override { return 1; }
    int HardKeyboardHidden() override { return 1; }

private:
    std::set<std::string> features_;
};

const char* const pcFeature = "com.google.android.play.feature.HPE_EXPERIENCE";
const char* const chromeOsFeature = "org.chromium.arc";

class MUI_dataTest : public ::testing::Test {
protected:
    // The general reset comes first so that it cannot undo what follows. The bridge starts with no
    // features, and the fixed point keeps the record text independent of the locale of the machine
    // that runs the tests.
    void SetUp() override {
        TestResets::RunAll();
        Platform::SetNativeBridge(std::make_unique<FeatureBridge>(std::set<std::string>{}));
        Screen::Reset();
        DeviceNumberFormat::SetDecimalSeparatorOverride(".");
        UseStore();
    }
    // Prefs is reset while the temporary directory still exists: gtest destroys the fixture, and
    // tmp with it, only after TearDown has run.
    void TearDown() override {
        Prefs::Reset();
        DeviceNumberFormat::SetDecimalSeparatorOverride(std::nullopt);
        TestResets::RunAll();
    }
    // A fresh store on the test's file (what the next process start would see).
    void UseStore() {
        auto store = std::make_unique<PrefsStore>(tmp / "prefs.sqlite");
        ASSERT_TRUE(store->Open());
        // Ownership passes to Prefs, so the fixture keeps no pointer to the store and a later call
        // simply hands over another one.
        Prefs::UseStore(std::move(store));
    }
    // Saves, then reads the record back as a new process would.
    void SaveAndReload() {
        // The order matters: the record is saved first, then the values in memory are reset and a
        // new store is opened on the same file. What Load yields afterwards can therefore come
        // only from the disk, not from values left in memory.
        ASSERT_TRUE(MUI_data::Save());
        MUI_data::ResetForTests();
        UseStore();
        ASSERT_TRUE(MUI_data::CanLoad());
        MUI_data::Load();
    }
    TempDir tmp;
};

// --- Defaults and the record's text --------------------------------------------------------

TEST_F(MUI_dataTest, InitGivesTheDefaultsAndTheKnownRecord) {
    MUI_data::Init();
    EXPECT_EQ(Switches(), "11111010101010111001000");
    EXPECT_EQ(Sliders(), defaultSliders);
    ASSERT_TRUE(MUI_data::Save());
    EXPECT_EQ(Prefs::GetString(testKey), phoneDefaults);

    // Only the separator changes between the two saves, so the values stay and just their spelling
    // differs: 0.4 becomes 0,4, while the bar and the x marks remain as they were.
    DeviceNumberFormat::SetDecimalSeparatorOverride(",");
    ASSERT_TRUE(MUI_data::Save());
    EXPECT_EQ(Prefs::GetString(testKey), "11111010101010111001000|1x1x0,4x1x1x1x1x0,5x0,5x1x1x0,6");
}

// Each row sets up a complete platform and expects one default. The feature rows show that a
// queried feature counts only when the google flag is set: the same pcFeature gives true with it
// and false without it.
TEST_F(MUI_dataTest, HighFpsDefaultFollowsTheBuildAndTheDisplay) {
    struct Case {
        const char* name;
        bool android, google, iOS;
        std::set<std::string> features;
        int refreshRate;
        // On a desktop the expected value is not a simple threshold on the rate: 60 and 1 Hz turn
        // the switch on, while 0, 75 and 144 Hz leave it off.
        bool expected;
    };
    const Case cases[] = {
        {"phone", true, true, false, {}, 120, false},
        {"store's PC edition", true, true, false, {pcFeature}, 144, true},
        {"ChromeOS", true, true, false, {chromeOsFeature}, 0, true},
        {"other Android store: no feature queries", true, false, false, {pcFeature}, 60, false},
        {"iOS", false, false, true, {}, 60, false},
        {"desktop 60 Hz", false, false, false, {}, 60, true},
        {"desktop 1 Hz", false, false, false, {}, 1, true},
        {"desktop unknown rate", false, false, false, {}, 0, false},
        {"desktop 75 Hz", false, false, false, {}, 75, false},
        {"desktop 144 Hz", false, false, false, {}, 144, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row set. The flags, the bridge and the refresh rate must all be
        // in place before Init, because the default is chosen there.
        Platform::ResetForTests();
        Platform::android = c.android;
        Platform::google = c.google;
        // Derived rather than listed in the table, so a row cannot claim to be Android or iOS
        // without also being mobile.
        Platform::mobile = c.android || c.iOS;
        Platform::iOS = c.iOS;
        Platform::SetNativeBridge(std::make_unique<FeatureBridge>(c.features));
        Screen::SetSize(1280, 720, 96, c.refreshRate);
        MUI_data::Init();
        EXPECT_EQ(MUI_data::Get(eCheck::highFPS), c.expected);
    }
}

// --- Round trips -----------------------------------------------------------------------------

TEST_F(MUI_dataTest, RecordRoundTripsExactlyInEitherNumberFormat) {
    // Slider values a drag can leave, including ones whose shortest text needs 9 digits or
    // an exponent.
    const std::vector<std::vector<float>> sliderSets = {
        defaultSliders,
        {0, 1, 0.1f, 1.0f / 3, 0.123456789f, 1e-5f, std::nextafter(1.0f, 0.0f), 7e-8f, 0.5f,
         2.0f / 3, 0.999f, 0.0001234f},
        {0.7f, 0.3f, 0.25f, 0.75f, 0.01f, 0.99f, 0.45f, 0.55f, 0.2f, 0.8f, 0.6f, 0.4f},
    };
    const std::vector<std::string> switchSets = {
        "11111010101010111001000",
        "00000000000000000000000",
        "11111111111111111111111",
        "10101010101010101010101",
    };
    for (const char* separator : {".", ",", "\xD9\xAB" /* U+066B Arabic decimal separator */}) {
        // Every slider set is tried with every separator, and the same separator is used for
        // saving and for loading within one pass.
        for (size_t k = 0; k < sliderSets.size(); ++k) {
            SCOPED_TRACE(std::string("separator ") + separator + ", set " + std::to_string(k));
            DeviceNumberFormat::SetDecimalSeparatorOverride(separator);
            // Starts each pass from the defaults, so nothing loaded in the pass before can stand
            // in for a value that failed to be set.
            MUI_data::Init();
            const std::string& switches = switchSets[k % switchSets.size()];
            for (int i = 0; i < MUI_data::countB; ++i) MUI_data::Set(C(i), switches[i] == '1');
            for (int i = 0; i < MUI_data::countF; ++i) MUI_data::SetFloat(S(i), sliderSets[k][i]);
            const std::string want = Switches();  // controlAcc as the build keeps it
            SaveAndReload();

            EXPECT_EQ(Switches(), want);
            EXPECT_EQ(Sliders(), sliderSets[k]);  // bit for bit
            EXPECT_TRUE(MUI_data::ready);
            const std::string record = Prefs::GetString(testKey);
            // Takes the text after the first bar, because the switch part has no numbers that a
            // separator could affect.
            const std::string sliders = record.substr(record.find('|') + 1);
            if (std::string(separator) == ",") {
                EXPECT_EQ(sliders.find('.'), std::string::npos) << record;
            } else {
                // Both the point and the Arabic separator come here. Neither a comma nor the first
                // byte of the Arabic sign may appear, so the device's own separator is not copied
                // into the record unless it is a comma.
                EXPECT_EQ(sliders.find(','), std::string::npos) << record;
                EXPECT_EQ(sliders.find('\xD9'), std::string::npos) << record;
            }
        }
    }
}

TEST_F(MUI_dataTest, ValuesReadOutsideTheRangeAreKeptAndWrittenBack) {
    // The record is stored directly because SetFloat would clamp these values to 0 and 1. Load
    // applies no such limit: 1.5, -0.25 and 1e+3, which is 1000, all arrive unchanged.
    Prefs::SetString(testKey, "11111010101010111001000|1.5x-0.25x0.4x1x1x1x1x0.5x0.5x1x1x1e+3");
    MUI_data::Load();
    EXPECT_EQ(MUI_data::GetFloat(eSlider::volumeInterface), 1.5f);
    EXPECT_EQ(MUI_data::GetFloat(eSlider::volumeBattle), -0.25f);
    EXPECT_EQ(MUI_data::GetFloat(eSlider::volumeNature), 1000.0f);
    const std::vector<float> want = Sliders();
    // Changing the separator here makes the second half cover writing and reading with a comma as
    // well, including the negative value and the large one.
    DeviceNumberFormat::SetDecimalSeparatorOverride(",");
    SaveAndReload();
    EXPECT_EQ(Sliders(), want);
}

// --- Reading records -------------------------------------------------------------------------

TEST_F(MUI_dataTest, AbsentOrPartialRecordsKeepTheDefaultsOfWhatTheyLack) {
    struct Case {
        const char* name;
        std::optional<std::string> record;  // none: no record stored
        std::string switches;
        std::vector<float> sliders;
    };
    const std::string d = "11111010101010111001000";
    const std::vector<float> ds = defaultSliders;
    // Missing and empty pieces are treated alike. In "x0.2xx0.3x" the pieces are empty, 0.2,
    // empty, 0.3 and empty, so sliders 0 and 2 keep 1 and 0.4 while 1 and 3 change. In "2a 1-1"
    // only the two characters 1 turn a switch on, giving 000101.
    const Case cases[] = {
        {"absent", std::nullopt, d, ds},
        {"empty", "", d, ds},
        {"switches only, no bar", "00000000000000000000000", std::string(23, '0'), ds},
        {"switches and an empty slider part", "00000000000000000000000|", std::string(23, '0'), ds},
        {"older, shorter switch part", "0000|0.25", "0000" + d.substr(4),
         {0.25f, 1, 0.4f, 1, 1, 1, 1, 0.5f, 0.5f, 1, 1, 0.6f}},
        {"longer switch part is read to 23", std::string(23, '0') + "1111|", std::string(23, '0'), ds},
        {"fewer sliders", d + "|0.1x0.2x0.3", d, {0.1f, 0.2f, 0.3f, 1, 1, 1, 1, 0.5f, 0.5f, 1, 1, 0.6f}},
        {"empty pieces keep their defaults", d + "|x0.2xx0.3x", d,
         {1, 0.2f, 0.4f, 0.3f, 1, 1, 1, 0.5f, 0.5f, 1, 1, 0.6f}},
        {"more sliders than 12", d + "|0x0x0x0x0x0x0x0x0x0x0x0x0.5x0.5", d, std::vector<float>(12, 0)},
        {"a second bar ends the slider part", d + "|0.1x0.2|0.3", d,
         {0.1f, 0.2f, 0.4f, 1, 1, 1, 1, 0.5f, 0.5f, 1, 1, 0.6f}},
        {"characters other than 1 are off", "2a 1-1" + d.substr(6), "000101" + d.substr(6), ds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MUI_data::ResetForTests();
        // Removes the record of the row before, without which a row that has no record would not
        // really test an absent one.
        Prefs::DeleteAll();
        if (c.record) Prefs::SetString(testKey, *c.record);
        // An empty string still counts as a record that can be loaded; only a missing key does
        // not. Load works in both cases and sets ready.
        EXPECT_EQ(MUI_data::CanLoad(), c.record.has_value());
        MUI_data::Load();
        EXPECT_TRUE(MUI_data::ready);
        EXPECT_EQ(Switches(), c.switches);
        EXPECT_EQ(Sliders(), c.sliders);
    }
}

TEST_F(MUI_dataTest, SliderPiecesReadInEitherFormatAndMalformedOnesGiveZero) {
    struct Case {
        std::string piece;
        float expected;
        bool warned;
    };
    // One comma or one point may act as the separator, but a second one makes the piece malformed.
    // A piece holding only a space is malformed too and gives 0 with a warning, unlike a wholly
    // empty piece, which keeps its default silently.
    const Case cases[] = {
        {"0,4", 0.4f, false},        // written where the decimal separator is a comma
        {"0.4", 0.4f, false},
        {" 0,75 ", 0.75f, false},    // white space around
        {"+0.5", 0.5f, false},
        {"5e-1", 0.5f, false},
        {"2,5E-1", 0.25f, false},
        {"0.5-", -0.5f, false},      // a trailing sign is part of the number style
        {"abc", 0, true},
        {"0.4.5", 0, true},
        {"0,4,5", 0, true},
        {"1 0", 0, true},
        {"--1", 0, true},
        {" ", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("piece \"" + c.piece + "\"");
        // Created anew for each row, so the count checked at the end holds only the warnings of
        // this row's load.
        LogCapture log;
        MUI_data::ResetForTests();
        // The piece stands third, between known neighbours. The default there is 0.4, so a result
        // of 0 shows that a malformed piece replaces the default instead of leaving it.
        Prefs::SetString(testKey, "11111010101010111001000|1x1x" + c.piece + "x0.9");
        MUI_data::Load();
        EXPECT_EQ(MUI_data::GetFloat(eSlider::volumeMusic), c.expected);
        EXPECT_EQ(MUI_data::GetFloat(eSlider::scopeZoom), 0.9f) << "reading goes on after the piece";
        EXPECT_EQ(MUI_data::GetFloat(eSlider::volumeInterface), 1.0f);
        EXPECT_EQ(log.warnings.size(), c.warned ? 1u : 0u);
    }
}

TEST_F(MUI_dataTest, TiltSteeringStaysOnOnlyOnPhonesAndTablets) {
    struct Case {
        const char* name;
        bool mobile;
        std::set<std::string> features;
        bool expected;
    };
    const Case cases[] = {
        {"phone", true, {}, true},
        {"store's PC edition", true, {pcFeature}, false},
        {"desktop", false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::ResetForTests();
        Platform::mobile = c.mobile;
        Platform::SetNativeBridge(std::make_unique<FeatureBridge>(c.features));
        // The sixth character is controlAcc. It is on here and off in the defaults, so a true
        // result must come from the record, and a false one shows that the stored value was
        // overridden.
        Prefs::SetString(testKey, "11111110101010111001000|");
        MUI_data::Load();
        EXPECT_EQ(MUI_data::Get(eCheck::controlAcc), c.expected);
        EXPECT_TRUE(MUI_data::Get(eCheck::sailOptimal)) << "the other switches are read as stored";
    }
}

// --- Setters and the unsaved switches --------------------------------------------------------

TEST_F(MUI_dataTest, SettersClampAndIgnoreIndexesOutsideTheirLists) {
    MUI_data::Init();
    const struct {
        float in, stored;
    } floats[] = {{1.7f, 1}, {-0.2f, 0}, {0.3f, 0.3f}, {1, 1}, {0, 0}};
    for (const auto& f : floats) {
        MUI_data::SetFloat(eSlider::volumeBattle, f.in);
        EXPECT_EQ(MUI_data::GetFloat(eSlider::volumeBattle), f.stored) << f.in;
    }

    const std::string switches = Switches();
    const std::vector<float> sliders = Sliders();
    // Valid switch indexes run from 0 to 22, so 23 is the first one past the end. Set and SetNS
    // must leave all values alone when given a wrong index.
    MUI_data::Set(C(23), true);
    MUI_data::Set(C(-1), true);
    MUI_data::SetNS(NS(3), true);
    MUI_data::SetNS(NS(-1), true);
    EXPECT_EQ(Switches(), switches);
    EXPECT_EQ(Sliders(), sliders);
    for (int i = 0; i < MUI_data::countNS; ++i) EXPECT_FALSE(MUI_data::GetNS(NS(i)));

    // The readers and flips that expect a valid index report a wrong one and change nothing.
    LogCapture log;
    EXPECT_FALSE(MUI_data::Get(C(23)));
    MUI_data::Switch(C(40));
    EXPECT_EQ(MUI_data::GetFloat(S(12)), 0.0f);
    MUI_data::SetFloat(S(-3), 0.5f);
    EXPECT_FALSE(MUI_data::GetNS(NS(3)));
    MUI_data::SwitchNS(NS(7));
    // One error for each of the six calls above; the getters among them also return false or 0.
    EXPECT_EQ(log.errors.size(), 6u);
    EXPECT_EQ(Switches(), switches);
    EXPECT_EQ(Sliders(), sliders);

    MUI_data::Switch(eCheck::music);
    EXPECT_FALSE(MUI_data::Get(eCheck::music));
    MUI_data::Switch(eCheck::music);
    EXPECT_TRUE(MUI_data::Get(eCheck::music));
}

TEST_F(MUI_dataTest, UnsavedSwitchesNeverReachTheRecord) {
    // Checked before Init has run, so the switches must be off without any setup.
    for (int i = 0; i < MUI_data::countNS; ++i) EXPECT_FALSE(MUI_data::GetNS(NS(i))) << "off at start";
    MUI_data::Init();
    ASSERT_TRUE(MUI_data::Save());
    const std::string before = Prefs::GetString(testKey);

    MUI_data::SetNS(eCheckNotSaved::freeCamera, true);
    MUI_data::SwitchNS(eCheckNotSaved::autoFire);
    EXPECT_TRUE(MUI_data::GetNS(eCheckNotSaved::freeCamera));
    EXPECT_TRUE(MUI_data::GetNS(eCheckNotSaved::autoFire));
    ASSERT_TRUE(MUI_data::Save());
    EXPECT_EQ(Prefs::GetString(testKey), before);

    // Init and Load leave them as they are; a new process starts with them off.
    MUI_data::Init();
    MUI_data::Load();
    EXPECT_TRUE(MUI_data::GetNS(eCheckNotSaved::freeCamera));
    EXPECT_TRUE(MUI_data::GetNS(eCheckNotSaved::autoFire));
    MUI_data::SwitchNS(eCheckNotSaved::autoFire);
    EXPECT_FALSE(MUI_data::GetNS(eCheckNotSaved::autoFire));
    // autoFire has just been switched off again, so freeCamera is the one still on. Finding it off
    // afterwards shows that the value was not carried through the record.
    SaveAndReload();
    EXPECT_FALSE(MUI_data::GetNS(eCheckNotSaved::freeCamera));
}

// --- Sensitivities, saving -------------------------------------------------------------------

TEST_F(MUI_dataTest, SensitivityFactorsMapTheSliders) {
    // The points lie on two straight lines that meet at 0.5. Below it a slider of 0.25 gives 0.3 +
    // 1.4 × 0.25 = 0.65; above it 0.75 gives 1 + 2 × 0.25 = 1.5.
    const struct {
        float slider, factor;
    } cases[] = {{0, 0.3f}, {0.25f, 0.65f}, {0.5f, 1}, {0.75f, 1.5f}, {1, 2}};
    MUI_data::Init();
    for (const auto& c : cases) {
        MUI_data::SetFloat(eSlider::zoomSensitivity, c.slider);
        // The other slider gets the mirrored value, so a getter that read the wrong one would be
        // noticed: at 0 it would return 2 instead of 0.3.
        MUI_data::SetFloat(eSlider::accelerometerSensitivity, 1 - c.slider);
        EXPECT_NEAR(MUI_data::GetZoomSensitivity(), c.factor, 1e-6f) << c.slider;
        MUI_data::SetFloat(eSlider::accelerometerSensitivity, c.slider);
        EXPECT_NEAR(MUI_data::GetAccelerometerSensitivity(), c.factor, 1e-6f) << c.slider;
    }
}

TEST_F(MUI_dataTest, ClickOnASettingsButtonStoresTheRecordOnDisk) {
    GameObject* button = GameObject::Create("SaveSettings");
    button->AddComponent<MUI_data>();
    MUI_data::Init();
    MUI_data::Set(eCheck::music, false);
    button->SendMessage("Click");

    // A second store on the same file reads what the click wrote to disk, so a value held only in
    // the memory of Prefs would not pass.
    PrefsStore onDisk(tmp / "prefs.sqlite");
    ASSERT_TRUE(onDisk.Open());
    EXPECT_EQ(onDisk.GetString(testKey), "11011010101010111001000|1x1x0.4x1x1x1x1x0.5x0.5x1x1x0.6");
}

TEST_F(MUI_dataTest, SaveReportsAStoreThatCannotWrite) {
    // Replaces the fixture's working store with one on which Open was never called, so writing has
    // to fail.
    Prefs::UseStore(std::make_unique<PrefsStore>(tmp / "never-opened.sqlite"));
    MUI_data::Init();
    LogCapture log;
    EXPECT_FALSE(MUI_data::Save());
    EXPECT_FALSE(log.errors.empty());
    EXPECT_EQ(Prefs::GetString(testKey), phoneDefaults) << "the record stays in memory";
}

// --- The device's number format --------------------------------------------------------------

TEST(DeviceNumberFormatTest, ReadsTheEnvironmentsLocaleAndFallsBackToAPoint) {
    DeviceNumberFormat::SetDecimalSeparatorOverride(std::nullopt);
    // By the POSIX rules LC_ALL takes precedence over LC_NUMERIC and LANG. Both are unset here so
    // that LC_ALL alone decides in the loop.
    ScopedEnv numeric("LC_NUMERIC", std::nullopt);
    ScopedEnv lang("LANG", std::nullopt);
    for (const char* locale : {"C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"}) {
        ScopedEnv all("LC_ALL", std::string(locale));
        EXPECT_EQ(DeviceNumberFormat::DecimalSeparator(), ".") << locale;
    }
    DeviceNumberFormat::SetDecimalSeparatorOverride(",");
    EXPECT_EQ(DeviceNumberFormat::DecimalSeparator(), ",");
    // This test has no fixture to clean up after it, so it removes its own override; otherwise the
    // comma would remain for whatever runs next in the process.
    DeviceNumberFormat::SetDecimalSeparatorOverride(std::nullopt);
}

}  // namespace

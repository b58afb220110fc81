// Tests of the ship-name generator: the resource layout (sections, headers, trimmed words),
// the draw order, malformed patterns, and the shipped word lists.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frame/NameGenerator.h"
#include "platform/core/TestResets.h"
#include "platform/io/Resources.h"
#include "platform/math/Random.h"
#include "support/LogCapture.h"

namespace {

// Feeds the generator short hand-written texts, or points it at a resource folder, then compares
// both what was parsed and what is returned. Parsing shows in the static lists names and data;
// drawing is checked through Get after reseeding Random, so a result depends on the seed alone.
// The generator's state is static and would leak between tests, so it is cleared before each one,
// and the resource root is put back afterwards. A LogCapture has to exist before the call whose
// messages it counts.
class NameGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { NameGenerator::ResetForTests(); }
    void TearDown() override {
        TestResets::RunAll();
        Resources::SetRoot({});
    }
};

TEST_F(NameGeneratorTest, SectionsGiveListsAndTheHeaderGivesPatterns) {
    // The numbers in a pattern are section positions counted from 0, and "+" joins lists: "0+1"
    // gives a word of Names, a space and a word of Second.
    NameGenerator::SetNamesFromText(
        "ignored text\n@Names 0 0+1\nBlack \r\nRed\n\n@Second\nGull\r\nWave  \n\n");
    ASSERT_EQ(NameGenerator::names.size(), 2u);
    EXPECT_EQ(NameGenerator::names[0].names, (std::vector<std::string>{"Black", "Red"}));
    EXPECT_EQ(NameGenerator::names[1].names, (std::vector<std::string>{"Gull", "Wave"}));
    ASSERT_EQ(NameGenerator::data.size(), 2u);
    EXPECT_EQ(NameGenerator::data[0].index, (std::vector<int32_t>{0}));
    EXPECT_EQ(NameGenerator::data[1].index, (std::vector<int32_t>{0, 1}));

    // Pattern "0" gives 2 names and "0+1" gives 2 x 2 = 4, so six are possible, and the 200 seeds
    // have to reach every one.
    const std::set<std::string> allowed{"Black", "Red", "Black Gull", "Black Wave", "Red Gull", "Red Wave"};
    std::set<std::string> seen;
    for (int seed = 0; seed < 200; ++seed) {
        Random::InitState(seed);
        const std::string name = NameGenerator::Get();
        ASSERT_TRUE(allowed.count(name)) << name;
        seen.insert(name);
    }
    EXPECT_EQ(seen, allowed);
}

TEST_F(NameGeneratorTest, DrawsPatternThenOneWordPerListInOrder) {
    NameGenerator::SetNamesFromText("@L 0+1+0 1\nA\nB\nC\n\n@M\nX\nY\n\n@End\n\n");
    // The expected name is built with the same draws in the same order: the pattern first, then
    // one word per list from left to right. The upper bound of Range is exclusive, and list 0 is
    // drawn afresh for the third word.
    for (int seed = 0; seed < 20; ++seed) {
        Random::InitState(seed);
        const int pattern = Random::Range(0, 2);
        std::string expected;
        if (pattern == 0) {
            const char* a = "ABC";
            const char* m = "XY";
            expected += a[Random::Range(0, 3)];
            expected += ' ';
            expected += m[Random::Range(0, 2)];
            expected += ' ';
            expected += a[Random::Range(0, 3)];
        } else {
            expected = Random::Range(0, 2) == 0 ? "X" : "Y";
        }
        // This value comes from the generator state left by the expected draws, so it matches
        // later only if Get used up equally many.
        const float after = Random::value();
        Random::InitState(seed);
        EXPECT_EQ(NameGenerator::Get(), expected);
        EXPECT_EQ(Random::value(), after);  // no extra draws
    }
}

TEST_F(NameGeneratorTest, MalformedPatternsAreDroppedAndReported) {
    LogCapture log;
    // "x" is no number, "5" and "1" name a missing and an empty list, "0+" has an empty part;
    // the last section's header gives no patterns.
    NameGenerator::SetNamesFromText("@H x 5 1 0+ 0\nA\n\n@Empty\n\n@Last 0\nZ\n\n");
    ASSERT_EQ(NameGenerator::data.size(), 1u);
    EXPECT_EQ(NameGenerator::data[0].index, (std::vector<int32_t>{0}));
    EXPECT_TRUE(NameGenerator::names[1].names.empty());
    // One warning for each dropped entry: x, 5, 1 and 0+. The last header's 0 adds none.
    EXPECT_EQ(log.warnings.size(), 4u);
    EXPECT_EQ(NameGenerator::Get(), "A");

    // A section shorter than three lines has no words.
    log.warnings.clear();
    // Section H has only its header, so list 0 is empty and pattern "0" is dropped. With no
    // pattern left, Get returns an empty string and logs one error.
    NameGenerator::SetNamesFromText("@H 0\n@Last\n\n");
    EXPECT_TRUE(NameGenerator::names[0].names.empty());
    EXPECT_TRUE(NameGenerator::data.empty());
    EXPECT_FALSE(log.warnings.empty());
    EXPECT_EQ(NameGenerator::Get(), "");
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(NameGeneratorTest, PatternsStopAt512) {
    std::string header = "@H";
    for (int i = 0; i < 600; ++i) header += " 0";
    LogCapture log;
    NameGenerator::SetNamesFromText(header + "\nA\n\n@Last\n\n");
    EXPECT_EQ(NameGenerator::data.size(), 512u);
    // The 600 patterns are valid, and the 88 beyond the limit share a single warning.
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(NameGeneratorTest, MissingResourceIsLoggedOnce) {
    const std::string empty = std::string(GALEBORN_BINARY_DIR) + "/no-assets-here";
    Resources::SetRoot(empty);
    LogCapture log;
    EXPECT_EQ(NameGenerator::Get(), "");
    EXPECT_EQ(NameGenerator::Get(), "");
    int cantLoad = 0;
    // Only the exact load message is counted, so other errors from the two calls do not disturb
    // the result.
    for (const std::string& e : log.errors)
        if (e == "Error cant load file :Localization/ShipNames") ++cantLoad;
    EXPECT_EQ(cantLoad, 1);
}

TEST_F(NameGeneratorTest, ShippedListsGiveCleanNames) {
    Resources::SetRoot(GALEBORN_ASSETS_DIR);
    LogCapture log;
    for (int seed = 0; seed < 200; ++seed) {
        Random::InitState(seed);
        const std::string name = NameGenerator::Get();
        ASSERT_FALSE(name.empty());
        // Nothing that could split or tag a record line.
        ASSERT_EQ(name.find_first_of(",;|@#$!\r\n"), std::string::npos) << name;
        ASSERT_NE(name.back(), ' ');
    }
    EXPECT_GE(NameGenerator::data.size(), 5u);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_EQ(log.count(), 0u) << log.lines.front();
}

}  // namespace

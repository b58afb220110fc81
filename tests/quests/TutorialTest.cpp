// Tests of the tutorial's field in the player's save record.
#include <gtest/gtest.h>

#include <string>

#include "quests/Tutorial.h"
#include "support/LogCapture.h"

namespace {

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override { Tutorial::ResetForTests(); }
    void TearDown() override { Tutorial::ResetForTests(); }
};

TEST_F(TutorialTest, RecordIsStepAreaAndTimeJoinedByCommas) {
    EXPECT_EQ(Tutorial::GetSaveString(), "0,-1,0");
    Tutorial::tutorialStep = 23;
    EXPECT_EQ(Tutorial::GetSaveString(), "23,-1,0");
    Tutorial::stepExclusiveOnArea = 235;
    Tutorial::autoTurnOffTime = 30.5f;
    const std::string s = Tutorial::GetSaveString();
    EXPECT_EQ(s, "23,235,30.5");
    Tutorial::ResetForTests();
    Tutorial::LoadFromString(s);
    EXPECT_EQ(Tutorial::GetSaveString(), s);
}

TEST_F(TutorialTest, MissingFieldsKeepTheCurrentValues) {
    const struct {
        const char* text;
        int step, area;
        float time;
    } cases[] = {
        {"5", 5, 9, 7.0f},
        {"5,12", 5, 12, 7.0f},
        {"5,12,0.25", 5, 12, 0.25f},
        {"5,12,1e1", 5, 12, 10.0f},
        {"5,12,x", 5, 12, 0.0f},     // a time that does not parse is 0
        {"x,12", 3, 12, 7.0f},       // a step that is not a number keeps the current one
    };
    LogCapture log;
    for (const auto& c : cases) {
        Tutorial::tutorialStep = 3;
        Tutorial::stepExclusiveOnArea = 9;
        Tutorial::autoTurnOffTime = 7.0f;
        Tutorial::LoadFromString(c.text);
        EXPECT_EQ(Tutorial::tutorialStep, c.step) << c.text;
        EXPECT_EQ(Tutorial::stepExclusiveOnArea, c.area) << c.text;
        EXPECT_FLOAT_EQ(Tutorial::autoTurnOffTime, c.time) << c.text;
    }
    EXPECT_EQ(log.warnings.size(), 1u);
}

}  // namespace

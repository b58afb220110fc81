/*
 * Drives the engine clock with frames of chosen length and reads back what game time, physics
 * steps and the random generator made of them. Settings stay in force from one step of a test to
 * the next, so the expected numbers build on the lines above them.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

class Clocks : public CoreTest {};

TEST_F(Clocks, LongFramesAdvanceGameTimeByTheLargestStepOnly) {
    Frames(1, 2.0f);  // a two-second stall
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    EXPECT_EQ(Time::fixedStepCount(), 16);  // 1/3 s of physics steps, not 2 s
    Time::SetMaximumDeltaTime(0.05f);
    Time::SetTimeScale(2);
    Frames(1, 1.0f);
    // The cap applies before the scale: 1 s is cut to 0.05 s, then doubled.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);

    Time::SetFixedDeltaTime(0.05f);
    const long long before = Time::fixedStepCount();
    Frames(1, 0.05f);  // 0.1 s of game time at scale 2
    EXPECT_EQ(Time::fixedStepCount() - before, 2);

    for (float bad : {0.0f, -1.0f}) {
        Time::SetFixedDeltaTime(bad);
        Time::SetMaximumDeltaTime(bad);
    }
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 0.05f);
    // Two bad values through two setters log one error each, and the earlier settings stay.
    EXPECT_EQ(errors.size(), 4u);
}

TEST_F(Clocks, TargetFrameRateAndQuitAreRecorded) {
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_FALSE(Engine::Get().quitRequested());
    Application::Quit();
    EXPECT_TRUE(Engine::Get().quitRequested());
}

// A test starts with the generator a process starts with, wherever the last one left it.
TEST_F(Clocks, AResetStartsTheRandomGeneratorAfresh) {
    Random::InitState(0);
    const Random::State fresh = Random::GetState();
    Random::InitState(1234);
    Random::value();
    // Without this the last check could pass on a generator that never moved.
    ASSERT_NE(Random::GetState(), fresh);
    Engine::Get().ResetForTests();
    EXPECT_EQ(Random::GetState(), fresh);
}

// The wind: it turns at 2 degrees per second while a change runs; the captain who reads
// the wind turns it to the ship's heading the short way round and no further; a match's
// changes come from a sequence that every peer seeded alike draws the same.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "looks/Weather.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"

namespace {

class WeatherTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Engine::Get().ResetForTests();
        Weather::ResetForTests();
    }
    static float Wrap(float a) {
        a = std::fmod(a, 360.0f);
        return a < 0 ? a + 360 : a;
    }
};

TEST_F(WeatherTest, TheCaptainsChangeIsTheShortWayRoundInSecondsOfTurning) {
    struct Case {
        float shipYaw, windAngle, seconds;
    };
    // A difference of d degrees takes d / 2 seconds at 2 degrees a second.
    for (const Case& c : {Case{90, 0, 45}, Case{190, 0, -85}, Case{10, 350, 10}, Case{350, 10, -10},
                          Case{180, 0, 90}, Case{-90, 0, -45}, Case{30, 30, 0}})
        EXPECT_NEAR(Weather::ChangeTowardShip(c.shipYaw, c.windAngle), c.seconds, 1e-3f)
            << c.shipYaw << " from " << c.windAngle;
}

TEST_F(WeatherTest, AChangeTurnsTheWindToTheShipsHeadingAndNoFurther) {
    GameObject* go = GameObject::Create("Weather");
    auto* weather = go->AddComponent<Weather>();
    const float start = Weather::windAngle;
    EXPECT_TRUE(start < 30 || start >= 330) << "the wind starts within 30 degrees of north: " << start;
    for (int i = 0; i < 10; ++i) Engine::Get().RunFrame(0.01f);  // the routine's first change

    const float heading = Weather::windAngle + 40;
    weather->change = Weather::ChangeTowardShip(heading, Weather::windAngle);
    EXPECT_NEAR(weather->change, 20, 1e-3f);
    for (int i = 0; i < 250; ++i) Engine::Get().RunFrame(0.1f);  // 25 s, before the next change
    EXPECT_EQ(weather->change, 0.0f);
    EXPECT_NEAR(Wrap(Weather::windAngle), Wrap(heading), 0.05f);
    const float yaw = Weather::windAngle * 3.14159265f / 180;
    EXPECT_NEAR(Weather::windDir.x, std::sin(yaw), 1e-3f);
    EXPECT_NEAR(Weather::windDir.z, std::cos(yaw), 1e-3f);
}

TEST_F(WeatherTest, MatchWindChangesRepeatForTheSameSeed) {
    // Each step: s = s * 214013 + 2531011 (32 bits), v = (s >> 16) & 0x7FFF,
    // change = (v / 32767 - 0.5) * 30.
    auto expected = [](uint32_t s, int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            s = s * 214013u + 2531011u;
            out.push_back((float((s >> 16) & 0x7FFF) / 32767.0f - 0.5f) * 30.0f);
        }
        return out;
    };
    for (uint32_t seed : {0u, 12345u, 32767u}) {
        uint32_t a = seed, b = seed;
        const std::vector<float> want = expected(seed, 6);
        for (float w : want) {
            const float x = Weather::NextMatchChange(a);
            EXPECT_EQ(x, Weather::NextMatchChange(b));
            EXPECT_NEAR(x, w, 1e-4f);
            EXPECT_LE(std::fabs(x), 15.0f);
        }
    }
    EXPECT_NEAR(expected(0, 1)[0], (38.0f / 32767.0f - 0.5f) * 30.0f, 1e-5f) << "seed 0 draws 38 first";
}

TEST_F(WeatherTest, SetWindDirectionMakesTheWindBlowAgainstIt) {
    GameObject::Create("Weather")->AddComponent<Weather>();
    Weather::SetWindDirection(Vector3{1, 0, 0});
    EXPECT_NEAR(Weather::windDir.x, -1, 1e-4f);
    EXPECT_NEAR(Wrap(Weather::windAngle), 270, 0.01f);
}

}  // namespace

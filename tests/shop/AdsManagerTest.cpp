// Tests of the advertising facade in a build without an advertising SDK: rewarded videos
// can never be shown, a request is kept as the pending one but never answered, and the
// test log tells why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/log/Log.h"
#include "shop/AdsManager.h"

namespace {

class AdsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResets::RunAll();
        AdsManager::testLog = true;
        sink = Log::AddSink([this](Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        TestResets::RunAll();
    }
    int Logged(const std::string& part) const {
        int n = 0;
        for (const std::string& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
    int sink = 0;
};

TEST_F(AdsManagerTest, NoRewardedVideoCanBeShownAndARequestIsNeverAnswered) {
    int calls = 0;
    auto callback = [&](bool, eVideoRewardType, int, int) { ++calls; };
    // Without a manager the request is only logged.
    EXPECT_FALSE(AdsManager::CanShowRewardedVideo(eVideoRewardType::doubleReward));
    AdsManager::ShowRewardedVideo(eVideoRewardType::doubleReward, 0, 0, callback);
    EXPECT_EQ(Logged("ShowRewardedVideo -> !instance"), 1);

    auto* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
    for (eVideoRewardType t : {eVideoRewardType::normal, eVideoRewardType::doubleReward})
        EXPECT_FALSE(AdsManager::CanShowRewardedVideo(t)) << static_cast<int>(t);
    AdsManager::ShowRewardedVideo(eVideoRewardType::doubleReward, 7, 9, callback);
    EXPECT_EQ(Logged("ShowRewardedVideo -> !Can"), 1);
    // The request is kept, with its kind and parameters, and replaced by the next one.
    EXPECT_EQ(ads->showReward, eVideoRewardType::doubleReward);
    EXPECT_EQ(ads->showRewardParam1, 7);
    EXPECT_EQ(ads->showRewardParam2, 9);
    EXPECT_TRUE(ads->finishedRewardCallback);
    AdsManager::ShowRewardedVideo(eVideoRewardType::normal, 0, 0, nullptr);
    EXPECT_EQ(ads->showReward, eVideoRewardType::normal);
    EXPECT_FALSE(ads->finishedRewardCallback);
    for (int i = 0; i < 5; ++i) Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(calls, 0);
}

}  // namespace

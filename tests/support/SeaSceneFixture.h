#pragma once
// Test fixture for the sea scene as the content builds it: the player fixture, the scene
// "sea" loaded and ten frames run, without an error logged on the way.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "support/LogCapture.h"
#include "support/PlayerFixture.h"

class SeaSceneFixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        LogCapture log;
        ASSERT_TRUE(Engine::Get().LoadSceneNow("sea"));
        for (int i = 0; i < 10; ++i) Engine::Get().RunFrame(1.0f / 60);
        ASSERT_TRUE(log.errors.empty()) << log.errors.front();
    }
};

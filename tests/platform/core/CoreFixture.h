/*
 * Resets the engine around each test and collects log lines, which tests search through Logged. A
 * derived fixture that overrides SetUp or TearDown has to call the one here.
 */
#pragma once
// Shared fixture of the core tests: an empty world, the test assets as resource root,
// a log recorder, and a frame helper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().ResetForTests();
        Resources::SetRoot(GALEBORN_TEST_DATA_DIR);
        // The sink captures this fixture, so TearDown must remove it before the object goes.
        sink_ = Log::AddSink([this](Log::Level level, std::string_view line) {
            // Errors go into both lists, other levels only into lines.
            if (level == Log::Level::Error) errors.emplace_back(line);
            lines.emplace_back(line);
        });
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        // Reset while the sink is still registered, so its log lines are recorded too.
        Engine::Get().ResetForTests();
        Log::RemoveSink(sink_);
        Log::SetEchoToStderr(true);
    }
    static void Frames(int n = 1, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(dt);
    }
    bool Logged(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> errors;
    std::vector<std::string> lines;

private:
    int sink_ = 0;
};

#pragma once
// Shared fixture of the input tests: an empty world and fresh input state, a capture of
// the warnings and errors logged, and a frame helper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/InputInjector.h"
#include "platform/log/Log.h"

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().ResetForTests();
        sink_ = Log::AddSink([this](Log::Level level, std::string_view line) {
            if (level != Log::Level::Info) problems.emplace_back(line);
        });
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        Engine::Get().ResetForTests();
        Log::RemoveSink(sink_);
        Log::SetEchoToStderr(true);
    }
    static void Frame(float dt = 1.0f / 60) { Engine::Get().RunFrame(dt); }

    // Warnings and errors, in order.
    std::vector<std::string> problems;

private:
    int sink_ = 0;
};

#pragma once
// Shared fixture of the render tests: an empty world, the default screen, a log recorder
// that keeps expected errors off standard error, and a scratch assets folder for content
// files (materials, fonts, scenes) written by the test itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().ResetForTests();
        Screen::Reset();
        sink_ = Log::AddSink([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Error) errors.emplace_back(line);
        });
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        Engine::Get().ResetForTests();
        Screen::Reset();
        Resources::SetRoot({});
        Log::RemoveSink(sink_);
        Log::SetEchoToStderr(true);
        if (!assets_.empty()) std::filesystem::remove_all(assets_);
    }

    // A fresh assets folder for this test, made the resource root.
    const std::filesystem::path& Assets() {
        if (assets_.empty()) {
            auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            // A new folder every time, so the asset caches (keyed by file) never carry a
            // file over from an earlier run of the same test.
            static int runs = 0;
            std::string name = std::string(info->test_suite_name()) + "." + info->name() +
                               "." + std::to_string(++runs);
            for (char& c : name)
                if (c == '/' || c == '<' || c == '>' || c == ' ') c = '_';
            assets_ = std::filesystem::path(GALEBORN_BINARY_DIR) / "render-test-assets" / name;
            std::filesystem::remove_all(assets_);
            std::filesystem::create_directories(assets_);
            Resources::SetRoot(assets_);
        }
        return assets_;
    }
    void WriteAsset(const std::string& relative, const std::string& text) {
        auto file = Assets() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::vector<std::string> errors;

private:
    int sink_ = 0;
    std::filesystem::path assets_;
};

#pragma once
// Shared fixture of the audio tests: an empty world with a listener at the origin, a
// temporary assets folder for clip files, a capture of warnings and errors, and helpers
// for frames and clips.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().ResetForTests();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "galeborn-audio-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) root = made;
        Resources::SetRoot(root);
        sink_ = Log::AddSink([this](Log::Level level, std::string_view line) {
            if (level != Log::Level::Info) problems.emplace_back(line);
        });
        Log::SetEchoToStderr(false);
        listener = GameObject::Create("Ear")->AddComponent<AudioListener>();
    }
    void TearDown() override {
        Engine::Get().ResetForTests();
        Resources::SetRoot({});
        Log::RemoveSink(sink_);
        Log::SetEchoToStderr(true);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // Frames of a quarter second: exact in binary, so lengths are reached exactly.
    static void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(dt);
    }
    static std::shared_ptr<AudioClip> Clip(double seconds, const char* name = "clip") {
        return AudioClip::Create(name, static_cast<int>(seconds * 8000), 1, 8000);
    }
    static AudioSource* Source(const std::string& name = "Source") {
        return GameObject::Create(name)->AddComponent<AudioSource>();
    }
    void WriteFile(const std::string& relative, const std::string& bytes) {
        std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::filesystem::path root;
    AudioListener* listener = nullptr;
    std::vector<std::string> problems;

private:
    int sink_ = 0;
};

#pragma once
// Test helper shared by every test folder: while alive, collects the warnings and errors
// of the platform log and keeps the log off standard error, so a test can check that a
// fault was reported, and how often.
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

class LogCapture {
public:
    LogCapture() {
        Log::SetEchoToStderr(false);
        id_ = Log::AddSink([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Info) return;
            (level == Log::Level::Error ? errors : warnings).emplace_back(line);
            lines.emplace_back(line);
        });
    }
    ~LogCapture() {
        Log::RemoveSink(id_);
        Log::SetEchoToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Warnings and errors together.
    std::size_t count() const { return lines.size(); }

    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<std::string> lines;  // warnings and errors in the order logged

private:
    int id_ = 0;
};

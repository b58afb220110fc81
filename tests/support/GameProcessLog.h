#pragma once
// Test helper for the body of a game process: a data folder and preferences of its own, and
// the log lines the test waits for reported on the pipe (lines that begin with one of
// `prefixes`, each flattened to one line), with every error that names one of `errorParts`
// reported as "error " + the line.
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "support/GameProcess.h"

inline void ReportGameLog(int out, const std::filesystem::path& dataDir, std::vector<std::string> prefixes,
                          std::vector<std::string> errorParts) {
    std::filesystem::create_directories(dataDir);
    Paths::SetDataDir(dataDir);
    Prefs::Reset();
    Log::SetEchoToStderr(false);
    Log::AddSink([out, prefixes = std::move(prefixes), errorParts = std::move(errorParts)](Log::Level level,
                                                                                         std::string_view line) {
        for (const std::string& prefix : prefixes)
            if (line.rfind(prefix, 0) == 0) {
                std::string flat(line);
                std::replace(flat.begin(), flat.end(), '\n', '|');
                GameProcess::Report(out, flat);
                break;
            }
        if (level != Log::Level::Error) return;
        for (const std::string& part : errorParts)
            if (line.find(part) != std::string_view::npos) {
                GameProcess::Report(out, "error " + std::string(line));
                return;
            }
    });
}

#pragma once
// The platform log: every line goes to standard error and, once a log file is set, to that
// file. Sinks (the developer console, tests) can listen. Safe to call from any thread.
#include <functional>
#include <string>
#include <string_view>

class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(Level level, std::string_view line);

    // Appends to this file from now on (empty path: no file). Returns false when it
    // cannot be opened; the log then goes on to standard error only.
    static bool SetFile(const std::string& path);
    // Lines to standard error can be turned off (tests that expect errors keep quiet).
    static void SetEchoToStderr(bool on);

    // Sinks are called on the thread that logs, outside the log's own lock.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

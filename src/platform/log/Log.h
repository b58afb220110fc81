#pragma once
// The platform log: every line goes to standard error and, once a log file is set, to that
// file. Sinks (the developer console, tests) can listen. Safe to call from any thread.
#include <cstddef>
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

    // At most this many bytes go to the log file after SetFile; the line that would pass
    // the limit is replaced by one closing line, and the rest goes to standard error and
    // the sinks only. A run that logs without end cannot fill the disk.
    static constexpr std::size_t maxFileBytes = std::size_t{4} << 20;

    // Appends to this file from now on (empty path: no file). A symbolic link at the path
    // is not followed. Returns false when it cannot be opened (said on standard error);
    // the log then goes on to standard error only.
    static bool SetFile(const std::string& path);
    // Keeps the files of the last `keep` runs before a run's SetFile(path): path.(keep - 1)
    // is dropped, each path.i becomes path.(i + 1) and path becomes path.1. Only regular
    // files are moved; a symbolic link at path stays (SetFile then refuses it).
    static void RotateFiles(const std::string& path, int keep);
    // Lines to standard error can be turned off (tests that expect errors keep quiet).
    static void SetEchoToStderr(bool on);

    // Sinks are called on the thread that logs, outside the log's own lock.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

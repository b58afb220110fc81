#include "platform/log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace {
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    std::size_t fileBytes = 0;  // written to the file since it was set
    bool echo = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};
LogState& State() {
    static LogState state;
    return state;
}
const char* Prefix(Log::Level level) {
    switch (level) {
        case Log::Level::Warning: return "[warning] ";
        case Log::Level::Error: return "[error] ";
        default: return "";
    }
}
// One line to the file; once the next line would pass the limit, the closing line instead,
// and the file is closed for the rest of the run.
void WriteToFile(LogState& s, const char* prefix, std::string_view line) {
    constexpr std::size_t closingRoom = 160;  // more than the closing line takes
    const std::size_t length = std::strlen(prefix) + line.size() + 1;
    if (length > Log::maxFileBytes - closingRoom - s.fileBytes) {
        std::fprintf(s.file, "[warning] the log file reached its limit of %zu MiB; the rest of this run is "
                     "logged to the console only\n", Log::maxFileBytes >> 20);
        std::fclose(s.file);
        s.file = nullptr;
        return;
    }
    std::fprintf(s.file, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    std::fflush(s.file);
    s.fileBytes += length;
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

void Log::Info(std::string_view line) { Write(Level::Info, line); }
void Log::Warning(std::string_view line) { Write(Level::Warning, line); }
void Log::Error(std::string_view line) { Write(Level::Error, line); }

void Log::Write(Level level, std::string_view line) {
    auto& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        const char* prefix = Prefix(level);
        if (s.echo) {
            std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        }
        if (s.file) WriteToFile(s, prefix, line);
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(level, line);
}

bool Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    s.fileBytes = 0;
    if (path.empty()) return true;
    // O_NOFOLLOW: a link planted at the path must not make the game write where it points.
    // O_NONBLOCK: a FIFO or device planted there must not hold the game before it starts;
    // only a regular file is written.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        std::fprintf(stderr, "[error] the log file %s is not a regular file; it is not written\n", path.c_str());
        return false;
    }
    if (fd < 0 && errno == ENXIO) {
        // A FIFO with no reader.
        std::fprintf(stderr, "[error] the log file %s is not a regular file; it is not written\n", path.c_str());
        return false;
    }
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        s.file = ::fdopen(fd, "a");
    }
    if (!s.file) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        if (error == ELOOP)
            std::fprintf(stderr, "[error] the log file %s is a symbolic link; it is not written\n", path.c_str());
        else
            std::fprintf(stderr, "[error] cannot open log file %s: %s\n", path.c_str(), std::strerror(error));
        return false;
    }
    return true;
}

void Log::RotateFiles(const std::string& path, int keep) {
    if (keep < 1 || !IsRegularFile(path)) return;
    const auto numbered = [&path](int i) { return path + "." + std::to_string(i); };
    // rename() moves links themselves and replaces whatever is at the target, so nothing
    // planted among the old files is followed.
    for (int i = keep - 1; i >= 1; --i) {
        if (i == keep - 1) {
            ::unlink(numbered(i).c_str());
        } else if (::rename(numbered(i).c_str(), numbered(i + 1).c_str()) != 0 && errno != ENOENT) {
            std::fprintf(stderr, "[error] cannot move the old log file %s: %s\n", numbered(i).c_str(),
                         std::strerror(errno));
        }
    }
    if (keep == 1) {
        ::unlink(path.c_str());
    } else if (::rename(path.c_str(), numbered(1).c_str()) != 0) {
        std::fprintf(stderr, "[error] cannot move the log file %s: %s\n", path.c_str(), std::strerror(errno));
    }
}

void Log::SetEchoToStderr(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

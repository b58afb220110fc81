#pragma once
// Test helper for tests that run peers in forked children: the text lines a child writes
// on a pipe, read as they come, and a bounded wait for a line with a given beginning.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

class PipeLines {
public:
    // Reads from `fd` (not owned).
    explicit PipeLines(int fd = -1) : fd_(fd) {}
    void SetFd(int fd) { fd_ = fd; }

    // Waits up to timeoutMs for a line that begins with `prefix`; its text, or empty.
    std::string WaitFor(const std::string& prefix, int timeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            for (size_t i = checked_; i < lines_.size(); ++i)
                if (lines_[i].rfind(prefix, 0) == 0) return lines_[i];
            checked_ = lines_.size();
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
            if (left <= 0 || !ReadOnce(static_cast<int>(left))) return std::string();
        }
    }
    // Reads every line the child has written so far, without waiting.
    void Drain() {
        while (ReadOnce(0)) {
        }
    }
    // Every line read so far.
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    // One read of what is waiting, after waiting up to timeoutMs for it; false when nothing came.
    bool ReadOnce(int timeoutMs) {
        if (fd_ < 0) return false;
        pollfd ready{fd_, POLLIN, 0};
        if (::poll(&ready, 1, timeoutMs) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0) return false;
        pending_.append(buffer, static_cast<size_t>(n));
        for (size_t eol; (eol = pending_.find('\n')) != std::string::npos;) {
            lines_.push_back(pending_.substr(0, eol));
            pending_.erase(0, eol + 1);
        }
        checked_ = 0;
        return true;
    }

    int fd_ = -1;
    std::string pending_;
    std::vector<std::string> lines_;
    size_t checked_ = 0;
};

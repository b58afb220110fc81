#pragma once
// Test helper for crash-safety tests: a forked child that reports each finished step with
// one byte on a pipe and is killed with SIGKILL at a moment the test chooses.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

class KilledChild {
public:
    // Forks; the child runs `body` with the pipe's write end and must end with _exit.
    // pid() is -1 when the fork or the pipe failed.
    explicit KilledChild(const std::function<void(int reportFd)>& body) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            body(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        readFd_ = fds[0];
        if (pid_ < 0) Close();
    }
    // Kills and reaps a child still running (a failed assertion left the test early).
    ~KilledChild() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        Close();
    }
    KilledChild(const KilledChild&) = delete;
    KilledChild& operator=(const KilledChild&) = delete;

    pid_t pid() const { return pid_; }
    // The parent's end of the pipe, for a test that waits for a first report itself.
    int reportFd() const { return readFd_; }

    // Kills the child with SIGKILL and reaps it; true when that signal ended it (not the
    // child by itself). `reported` grows by the bytes reported and not yet read.
    bool KillAndCount(int& reported) {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        const bool reaped = ::waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        char buffer[4096];
        for (ssize_t n; readFd_ >= 0 && (n = ::read(readFd_, buffer, sizeof buffer)) > 0;) reported += int(n);
        Close();
        return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    void Close() {
        if (readFd_ >= 0) ::close(readFd_);
        readFd_ = -1;
    }

    pid_t pid_ = -1;
    int readFd_ = -1;
};

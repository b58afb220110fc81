#pragma once
// Test helper for whole game processes on 127.0.0.1: a forked child that runs a body with
// its own engine and facade and reports lines on a pipe, killed when the helper goes; and
// a free UDP port of the loopback interface.
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "support/PipeLines.h"

class GameProcess {
public:
    // Forks; the child runs `body` with the write end of the pipe and leaves with its
    // result (the body may also _exit itself).
    explicit GameProcess(const std::function<int(int out)>& body) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            ::_exit(body(fds[1]));
        }
        ::close(fds[1]);
        events = fds[0];
        reader.SetFd(events);
    }
    ~GameProcess() {
        Kill();
        if (events >= 0) ::close(events);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    void Kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    std::string WaitFor(const std::string& prefix, int timeoutMs) { return reader.WaitFor(prefix, timeoutMs); }
    const std::vector<std::string>& Lines() const { return reader.Lines(); }

    // A line from the child to the test; a child that cannot write leaves with 5.
    static void Report(int out, const std::string& line) {
        const std::string text = line + "\n";
        if (::write(out, text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(5);
    }

    static int FreeUdpPort() {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        ::close(fd);
        return port;
    }

private:
    pid_t pid = -1;
    int events = -1;
    PipeLines reader;
};

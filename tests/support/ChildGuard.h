#pragma once
// Test helper: kills and reaps a forked child when a failed assertion leaves the test
// early. Set pid to -1 once the child has been reaped by the test itself.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

struct ChildGuard {
    pid_t pid = -1;
    ~ChildGuard() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

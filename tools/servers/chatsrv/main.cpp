// velmora_chat: the test chat server for local play. Usage: velmora_chat PORT [PORT ...]
// (one room per port on 127.0.0.1); runs until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "ChatServer.h"

int main(int argc, char** argv) {
    std::vector<int32_t> ports;
    for (int i = 1; i < argc; ++i) ports.push_back(std::atoi(argv[i]));
    if (ports.empty()) {
        std::fprintf(stderr, "usage: %s PORT [PORT ...]\n", argv[0]);
        return 2;
    }
    VelmoraChat::ChatServer server;
    if (!server.Start(ports)) {
        std::fprintf(stderr, "velmora_chat: %s\n", server.Error().c_str());
        return 1;
    }
    for (int32_t port : server.Ports()) std::printf("room on 127.0.0.1:%d\n", port);
    std::fflush(stdout);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    int signal = 0;
    sigwait(&set, &signal);
    return 0;
}

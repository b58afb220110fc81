// velmora_master: the test master server as a program for local play. Point the library's
// settings at the ports it prints (masterIPReplyHost/Port, masterIPReplySecondHost/Port,
// masterSessionsHost/Port, all on 127.0.0.1); it runs until interrupted.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "MasterServer.h"

namespace {

// Turns flag and value pairs into server options, starts the server, prints the ports it really
// bound and then sleeps in 100 ms steps until a signal sets the flag below. The server works on a
// thread of its own, so this loop only watches that flag. The exit code is 2 for a bad command
// line, 1 when Start fails and 0 after a signal.
volatile std::sig_atomic_t interrupted = 0;

void OnSignal(int) { interrupted = 1; }

int Usage() {
    std::fprintf(stderr,
                 "usage: velmora_master [--mode silent|public|open|symmetric|restricted|portrestricted]\n"
                 "                      [--nat-ip IP] [--page-size N] [--address-port P]\n"
                 "                      [--second-port P] [--sessions-port P]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using VelmoraMaster::NatMode;
    const std::map<std::string, NatMode> modes = {
        {"silent", NatMode::Silent},         {"public", NatMode::PublicAddress},
        {"open", NatMode::Open},             {"symmetric", NatMode::Symmetric},
        {"restricted", NatMode::Restricted}, {"portrestricted", NatMode::PortRestricted}};
    VelmoraMaster::MasterServerOptions options;
    int addressPort = 0, secondPort = 0, sessionsPort = 0;
    // Each turn uses up two arguments, so a flag in last place without a value ends in the usage
    // text.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (arg == "--mode") {
            auto it = modes.find(value);
            if (it == modes.end()) return Usage();
            options.natMode = it->second;
        } else if (arg == "--nat-ip") {
            options.natIP = value;
        } else if (arg == "--page-size") {
            options.pageSize = std::atoi(value.c_str());
        } else if (arg == "--address-port") {
            // atoi gives 0 for text that is not a number, and port 0 asks Start for a free port.
            addressPort = std::atoi(value.c_str());
        } else if (arg == "--second-port") {
            secondPort = std::atoi(value.c_str());
        } else if (arg == "--sessions-port") {
            sessionsPort = std::atoi(value.c_str());
        } else {
            return Usage();
        }
    }
    VelmoraMaster::MasterServer server(options);
    if (!server.Start(addressPort, secondPort, sessionsPort)) {
        std::fprintf(stderr, "velmora_master: cannot bind its ports on 127.0.0.1\n");
        return 1;
    }
    std::printf("address=127.0.0.1:%d second=127.0.0.1:%d sessions=127.0.0.1:%d\n", server.AddressPort(),
                server.SecondAddressPort(), server.SessionsPort());
    // A piped stdout is buffered in full, so without the flush a script waiting for the ports
    // would see nothing while the server runs.
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!interrupted) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}

// The local online service for play and for scripted runs: serves until interrupted.
// Usage: galeborn_cloud_service --cert F --key F --db F --hash TOKEN --salt SALT [--port N]
//        [--mode normal|http-error|slow|malformed|error-reply|corrupt-save] [--delay-ms N]
//        [--code CODE=SKU]...
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "CloudService.h"

namespace {

// The signal handler writes this and main's wait loop reads it. A volatile sig_atomic_t is what
// the language lets a handler set, and volatile makes the loop read it afresh on each pass.
volatile std::sig_atomic_t stopRequested = 0;

void OnSignal(int) { stopRequested = 1; }

// Leaves `mode` untouched and returns false for a name not in the table, which main turns into the
// unknown option error.
bool ParseMode(const std::string& text, CloudService::Mode& mode) {
    static const std::pair<const char*, CloudService::Mode> modes[] = {
        {"normal", CloudService::Mode::Normal},         {"http-error", CloudService::Mode::HttpError},
        {"slow", CloudService::Mode::Slow},             {"malformed", CloudService::Mode::Malformed},
        {"error-reply", CloudService::Mode::ErrorReply}, {"corrupt-save", CloudService::Mode::CorruptSave},
    };
    for (const auto& [name, value] : modes) {
        if (text == name) {
            mode = value;
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    CloudService::Options options;
    CloudService::Mode mode = CloudService::Mode::Normal;
    int delayMs = 0;
    std::vector<std::pair<std::string, std::string>> codes;
    // Options come in name and value pairs, so the loop steps by two. A known name with an
    // unusable value, such as a mode not in the table or a code without "=", falls through to the
    // error at the end.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--cert") options.certFile = value;
        else if (name == "--key") options.keyFile = value;
        else if (name == "--db") options.databasePath = value;
        else if (name == "--hash") options.hashCode = value;
        else if (name == "--salt") options.salt = value;
        else if (name == "--port") options.port = std::atoi(value.c_str());
        else if (name == "--delay-ms") delayMs = std::atoi(value.c_str());
        else if (name == "--mode" && ParseMode(value, mode)) continue;
        else if (name == "--code" && value.find('=') != std::string::npos)
            codes.emplace_back(value.substr(0, value.find('=')), value.substr(value.find('=') + 1));
        else {
            std::fprintf(stderr, "unknown option %s %s\n", name.c_str(), value.c_str());
            return 2;
        }
    }
    if (options.certFile.empty() || options.keyFile.empty() || options.databasePath.empty() ||
        options.hashCode.empty() || options.salt.empty()) {
        std::fprintf(stderr, "usage: %s --cert F --key F --db F --hash TOKEN --salt SALT [--port N] [--mode M]\n",
                     argv[0]);
        return 2;
    }
    CloudService service(options);
    // Codes and mode are set before Start(), so the first request already meets them.
    for (const auto& [code, sku] : codes) service.AddRedeemCode(code, sku);
    service.SetMode(mode, delayMs);
    if (!service.Start()) {
        std::fprintf(stderr, "cannot start: %s\n", service.error().c_str());
        return 1;
    }
    // Printed after Start(), when the port is settled even if 0 was asked for. The flush hands the
    // line to a script reading through a pipe at once, as the process then keeps running.
    std::printf("%s\n", service.endpoint().c_str());
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Stopping happens here and not in the handler, which may do little more than set its flag.
    service.Stop();
    return 0;
}

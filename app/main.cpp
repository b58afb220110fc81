// Galeborn: picks the driver (a window when a display is there, else headless) and runs
// the game.
#include <cstdio>
#include <cstdlib>

#include "HeadlessDriver.h"
#include "Options.h"
#include "WindowModule.h"

namespace {
bool HaveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = Options::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "galeborn: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(Options::Usage(), stdout);
        return 0;
    }
    if (!options->headless && HaveDisplay()) {
        const int code = RunInWindow(*options, error);
        if (code >= 0) return code;
        std::fprintf(stderr, "galeborn: no window (%s); running headless\n", error.c_str());
    }
    return HeadlessDriver(std::move(*options)).Run();
}

// Galeborn: picks the driver (a window when a display is there, else headless) and runs
// the game.
#include <cstdio>
#include <cstdlib>

#include "HeadlessDriver.h"
#include "Options.h"
#include "WindowModule.h"

namespace {
// A headless run is over once its session has finished: the last save is made, the store
// and the log are closed and the output is flushed. What is still allocated then goes back
// with the process, without freeing it piece by piece and running every static destructor
// (a tenth of a short run). The sanitizer builds end normally, so their leak and thread
// checks see the whole teardown.
#ifndef GALEBORN_COMPLETE_TEARDOWN
[[noreturn]] void EndProcess(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}
#endif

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
    const int code = HeadlessDriver(std::move(*options)).Run();
#ifdef GALEBORN_COMPLETE_TEARDOWN
    return code;
#else
    EndProcess(code);
#endif
}

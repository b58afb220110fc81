// Galeborn: picks the driver (headless) and runs the game.
#include <cstdio>

#include "HeadlessDriver.h"
#include "Options.h"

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
    return HeadlessDriver(std::move(*options)).Run();
}

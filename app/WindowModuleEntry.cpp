// The entry point of the window module (see WindowModule.h).
#include "WindowDriver.h"
#include "WindowModule.h"

extern "C" int GalebornRunWindow(const Options& options, std::string& error) {
    WindowDriver window(options);
    if (!window.Open(error)) return -1;
    return window.Run();
}

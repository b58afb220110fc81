#include "WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace {
// Where the module may stand: beside the executable (the build tree), then the installed
// library folder next to the executable's bin/.
std::vector<std::filesystem::path> ModuleCandidates() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const auto dir = exe.parent_path();
    return {dir / windowModuleFile, dir.parent_path() / GALEBORN_INSTALLED_LIBDIR / "galeborn" / windowModuleFile};
}
}  // namespace

int RunInWindow(const Options& options, std::string& error) {
    std::string tried;
    for (const auto& path : ModuleCandidates()) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        // Kept open for the rest of the process: the engine may hold objects the module made.
        void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = dlerror();
            error = std::string("cannot load ") + path.string() + ": " + (why ? why : "unknown error");
            return -1;
        }
        auto run = reinterpret_cast<RunWindowFunction>(dlsym(module, runWindowSymbol));
        if (!run) {
            error = path.string() + " has no " + runWindowSymbol;
            return -1;
        }
        return run(options, error);
    }
    error = std::string("the window module ") + windowModuleFile + " is not installed";
    return -1;
}

#include "platform/io/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/log/Log.h"

namespace {
std::filesystem::path& DataDirOverride() {
    static std::filesystem::path path;
    return path;
}

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// The home folder: $HOME, else the account database (HOME can be missing under service
// managers and in stripped environments).
std::filesystem::path HomeDir() {
    if (const char* home = NonEmptyEnv("HOME")) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) {
        return pw->pw_dir;
    }
    return {};
}

std::filesystem::path ChooseDataDir() {
    if (!DataDirOverride().empty()) return DataDirOverride();
    if (const char* dir = NonEmptyEnv("GALEBORN_DATA_DIR")) return dir;
    // As the XDG base directory rules say, a relative XDG_DATA_HOME is ignored.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "galeborn";
    }
    std::filesystem::path home = HomeDir();
    if (home.empty()) {
        // Nowhere better to go: a folder under the current directory, and say so.
        Log::Error("Paths: no home folder; using ./galeborn-data as the data folder");
        return "galeborn-data";
    }
    return home / ".local" / "share" / "galeborn";
}
}  // namespace

std::filesystem::path Paths::DataDir() {
    std::filesystem::path dir = ChooseDataDir();
    if (!dir.has_filename()) dir = dir.parent_path();  // "/x/galeborn/" names "/x/galeborn"
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return dir;

    // The parents with the default mode; the data folder itself private to the user, as
    // it holds the player's save and login.
    if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), ec);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        Log::Error("Paths: cannot create the data folder " + dir.string() + ": " +
                   std::strerror(errno));
    } else if (!std::filesystem::is_directory(dir, ec)) {
        Log::Error("Paths: the data folder " + dir.string() + " is not a folder");
    }
    return dir;
}

void Paths::SetDataDir(const std::filesystem::path& path) {
    if (path.empty()) {
        DataDirOverride().clear();
        return;
    }
    // Made absolute now, so that a later change of the working directory does not move it.
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    DataDirOverride() = ec ? path : absolute;
}

std::filesystem::path Paths::ExecutableDir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) {
            Log::Error("Paths: cannot read /proc/self/exe: " + ec.message());
            return std::filesystem::path();
        }
        return exe.parent_path();
    }();
    return dir;
}

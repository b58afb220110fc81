#pragma once
// Where the engine keeps its files: the persistent data folder (preferences, caches) and
// the folder of the running executable. A small class of statics, used on the game thread
// by the preferences store, the resource lookup and the drivers.
#include <filesystem>

class Paths {
public:
    // The persistent data folder, the first of: the folder given to SetDataDir (the
    // driver's --data-dir option), $GALEBORN_DATA_DIR, $XDG_DATA_HOME/galeborn,
    // $HOME/.local/share/galeborn. Created when missing (the last folder with mode 0700);
    // when it cannot be made the error is logged and the path is returned anyway.
    static std::filesystem::path DataDir();
    // Overrides the data folder; an empty path goes back to the environment's choice.
    static void SetDataDir(const std::filesystem::path& path);

    // The folder that holds the running executable (from /proc/self/exe); empty, with
    // the error logged, when it cannot be read.
    static std::filesystem::path ExecutableDir();
};

#pragma once
// Runs the game executable on a real data folder as a player would: from the main menu on
// to the sea, a script of inputs, and the exit code, output and stored record it leaves.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/io/PrefsStore.h"
#include "platform/text/StringUtil.h"

namespace campaign {

namespace fs = std::filesystem;

struct GameRun {
    int code = -1;
    std::string out;
};

// Runs a shell command line (the game with its options) and keeps its exit code (-1 when
// it did not exit normally or could not be started) and everything it wrote.
inline GameRun Run(const std::string& cmd) {
    GameRun run;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return run;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) run.out.append(buf.data(), n);
    const int status = ::pclose(p);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// `extraOptions` go on the command line after the others (for example "--assets DIR").
inline GameRun Play(const fs::path& dataDir, const std::string& script, int seconds = 60,
                    const std::string& extraOptions = "") {
    const fs::path scriptFile = dataDir.parent_path() / ("script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(scriptFile) << script;
    // The configuration download goes to a closed port on loopback, never out.
    const std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) + " --headless --data-dir " +
                            dataDir.string() + " --scene sea --seconds " + std::to_string(seconds) +
                            " --seed 7 --script " + scriptFile.string() + " " + extraOptions +
                            " 2>&1";
    GameRun run = Run(cmd);
    fs::remove(scriptFile);
    return run;
}

// The text stored under `key` in the folder's preferences.
inline std::string StoredText(const fs::path& dataDir, const std::string& key = "SaveGame") {
    PrefsStore store(dataDir / "prefs.sqlite");
    if (!store.Open()) return {};
    return store.GetString(key);
}

// The game's log file in the folder.
inline std::string ReadLog(const fs::path& dataDir) {
    std::ifstream in(dataDir / "galeborn.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<std::string> StoredRecord(const fs::path& dataDir) {
    return StringUtil::Split(StoredText(dataDir), ';');
}

// Plays about 45 s of game time at sea, then leaves through the ship controls' exit, which
// saves before the main menu loads.
inline const char* const kVoyage =
    "waitfor Scene loaded: sea 600\n"
    "wait 45s\n"
    "send ShipControl ExitGame\n"
    "waitfor Scene loaded: mainmenu 600\n";

// A fresh folder under the temporary folder, removed with the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : path_(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

}  // namespace campaign

// The executable finds its content wherever it was built or installed: a build tree outside
// the source tree reads the source tree's assets, an installed copy reads share/galeborn.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
struct ShellRun {
    int code;
    std::string out;
};

ShellRun Shell(const std::string& cmd) {
    ShellRun run{-1, ""};
    FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return run;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) run.out.append(buf.data(), n);
    const int status = ::pclose(p);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A scratch folder outside the source and build trees, removed afterwards.
struct Scratch {
    fs::path dir;
    explicit Scratch(const std::string& name)
        : dir(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    ~Scratch() { fs::remove_all(dir); }
};

ShellRun Boot(const fs::path& exe, const fs::path& dataDir) {
    // No assets setting from the environment: the executable must find its own.
    return Shell("env -u GALEBORN_ASSETS_DIR GALEBORN_SERVER_HOST=127.0.0.1:9 " + exe.string() +
                 " --headless --data-dir " + dataDir.string() + " --frames 100");
}

bool BootedToMainMenu(const ShellRun& run) {
    return run.code == 0 && run.out.find("Scene loaded: mainmenu") != std::string::npos &&
           run.out.find("no assets folder") == std::string::npos;
}
}  // namespace

TEST(Install, ExecutableOutsideTheSourceTreeReadsTheSourceContent) {
    Scratch scratch("galeborn-outside");
    const fs::path exe = scratch.dir / "galeborn";
    fs::copy_file(GALEBORN_EXE, exe);
    const ShellRun run = Boot(exe, scratch.dir / "data");
    EXPECT_TRUE(BootedToMainMenu(run)) << run.out;
}

TEST(Install, InstalledCopyReadsItsInstalledContent) {
    Scratch scratch("galeborn-install");
    const fs::path prefix = scratch.dir / "prefix";
    const ShellRun install = Shell(std::string(GALEBORN_CMAKE) + " --install " + GALEBORN_BUILD_DIR +
                              " --prefix " + prefix.string());
    ASSERT_EQ(install.code, 0) << install.out;
    const fs::path exe = prefix / "bin" / "galeborn";
    ASSERT_TRUE(fs::exists(exe));
    ASSERT_TRUE(fs::exists(prefix / "share" / "galeborn" / "Scenes" / "mainmenu.scene.json"));

    const ShellRun run = Boot(exe, scratch.dir / "data");
    EXPECT_TRUE(BootedToMainMenu(run)) << run.out;

    // Without the installed main menu the installed copy cannot reach it, although the
    // source tree still has one: it reads the installed content, not the source tree's.
    fs::remove(prefix / "share" / "galeborn" / "Scenes" / "mainmenu.scene.json");
    const ShellRun without = Boot(exe, scratch.dir / "data");
    EXPECT_EQ(without.out.find("Scene loaded: mainmenu"), std::string::npos) << without.out;
}

/*
 * Checks where the data folder is placed, that it is created with access for its owner alone, and
 * what happens when it cannot be made. The override set through SetDataDir is shared by the whole
 * process and beats the environment, so the fixture clears it after each test.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "IoTestSupport.h"
#include "platform/io/Paths.h"

namespace {

using iotest::ScopedEnv;
using iotest::TempDir;
namespace fs = std::filesystem;

class PathsTest : public ::testing::Test {
protected:
    // An empty path removes the override, so later tests do not point into a deleted folder.
    void TearDown() override { Paths::SetDataDir({}); }
    TempDir tmp;
};

TEST_F(PathsTest, DataDirFollowsTheOrderOfChoicesAndIsCreatedPrivate) {
    struct Case {
        const char* name;
        bool setOverride;
        bool setEnv;
        const char* xdg;  // nullptr: unset; relative values are ignored
        const char* expected;
    };
    const Case cases[] = {
        {"override first", true, true, "/XDG", "override"},
        {"then GALEBORN_DATA_DIR", false, true, "/XDG", "env"},
        {"then XDG_DATA_HOME", false, false, "/XDG", "xdg/galeborn"},
        {"relative XDG_DATA_HOME ignored", false, false, "xdg", "home/.local/share/galeborn"},
        {"then HOME", false, false, nullptr, "home/.local/share/galeborn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh root for each case, so a folder made by an earlier case cannot satisfy the
        // checks.
        TempDir root;
        std::optional<std::string> xdg;
        // "/XDG" only stands for an absolute path and is replaced by one under root; "xdg" is
        // passed on unchanged.
        if (c.xdg) xdg = c.xdg[0] == '/' ? (root / "xdg").string() : std::string(c.xdg);
        std::optional<std::string> envDir;
        if (c.setEnv) envDir = (root / "env").string();
        ScopedEnv env("GALEBORN_DATA_DIR", envDir);
        ScopedEnv xdgEnv("XDG_DATA_HOME", xdg);
        // HOME points into root as well, so the fallback cases never create folders in the real
        // home.
        ScopedEnv home("HOME", (root / "home").string());
        Paths::SetDataDir(c.setOverride ? root / "override" : fs::path());

        const fs::path dir = Paths::DataDir();
        EXPECT_EQ(dir, root / c.expected);
        ASSERT_TRUE(fs::is_directory(dir));
        struct stat info {};
        ASSERT_EQ(::stat(dir.c_str(), &info), 0);
        // The mask drops the file type bits and leaves the permissions to compare.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(Paths::DataDir(), dir) << "a second call finds the same folder";
    }
}

TEST_F(PathsTest, DataDirThatCannotBeMadeIsLoggedAndReturned) {
    iotest::WriteFile(tmp / "file", "not a folder");
    // The parent is a regular file, so creating the folder fails whatever rights the user has.
    const fs::path wanted = tmp / "file" / "data";
    Paths::SetDataDir(wanted);
    LogCapture log;
    EXPECT_EQ(Paths::DataDir(), wanted);
    EXPECT_FALSE(log.errors.empty());
    EXPECT_FALSE(fs::exists(wanted));
}

TEST_F(PathsTest, RelativeOverrideIsTakenFromTheWorkingDirectoryOfTheCall) {
    const fs::path old = fs::current_path();
    fs::current_path(tmp.path());
    Paths::SetDataDir("rel");
    // Going back before DataDir() is called proves that "rel" was resolved when it was set: the
    // folder appears under tmp, not under the old working directory.
    fs::current_path(old);
    EXPECT_EQ(Paths::DataDir(), tmp / "rel");
    EXPECT_TRUE(fs::is_directory(tmp / "rel"));
}

TEST(PathsExecutable, ExecutableDirHoldsTheRunningTest) {
    const fs::path dir = Paths::ExecutableDir();
    ASSERT_FALSE(dir.empty());
    // This is the file name of the test program itself, so renaming the program means changing it
    // here.
    EXPECT_TRUE(fs::is_regular_file(dir / "platform_io_tests"));
}
}  // namespace

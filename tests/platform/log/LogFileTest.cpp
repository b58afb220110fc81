// The log file: fresh for each run with the last runs kept, bounded in size, and never
// written through a symbolic link planted at its path.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("galeborn-log-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        Log::SetFile("");
        Log::SetEchoToStderr(true);
        fs::remove_all(dir);
    }
    // One run as the driver starts it: the older files move on, a fresh file takes this
    // run's line.
    void Run(const std::string& line, int keep) {
        Log::RotateFiles(file().string(), keep);
        ASSERT_TRUE(Log::SetFile(file().string()));
        Log::Info(line);
        Log::SetFile("");
    }
    fs::path file() const { return dir / "game.log"; }

    fs::path dir;
};

TEST_F(LogFileTest, EachRunStartsAFreshFileAndTheLastRunsAreKept) {
    for (int run = 1; run <= 6; ++run) Run("run " + std::to_string(run), 3);
    EXPECT_EQ(Read(file()), "run 6\n");
    EXPECT_EQ(Read(dir / "game.log.1"), "run 5\n");
    EXPECT_EQ(Read(dir / "game.log.2"), "run 4\n");
    EXPECT_FALSE(fs::exists(dir / "game.log.3"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);

    // Keeping one run drops the older file at once.
    Run("alone", 1);
    EXPECT_EQ(Read(file()), "alone\n");
    EXPECT_EQ(Read(dir / "game.log.1"), "run 5\n") << "older numbered files are left as they are";
}

TEST_F(LogFileTest, ARunThatLogsWithoutEndStopsAtTheLimitWithOneClosingLine) {
    ASSERT_TRUE(Log::SetFile(file().string()));
    const std::string line(999, 'x');
    int heard = 0;
    const int sink = Log::AddSink([&heard](Log::Level, std::string_view) { ++heard; });
    const int lines = static_cast<int>(Log::maxFileBytes / 1000) + 500;
    for (int i = 0; i < lines; ++i) Log::Info(line);
    Log::RemoveSink(sink);
    Log::SetFile("");
    EXPECT_EQ(heard, lines) << "the sinks hear every line";

    const std::string text = Read(file());
    EXPECT_LE(text.size(), Log::maxFileBytes);
    EXPECT_GT(text.size(), Log::maxFileBytes - 2000);
    const std::string closing = "[warning] the log file reached its limit of 4 MiB; the rest of this run is "
                                "logged to the console only\n";
    ASSERT_GE(text.size(), closing.size());
    EXPECT_EQ(text.substr(text.size() - closing.size()), closing);
    EXPECT_EQ(text.find("[warning]"), text.size() - closing.size()) << "one closing line";

    // The next file set starts a fresh count.
    Run("next run", 2);
    EXPECT_EQ(Read(file()), "next run\n");
}

TEST_F(LogFileTest, APlantedSymbolicLinkIsNeitherFollowedNorMoved) {
    const fs::path target = dir / "precious.txt";
    std::ofstream(target) << "keep me\n";
    fs::create_symlink(target, file());
    Log::RotateFiles(file().string(), 3);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Log::SetFile(file().string()));
    const std::string said = testing::internal::GetCapturedStderr();
    Log::Info("must not reach the target");
    EXPECT_NE(said.find("is a symbolic link; it is not written"), std::string::npos) << said;
    EXPECT_EQ(Read(target), "keep me\n");
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_FALSE(fs::exists(dir / "game.log.1"));

    // A link among the older files is replaced, not written through.
    fs::remove(file());
    fs::create_symlink(target, dir / "game.log.1");
    Run("a run", 3);
    Run("another", 3);
    EXPECT_EQ(Read(target), "keep me\n");
    EXPECT_EQ(Read(dir / "game.log.1"), "a run\n");
    EXPECT_FALSE(fs::is_symlink(dir / "game.log.1"));
}

// A FIFO planted at the path: opening it for writing waits for a reader without end, and
// with a reader the game's lines would go to whoever listens. Neither holds the game, and
// nothing is written to it.
TEST_F(LogFileTest, APlantedFifoNeitherHoldsTheGameNorIsWritten) {
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    for (bool withReader : {false, true}) {
        SCOPED_TRACE(withReader ? "a reader listens" : "no reader");
        const int reader = withReader ? ::open(file().c_str(), O_RDONLY | O_NONBLOCK) : -1;
        std::atomic<bool> done{false};
        bool opened = true;
        testing::internal::CaptureStderr();
        std::thread start([&] {
            Log::RotateFiles(file().string(), 3);
            opened = Log::SetFile(file().string());
            Log::Info("must not reach the fifo");
            done = true;
        });
        for (int i = 0; i < 300 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const bool held = !done;
        // A start that waits is let go by a reader of our own, so that the test ends.
        const int release = held ? ::open(file().c_str(), O_RDONLY | O_NONBLOCK) : -1;
        start.join();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(held) << "the start waited on the fifo";
        EXPECT_FALSE(opened);
        EXPECT_NE(said.find("is not a regular file; it is not written"), std::string::npos) << said;
        const int from = withReader ? reader : release;
        if (from >= 0) {
            char buffer[64];
            EXPECT_LE(::read(from, buffer, sizeof buffer), 0) << "a line reached the fifo";
            ::close(from);
        }
        Log::SetFile("");
        EXPECT_TRUE(fs::is_fifo(file()));
    }
}

}  // namespace

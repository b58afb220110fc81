// The protected store picks the session's Secret Service when the session has one and the
// file readable by the user alone otherwise. The service cases run a private message bus
// and GNOME Keyring (unlocked with a throw-away password) in a temporary folder; they are
// skipped, saying so, when the machine lacks either program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/io/CredentialStore.h"
#include "platform/io/IoTestSupport.h"
#include "platform/io/Paths.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* entry = "CloudSave_password";
constexpr const char* secret = "Tide-and-Timber-88";

bool Installed(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

mode_t Mode(const fs::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// A message bus of our own, without service activation, shared by the suite (the
// process keeps its first connection to a session bus); the keyring joins it on demand.
class CredentialStoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        home_ = new iotest::TempDir();
        if (!Installed("dbus-daemon")) return;
        const fs::path config = *home_ / "bus.conf";
        std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                 " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                 "<busconfig>\n  <type>session</type>\n  <listen>unix:tmpdir="
                              << home_->path().string()
                              << "</listen>\n  <policy context=\"default\">\n"
                                 "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                 "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n  </policy>\n</busconfig>\n";
        FILE* p = ::popen(("dbus-daemon --config-file=" + config.string() + " --fork --print-address=1 --print-pid=1")
                              .c_str(),
                          "r");
        if (!p) return;
        char line[512];
        if (std::fgets(line, sizeof line, p)) address_ = std::string(line, std::strcspn(line, "\n"));
        if (std::fgets(line, sizeof line, p)) busPid_ = std::atoi(line);
        ::pclose(p);
    }
    static void TearDownTestSuite() {
        if (busPid_ > 0) ::kill(busPid_, SIGTERM);  // the keyring leaves with its bus
        busPid_ = 0;
        address_.clear();
        keyring_ = false;
        delete home_;
        home_ = nullptr;
    }
    void SetUp() override { Paths::SetDataDir(data.path()); }
    void TearDown() override { Paths::SetDataDir({}); }

    static bool StartKeyring() {
        if (keyring_) return true;
        if (address_.empty() || !Installed("gnome-keyring-daemon")) return false;
        const std::string h = home_->path().string();
        fs::create_directories(*home_ / "run");
        fs::permissions(*home_ / "run", fs::perms::owner_all);
        const std::string cmd = "printf throwaway | env HOME=" + h + " XDG_DATA_HOME=" + h + "/share XDG_RUNTIME_DIR=" +
                                h + "/run DBUS_SESSION_BUS_ADDRESS='" + address_ +
                                "' gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0) return false;
        // It owns its name on the bus a moment after it has forked: wait for that (bounded).
        const std::string owned = "env DBUS_SESSION_BUS_ADDRESS='" + address_ +
                                  "' dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
                                  "org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null"
                                  " | grep -q 'boolean true'";
        for (int i = 0; i < 100 && !keyring_; ++i) {
            keyring_ = std::system(owned.c_str()) == 0;
            if (!keyring_) ::usleep(50 * 1000);
        }
        return keyring_;
    }
    // The session as the store sees it: a bus address, or none at all.
    struct Session {
        explicit Session(const std::string& address)
            : bus("DBUS_SESSION_BUS_ADDRESS", address.empty() ? std::nullopt : std::optional(address)),
              runtime("XDG_RUNTIME_DIR", std::nullopt) {}
        iotest::ScopedEnv bus, runtime;
    };
    fs::path File() const { return data / "credentials" / entry; }

    iotest::TempDir data;
    static inline iotest::TempDir* home_ = nullptr;
    static inline std::string address_;
    static inline pid_t busPid_ = 0;
    static inline bool keyring_ = false;
};

TEST_F(CredentialStoreTest, WithoutASessionBusOrWithoutASecretServiceTheFileServes) {
    {
        Session none("");
        ASSERT_TRUE(CredentialStore::Set(entry, secret));
        EXPECT_EQ(Mode(File()), 0600u);
        EXPECT_EQ(CredentialStore::Get(entry), secret);
        CredentialStore::Delete(entry);
        EXPECT_FALSE(fs::exists(File()));
    }
    if (address_.empty()) GTEST_SKIP() << "no dbus-daemon here: the bus without a Secret Service is not tried";
    if (keyring_) GTEST_SKIP() << "the suite's bus has a keyring already";
    Session bus(address_);  // a bus that nobody answers the Secret Service on
    ASSERT_TRUE(CredentialStore::Set(entry, secret));
    EXPECT_EQ(Mode(File()), 0600u);
    EXPECT_EQ(CredentialStore::Get(entry), secret);
    EXPECT_TRUE(CredentialStore::Has(entry));
    CredentialStore::Delete(entry);
    EXPECT_FALSE(CredentialStore::Has(entry));
}

TEST_F(CredentialStoreTest, TheSecretServiceKeepsTheEntryPerDataFolderAndTakesOverAFileLeftBefore) {
    if (!StartKeyring()) GTEST_SKIP() << "no dbus-daemon or gnome-keyring-daemon here to run a Secret Service";
    Session bus(address_);
    ASSERT_TRUE(CredentialStore::Set(entry, secret));
    EXPECT_FALSE(fs::exists(File())) << "nothing on disk in the data folder";
    EXPECT_EQ(CredentialStore::Get(entry), secret);

    // Another data folder has entries of its own.
    iotest::TempDir other;
    Paths::SetDataDir(other.path());
    EXPECT_FALSE(CredentialStore::Has(entry));
    // A file that a run without the service left is read, moved into the service, removed.
    iotest::WriteFile(other / "credentials" / entry, "from-the-file");
    ::chmod((other / "credentials" / entry).c_str(), 0600);
    ::chmod((other / "credentials").c_str(), 0700);
    EXPECT_EQ(CredentialStore::Get(entry), "from-the-file");
    EXPECT_FALSE(fs::exists(other / "credentials" / entry));
    EXPECT_EQ(CredentialStore::Get(entry), "from-the-file");
    CredentialStore::Delete(entry);
    EXPECT_FALSE(CredentialStore::Has(entry));

    Paths::SetDataDir(data.path());
    EXPECT_EQ(CredentialStore::Get(entry), secret) << "deleting the other folder's entry left this one";
    CredentialStore::Delete(entry);
    EXPECT_FALSE(CredentialStore::Has(entry));
}

}  // namespace

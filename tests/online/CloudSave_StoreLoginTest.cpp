// The stored login: the password only in the protected store, readable by the user
// alone; a plain password left in the preferences moved out and gone from the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "online/CloudSave_StoreLogin.h"
#include "platform/io/IoTestSupport.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/io/PrefsStore.h"
#include "support/LogCapture.h"

namespace {

using Store = CloudSave_StoreLogin;
constexpr const char* password = "Harbour-Secret-4711";

class CloudSave_StoreLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::SetDataDir(tmp.path());
        OpenPrefs();
    }
    void TearDown() override {
        Prefs::Reset();
        Paths::SetDataDir({});
    }
    void OpenPrefs() {
        auto store = std::make_unique<PrefsStore>(tmp / "prefs.sqlite");
        ASSERT_TRUE(store->Open());
        Prefs::UseStore(std::move(store));
    }
    std::filesystem::path Entry() const { return tmp / "credentials" / "CloudSave_password"; }
    static mode_t Mode(const std::filesystem::path& path) {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
    }
    iotest::TempDir tmp;
    // The file store, whatever session the tests run in (a desktop's Secret Service would
    // take the password instead; the platform tests cover that choice).
    iotest::ScopedEnv noBus{"DBUS_SESSION_BUS_ADDRESS", std::nullopt};
    iotest::ScopedEnv noRuntime{"XDG_RUNTIME_DIR", std::nullopt};
};

TEST_F(CloudSave_StoreLoginTest, PasswordLivesInTheProtectedStoreOnly) {
    Store::SetString(Store::emailKey, "sam@harbour.org");
    Store::SetString(Store::passwordKey, password);
    Store::Save();
    EXPECT_FALSE(Prefs::HasKey(Store::passwordKey));
    EXPECT_EQ(Mode(Entry()), 0600u);
    EXPECT_EQ(Mode(tmp / "credentials"), 0700u);
    EXPECT_EQ(iotest::ReadStoreFiles(tmp / "prefs.sqlite").find(password), std::string::npos);

    // Across a restart.
    Prefs::Shutdown();
    OpenPrefs();
    EXPECT_TRUE(Store::HasKey(Store::passwordKey));
    EXPECT_EQ(Store::GetString(Store::passwordKey), password);
    EXPECT_EQ(Store::GetString(Store::emailKey), "sam@harbour.org");

    // Log-out: the e-mail stays, the password goes.
    Store::DeleteKey(Store::passwordKey);
    EXPECT_FALSE(Store::HasKey(Store::passwordKey));
    EXPECT_EQ(Store::GetString(Store::passwordKey), "");
    EXPECT_FALSE(std::filesystem::exists(Entry()));
    EXPECT_TRUE(Store::HasKey(Store::emailKey));
}

TEST_F(CloudSave_StoreLoginTest, PlainPasswordOfAnOlderVersionIsMovedAndDeleted) {
    Prefs::SetString(Store::passwordKey, password);
    Prefs::SetString(Store::emailKey, "sam@harbour.org");
    ASSERT_TRUE(Prefs::Save());
    ASSERT_NE(iotest::ReadStoreFiles(tmp / "prefs.sqlite").find(password), std::string::npos);

    EXPECT_EQ(Store::GetString(Store::passwordKey), password);  // the player stays logged in
    EXPECT_FALSE(Prefs::HasKey(Store::passwordKey));
    EXPECT_EQ(Mode(Entry()), 0600u);
    // Gone from the disk as soon as it is moved, while the game still has the file open.
    EXPECT_EQ(iotest::ReadStoreFiles(tmp / "prefs.sqlite").find(password), std::string::npos);
    Prefs::Shutdown();
    // Deleted for good: not left in a free page of the preferences file or in its log.
    EXPECT_EQ(iotest::ReadStoreFiles(tmp / "prefs.sqlite").find(password), std::string::npos);
    OpenPrefs();
    EXPECT_FALSE(Prefs::HasKey(Store::passwordKey));
    EXPECT_EQ(Store::GetString(Store::passwordKey), password);
}

TEST_F(CloudSave_StoreLoginTest, AnEntryOthersCanReadIsRefused) {
    Store::SetString(Store::passwordKey, password);
    ASSERT_EQ(chmod(Entry().c_str(), 0644), 0);
    LogCapture log;
    EXPECT_FALSE(Store::HasKey(Store::passwordKey));  // counts as no stored password
    EXPECT_EQ(Store::GetString(Store::passwordKey), "");
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(CloudSave_StoreLoginTest, OtherKeysAreThePreferences) {
    Store::SetInt(Store::noAutoLoginKey, 1);
    Store::SetString(Store::firstTimeKey, "2026-12-28T14:00:00");
    EXPECT_EQ(Prefs::GetInt(Store::noAutoLoginKey), 1);
    EXPECT_EQ(Store::GetInt(Store::noAutoLoginKey), 1);
    EXPECT_EQ(Store::GetInt(Store::infoScreenCountKey), 0);
    Store::DeleteKey(Store::noAutoLoginKey);
    EXPECT_FALSE(Store::HasKey(Store::noAutoLoginKey));
    EXPECT_EQ(Store::GetString(Store::firstTimeKey), "2026-12-28T14:00:00");
}

}  // namespace

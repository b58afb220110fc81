/*
 * Checks the Prefs facade against real files in a temporary folder. The facade keeps its state
 * between calls, so the fixture sets a data folder and resets the facade before each test, and
 * undoes both afterwards. To see what reached the disk, tests reset the facade or open a separate
 * PrefsStore on the same file.
 */
#include <memory>

#include <gtest/gtest.h>

#include "IoTestSupport.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/io/PrefsStore.h"

namespace {
using iotest::TempDir;
namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::SetDataDir(tmp / "data");
        Prefs::Reset();
    }
    void TearDown() override {
        Prefs::Reset();
        Paths::SetDataDir({});
    }
    TempDir tmp;
};

TEST_F(PrefsTest, DefaultStoreLivesInTheDataFolderAndOpensLazily) {
    EXPECT_FALSE(fs::exists(tmp / "data" / "prefs.sqlite")) << "nothing before first use";
    Prefs::SetInt("level", 3);
    Prefs::SetFloat("volume", 0.75f);
    Prefs::SetString("name", "Mary Rose");
    ASSERT_TRUE(Prefs::Save());
    ASSERT_TRUE(fs::exists(tmp / "data" / "prefs.sqlite"));

    Prefs::Reset();  // the next call opens the file again
    EXPECT_EQ(Prefs::GetInt("level"), 3);
    // 0.75 is exact in binary, so plain equality is sound here.
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(Prefs::GetString("name"), "Mary Rose");
    EXPECT_TRUE(Prefs::HasKey("name"));
    Prefs::DeleteKey("name");
    EXPECT_FALSE(Prefs::HasKey("name"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("level"));
}

TEST_F(PrefsTest, ResetDropsUnsavedChangesAndShutdownSavesThem) {
    Prefs::SetInt("saved", 1);
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("unsaved", 1);
    Prefs::Reset();
    EXPECT_TRUE(Prefs::HasKey("saved"));
    EXPECT_FALSE(Prefs::HasKey("unsaved"));

    Prefs::SetString("onQuit", "kept");
    // No Save follows "onQuit", so Shutdown itself has to write it.
    EXPECT_TRUE(Prefs::Shutdown());
    PrefsStore file(tmp / "data" / "prefs.sqlite");
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(file.GetString("onQuit"), "kept");
}

TEST_F(PrefsTest, UseStoreRedirectsTheFacade) {
    auto store = std::make_unique<PrefsStore>(tmp / "own.sqlite");
    ASSERT_TRUE(store->Open());
    Prefs::UseStore(std::move(store));
    Prefs::SetInt("k", 8);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_FALSE(fs::exists(tmp / "data" / "prefs.sqlite"));

    // The first store was moved into the facade, so a second one reads the file back.
    PrefsStore own(tmp / "own.sqlite");
    ASSERT_TRUE(own.Open());
    EXPECT_EQ(own.GetInt("k"), 8);
}

TEST_F(PrefsTest, ResetFollowsANewDataFolder) {
    Prefs::SetInt("where", 1);
    ASSERT_TRUE(Prefs::Save());
    Paths::SetDataDir(tmp / "other");
    Prefs::Reset();
    // The first folder's file holds "where", so a missing key shows that the facade now reads from
    // the new folder.
    EXPECT_FALSE(Prefs::HasKey("where"));
    Prefs::SetInt("where", 2);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_TRUE(fs::exists(tmp / "other" / "prefs.sqlite"));
}
}  // namespace

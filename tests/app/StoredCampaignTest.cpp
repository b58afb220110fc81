// A stored campaign is never lost or silently replaced, through the game executable on a
// real data folder: a save row written by another tool, a save file another process holds
// locked at start, and saves that fail during the run.
#include <gtest/gtest.h>

#include <chrono>

#include "CampaignRun.h"
#include "support/RawSqlite.h"

namespace {

using campaign::voyageScript;
using campaign::Play;
using campaign::StoredText;
namespace fs = std::filesystem;

class StoredCampaign : public ::testing::Test {
protected:
    // A campaign played once and saved, in `data`.
    void SetUp() override {
        fs::create_directories(data);
        const campaign::GameRun first = Play(data, voyageScript);
        ASSERT_EQ(first.code, 0) << first.out;
        stored = StoredText(data);
        ASSERT_FALSE(stored.empty()) << first.out;
    }

    std::string Uid(const std::string& record) { return StringUtil::Split(record, ';').at(1); }

    campaign::TempFolder root{"galeborn-stored-" +
                              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    fs::path data = root / "data";
    fs::path file = data / "prefs.sqlite";
    std::string stored;
};

TEST_F(StoredCampaign, ASaveRowWrittenAsABlobIsStillTheCampaign) {
    {
        RawSqlite db(file);
        ASSERT_TRUE(db.Exec("UPDATE prefs SET value = CAST(value AS BLOB) WHERE key = 'SaveGame'")) << db.error();
        ASSERT_EQ(db.Text("SELECT typeof(value) FROM prefs WHERE key = 'SaveGame'"), "blob");
    }
    const campaign::GameRun run = Play(data, std::string("reject player starts in area\n") + voyageScript);
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(Uid(StoredText(data)), Uid(stored)) << "the stored campaign went on";
}

TEST_F(StoredCampaign, ASaveRowOfAnUnknownKindIsKeptBeforeANewGameReplacesIt) {
    // The old campaign has 12345 gold (field 4), a new one starts with 10.
    auto fields = StringUtil::Split(stored, ';');
    fields.at(4) = "12345";
    const std::string old = StringUtil::Join(fields, ";");
    {
        PrefsStore store(file);
        ASSERT_TRUE(store.Open());
        store.SetString("SaveGame", old);
        ASSERT_TRUE(store.Save());
    }
    {
        RawSqlite db(file);
        ASSERT_TRUE(db.Exec("UPDATE prefs SET type = 7 WHERE key = 'SaveGame'")) << db.error();
    }
    const campaign::GameRun run = Play(data, std::string("expect player starts in area=235\n") + voyageScript);
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("the entry \"SaveGame\" cannot be read"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("its text is kept under \"SaveGame_unreadable\""), std::string::npos) << run.out;

    EXPECT_EQ(StringUtil::Split(StoredText(data), ';').at(4), "10") << "the new campaign was saved";
    EXPECT_EQ(StoredText(data, "SaveGame_unreadable"), old);
    RawSqlite db(file);
    EXPECT_EQ(db.Text("SELECT type FROM prefs_unreadable WHERE key = 'SaveGame'"), "7");
    EXPECT_EQ(db.Text("SELECT value FROM prefs_unreadable WHERE key = 'SaveGame'"), old);
}

// Another process holds the file locked for the whole start: the game waits a bounded time,
// then stops with a clear error instead of playing a new campaign that cannot be saved.
TEST_F(StoredCampaign, ASaveFileLockedAtStartStopsTheRunAndKeepsTheCampaign) {
    RawSqlite other(file);
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE")) << other.error();
    const auto begin = std::chrono::steady_clock::now();
    const campaign::GameRun run = Play(data, voyageScript);
    const auto waited = std::chrono::steady_clock::now() - begin;
    ASSERT_TRUE(other.Exec("COMMIT")) << other.error();

    EXPECT_NE(run.code, 0) << run.out;
    EXPECT_GE(waited, PrefsStore::openWait) << "opening was retried for a while";
    EXPECT_LT(waited, PrefsStore::openWait + std::chrono::seconds(20));
    EXPECT_EQ(run.out.find("player starts in area"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Scene loaded: sea"), std::string::npos) << run.out;
    const std::string message = "cannot be used, so the game stops";
    EXPECT_NE(run.out.find(message), std::string::npos) << run.out;
    EXPECT_NE(campaign::ReadLog(data).find(message), std::string::npos);
    EXPECT_EQ(StoredText(data), stored);
}

// Another process holds a write lock during the run: the game reads the campaign, every save
// fails, the console says so, and the run ends with an error; the file keeps the old save.
TEST_F(StoredCampaign, SavesThatFailAreShownAndFailTheRun) {
    RawSqlite other(file);
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE")) << other.error();
    const campaign::GameRun run = Play(data, std::string("reject player starts in area\n") + voyageScript);
    ASSERT_TRUE(other.Exec("COMMIT")) << other.error();

    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find("The game could not be saved; the last successful save is kept"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("The last save failed"), std::string::npos) << run.out;
    EXPECT_EQ(StoredText(data), stored);

    // Once the lock is gone the same campaign saves again, and the run succeeds.
    const campaign::GameRun again = Play(data, std::string("reject player starts in area\n") + voyageScript);
    EXPECT_EQ(again.code, 0) << again.out;
    EXPECT_EQ(Uid(StoredText(data)), Uid(stored));
    EXPECT_NE(StoredText(data), stored);
}

}  // namespace

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "support/KilledChild.h"
#include "support/RawSqlite.h"

#include "IoTestSupport.h"
#include "platform/io/PrefsStore.h"

namespace {

using iotest::TempDir;
namespace fs = std::filesystem;

class PrefsStoreTest : public ::testing::Test {
protected:
    // A store on the fixture's file, opened.
    std::unique_ptr<PrefsStore> Reopen() {
        auto store = std::make_unique<PrefsStore>(path);
        EXPECT_TRUE(store->Open());
        return store;
    }

    TempDir tmp;
    fs::path path = tmp / "prefs.sqlite";
};

TEST_F(PrefsStoreTest, EachTypeRoundTripsAcrossCloseAndReopen) {
    {
        auto store = Reopen();
        store->SetInt("int", -42);
        store->SetInt("min", std::numeric_limits<std::int32_t>::min());
        store->SetInt("max", std::numeric_limits<std::int32_t>::max());
        store->SetFloat("float", 2.5f);
        store->SetString("string", "hello");
        store->SetString("empty", "");
        ASSERT_TRUE(store->Save());
    }
    auto store = Reopen();
    EXPECT_EQ(store->GetInt("int"), -42);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store->GetFloat("float"), 2.5f);
    EXPECT_EQ(store->GetString("string"), "hello");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
}

TEST_F(PrefsStoreTest, SettingAnotherTypeReplacesTheValue) {
    {
        auto store = Reopen();
        store->SetInt("a", 7);
        store->SetString("a", "text");  // int -> string
        store->SetFloat("b", 1.5f);
        store->SetInt("b", 3);  // float -> int
        store->SetString("c", "x");
        ASSERT_TRUE(store->Save());
        store->SetFloat("c", 0.25f);  // string -> float, after a save
        ASSERT_TRUE(store->Save());
    }
    auto store = Reopen();
    for (const char* key : {"a", "b", "c"}) EXPECT_TRUE(store->HasKey(key)) << key;
    EXPECT_EQ(store->GetInt("a", -1), -1);
    EXPECT_EQ(store->GetFloat("a", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("a"), "text");
    EXPECT_EQ(store->GetInt("b"), 3);
    EXPECT_EQ(store->GetFloat("b", -1.0f), -1.0f);
    EXPECT_EQ(store->GetFloat("c"), 0.25f);
    EXPECT_EQ(store->GetString("c", "none"), "none");
}

TEST_F(PrefsStoreTest, GettersGiveTheDefaultForAbsentKeys) {
    auto store = Reopen();
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetInt("missing", 9), 9);
    EXPECT_EQ(store->GetFloat("missing", 9.5f), 9.5f);
    EXPECT_EQ(store->GetString("missing", "nine"), "nine");
}

TEST_F(PrefsStoreTest, DeletionsReachTheFileOnlyAtSave) {
    auto store = Reopen();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetString("c", "3");
    ASSERT_TRUE(store->Save());

    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(Reopen()->HasKey("a")) << "not saved yet";
    ASSERT_TRUE(store->Save());
    {
        auto other = Reopen();
        EXPECT_FALSE(other->HasKey("a"));
        EXPECT_EQ(other->GetInt("b"), 2);
    }

    store->DeleteAll();
    store->SetInt("after", 5);  // a key set after DeleteAll survives it
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(Reopen()->HasKey("b")) << "not saved yet";
    ASSERT_TRUE(store->Save());
    auto other = Reopen();
    EXPECT_FALSE(other->HasKey("b"));
    EXPECT_FALSE(other->HasKey("c"));
    EXPECT_EQ(other->GetInt("after"), 5);
}

// Setting the value a key holds, or deleting a key that is not there, is no change: a save
// then writes nothing (no durable commit at every start for the same settings). Rows edited
// behind the store's back show what a save wrote.
TEST_F(PrefsStoreTest, SettingTheSameValueAgainWritesNothing) {
    auto store = Reopen();
    store->SetInt("int", 1);
    store->SetFloat("zero", 0.0f);
    store->SetString("text", "a");
    ASSERT_TRUE(store->Save());
    {
        RawSqlite other(path);
        ASSERT_TRUE(other.Exec("UPDATE prefs SET value = 7 WHERE key = 'int';"
                               "UPDATE prefs SET value = 'edited' WHERE key = 'text';"
                               "INSERT INTO prefs (key, type, value) VALUES ('ghost', 1, 3)"))
            << other.error();
    }
    store->SetInt("int", 1);
    store->SetString("text", "a");
    store->SetFloat("zero", 0.0f);
    store->DeleteKey("ghost");
    ASSERT_TRUE(store->Save());
    {
        auto file = Reopen();
        EXPECT_EQ(file->GetInt("int"), 7);
        EXPECT_EQ(file->GetString("text"), "edited");
        EXPECT_TRUE(file->HasKey("ghost"));
    }
    // Another value, another type, or another float's bits is a change.
    store->SetFloat("zero", -0.0f);
    store->SetString("int", "1");
    ASSERT_TRUE(store->Save());
    auto file = Reopen();
    EXPECT_EQ(file->GetString("int"), "1");
    EXPECT_EQ(std::bit_cast<std::uint32_t>(file->GetFloat("zero", 1.0f)), std::bit_cast<std::uint32_t>(-0.0f));
    EXPECT_EQ(file->GetString("text"), "edited");
}

TEST_F(PrefsStoreTest, ArbitraryTextSurvivesAsKeyAndValue) {
    std::string bytes;  // every byte but NUL, invalid UTF-8 sequences included
    for (int c = 1; c < 256; ++c) bytes += static_cast<char>(c);
    const std::vector<std::string> texts = {
        "it's \"quoted\"",
        "a;b;c;",
        "'); DROP TABLE prefs; --",
        "line one\nline two\r\n\ttab",
        "Größe, café, 漢字, 🚢",
        "?1 ?2 :name @x $y",
        bytes,
        std::string(1 << 20, 'x') + "end",
    };
    {
        auto store = Reopen();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            store->SetString("value" + std::to_string(i), texts[i]);
            store->SetInt(texts[i], static_cast<int>(i));  // the same text as a key
        }
        ASSERT_TRUE(store->Save());
    }
    auto store = Reopen();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store->GetString("value" + std::to_string(i)), texts[i]);
        EXPECT_EQ(store->GetInt(texts[i], -1), static_cast<int>(i));
    }
}

TEST_F(PrefsStoreTest, FloatsComeBackBitForBit) {
    const std::uint32_t nanWithPayload = 0x7fc12345u;
    const float values[] = {
        0.0f,
        -0.0f,
        std::numeric_limits<float>::denorm_min(),
        -std::bit_cast<float>(0x00400001u),  // a negative subnormal
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(),
        -std::numeric_limits<float>::max(),
        3.0e38f,
        16777217.0f,
        0.1f,
        -1.0f / 3.0f,
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::bit_cast<float>(nanWithPayload),
    };
    {
        auto store = Reopen();
        for (std::size_t i = 0; i < std::size(values); ++i) {
            store->SetFloat("f" + std::to_string(i), values[i]);
        }
        ASSERT_TRUE(store->Save());
    }
    auto store = Reopen();
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const float back = store->GetFloat("f" + std::to_string(i), 12345.0f);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(values[i]))
            << "value " << i;
    }
}

TEST_F(PrefsStoreTest, StoresSideBySideKeepTheirOwnFiles) {
    PrefsStore first(tmp / "first.sqlite");
    PrefsStore second(tmp / "second.sqlite");
    ASSERT_TRUE(first.Open());
    ASSERT_TRUE(second.Open());
    first.SetString("who", "first");
    second.SetString("who", "second");
    second.SetInt("only", 2);
    ASSERT_TRUE(first.Save());
    ASSERT_TRUE(second.Save());
    first.Close();
    second.Close();

    PrefsStore a(tmp / "first.sqlite");
    PrefsStore b(tmp / "second.sqlite");
    ASSERT_TRUE(a.Open());
    ASSERT_TRUE(b.Open());
    EXPECT_EQ(a.GetString("who"), "first");
    EXPECT_FALSE(a.HasKey("only"));
    EXPECT_EQ(b.GetString("who"), "second");
    EXPECT_EQ(b.GetInt("only"), 2);
}

TEST_F(PrefsStoreTest, UnopenablePathWorksInMemoryAndSaveFails) {
    iotest::WriteFile(tmp / "file", "a file, not a folder");
    PrefsStore store(tmp / "file" / "prefs.sqlite");
    LogCapture log;
    EXPECT_FALSE(store.Open());
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(log.errors.empty());

    store.SetInt("k", 4);
    EXPECT_EQ(store.GetInt("k"), 4);
    log.errors.clear();
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(PrefsStoreTest, ChangesMadeBeforeOpenStayOnTopOfTheFile) {
    {
        auto store = Reopen();
        store->SetInt("kept", 1);
        store->SetInt("overwritten", 1);
        store->SetInt("deleted", 1);
        ASSERT_TRUE(store->Save());
    }
    PrefsStore store(path);
    store.SetInt("overwritten", 2);
    store.DeleteKey("deleted");
    ASSERT_TRUE(store.Open());
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_EQ(store.GetInt("overwritten"), 2);
    EXPECT_FALSE(store.HasKey("deleted"));
    ASSERT_TRUE(store.Save());
    auto back = Reopen();
    EXPECT_EQ(back->GetInt("overwritten"), 2);
    EXPECT_FALSE(back->HasKey("deleted"));
}

// Damage to the file: garbage in place of a database, and a database whose table pages
// were overwritten. Either is moved aside whole, never wiped, and the store starts empty.
TEST_F(PrefsStoreTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path& file);
    };
    const Case cases[] = {
        {"not a database",
         [](const fs::path& file) { iotest::WriteFile(file, "this is no database; at all\n"); }},
        {"damaged pages",
         [](const fs::path& file) {
             {
                 PrefsStore store(file);
                 ASSERT_TRUE(store.Open());
                 for (int i = 0; i < 400; ++i) {
                     store.SetString("key" + std::to_string(i), std::string(100, 'v'));
                 }
                 ASSERT_TRUE(store.Save());
             }
             std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
             const std::uint32_t pageSize = 4096;
             io.seekp(pageSize + 8);  // past the header of the table's first page
             for (std::uint32_t i = 0; i < pageSize * 3; ++i) io.put('\xA5');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "prefs.sqlite";
        c.damage(file);
        const std::string damaged = iotest::ReadFile(file);

        LogCapture log;
        PrefsStore store(file);
        ASSERT_TRUE(store.Open());
        EXPECT_FALSE(log.errors.empty());
        EXPECT_EQ(iotest::ReadFile(dir / "prefs.sqlite.corrupt-1"), damaged);
        EXPECT_FALSE(store.HasKey("key0"));
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
        store.Close();

        // A second damaged file goes to the next free name.
        iotest::WriteFile(file, "garbage again");
        PrefsStore again(file);
        ASSERT_TRUE(again.Open());
        EXPECT_EQ(iotest::ReadFile(dir / "prefs.sqlite.corrupt-2"), "garbage again");
        EXPECT_EQ(iotest::ReadFile(dir / "prefs.sqlite.corrupt-1"), damaged);
    }
}

// The write-ahead log and its index belong to the damaged file: they go aside with it as
// they stand, so that the fresh file never takes in frames of the damaged one.
TEST_F(PrefsStoreTest, DamagedFileGoesAsideWithItsLogFiles) {
    iotest::WriteFile(path, "this is no database; at all\n");
    iotest::WriteFile(tmp / "prefs.sqlite-wal", "frames of the damaged file");
    iotest::WriteFile(tmp / "prefs.sqlite-shm", "its index");
    LogCapture log;
    auto store = Reopen();
    EXPECT_EQ(iotest::ReadFile(tmp / "prefs.sqlite.corrupt-1"), "this is no database; at all\n");
    EXPECT_EQ(iotest::ReadFile(tmp / "prefs.sqlite.corrupt-1-wal"), "frames of the damaged file");
    // The index is SQLite's own, worked out again from the log: it only has to go along.
    EXPECT_TRUE(fs::exists(tmp / "prefs.sqlite.corrupt-1-shm"));
    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(Reopen()->GetInt("fresh"), 1);
}

// While a store saves, the file is in the write-ahead log; closed, the log is folded back
// and the file alone (copied without anything beside it, read by another program) holds
// the last save, in the rollback journal again. A value deleted is gone from the file and
// from the log as soon as the save returns.
TEST_F(PrefsStoreTest, SavesGoThroughTheLogAndTheFileAloneIsWholeAtRest) {
    const fs::path log = tmp / "prefs.sqlite-wal";
    const std::string secret = "Harbour-Secret-4711";
    auto store = Reopen();
    store->SetString("SaveGame", "the campaign");
    store->SetString("secret", secret);
    ASSERT_TRUE(store->Save());
    {
        RawSqlite db(path);
        EXPECT_EQ(db.Text("PRAGMA journal_mode"), "wal");
    }
    ASSERT_TRUE(fs::exists(log));
    EXPECT_NE(iotest::ReadStoreFiles(path).find(secret), std::string::npos);
    store->DeleteKey("secret");
    store->SetString("SaveGame", "the campaign, later");
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(iotest::ReadStoreFiles(path).find(secret), std::string::npos) << "still on the disk";
    store->SetInt("last", 3);
    ASSERT_TRUE(store->Save());
    store.reset();

    EXPECT_FALSE(fs::exists(log));
    EXPECT_FALSE(fs::exists(tmp / "prefs.sqlite-shm"));
    TempDir elsewhere;
    fs::copy_file(path, elsewhere / "prefs.sqlite");
    RawSqlite copy(elsewhere / "prefs.sqlite");
    EXPECT_EQ(copy.Text("PRAGMA journal_mode"), "delete");
    EXPECT_EQ(copy.Text("SELECT value FROM prefs WHERE key = 'SaveGame'"), "the campaign, later");
    EXPECT_EQ(copy.Text("SELECT value FROM prefs WHERE key = 'last'"), "3");
    EXPECT_EQ(iotest::ReadFile(path).find(secret), std::string::npos);
}

// Rows written by another tool. A text stored as a BLOB is read as the text; a row of a
// kind this store cannot read is named in the log, reads as absent and stays in the file
// until a save replaces or deletes it, which first copies it unchanged to prefs_unreadable.
TEST_F(PrefsStoreTest, RowsOfAnotherKindAreReadOrKeptAsideBeforeTheyAreReplaced) {
    struct Row {
        const char* key;
        const char* typeAndValue;  // SQL
        std::string asText;        // the value as text
    };
    const Row unreadable[] = {
        {"unknown kind", "7, 'a;b;c'", "a;b;c"},
        {"int as text", "1, '42'", "42"},
        {"int out of range", "1, 4294967296", "4294967296"},
        {"negative float bits", "2, -1", "-1"},
        {"float as real", "2, 2.5", "2.5"},
        {"blob of no kind", "0, x'41420043'", std::string("AB\0C", 4)},
    };
    {
        auto store = Reopen();  // makes the table
        store->SetString("readable", "kept");
        ASSERT_TRUE(store->Save());
    }
    // The fingerprint of a row: kind, storage class and bytes, as the file holds them.
    auto fingerprint = [](RawSqlite& db, const std::string& table, const std::string& key) {
        return db.Text("SELECT type || '|' || typeof(value) || '|' || hex(value) FROM " + table +
                       " WHERE key = '" + key + "'");
    };
    std::map<std::string, std::string> original;
    {
        RawSqlite db(path);
        ASSERT_TRUE(db.Exec("INSERT INTO prefs VALUES ('blob text', 3, CAST('x;y' AS BLOB))")) << db.error();
        for (const Row& row : unreadable) {
            ASSERT_TRUE(db.Exec(std::string("INSERT INTO prefs VALUES ('") + row.key + "', " + row.typeAndValue + ")"))
                << db.error();
            original[row.key] = fingerprint(db, "prefs", row.key);
        }
    }

    LogCapture log;
    auto store = Reopen();
    EXPECT_EQ(store->GetString("blob text"), "x;y");
    EXPECT_EQ(store->GetString("readable"), "kept");
    for (const Row& row : unreadable) {
        SCOPED_TRACE(row.key);
        EXPECT_FALSE(store->HasKey(row.key));
        EXPECT_EQ(store->UnreadableValue(row.key), row.asText);
        const std::string named = std::string("\"") + row.key + "\"";
        EXPECT_EQ(std::count_if(log.errors.begin(), log.errors.end(),
                                [&](const std::string& line) { return line.find(named) != std::string::npos; }),
                  1);
    }
    EXPECT_FALSE(store->UnreadableValue("readable"));

    // A save of other keys leaves the rows as they are; replacing and deleting copy them first.
    store->SetInt("other", 1);
    ASSERT_TRUE(store->Save());
    store->SetString("unknown kind", "new");
    store->DeleteKey("int as text");
    ASSERT_TRUE(store->Save());
    {
        RawSqlite db(path);
        for (const Row& row : unreadable) {
            SCOPED_TRACE(row.key);
            const bool replaced = row.key == std::string("unknown kind") || row.key == std::string("int as text");
            EXPECT_EQ(fingerprint(db, "prefs_unreadable", row.key), replaced ? original[row.key] : "");
            if (!replaced) {
                EXPECT_EQ(fingerprint(db, "prefs", row.key), original[row.key]);
            }
        }
        EXPECT_EQ(db.Text("SELECT count(*) FROM prefs WHERE key = 'int as text'"), "0");
    }
    EXPECT_FALSE(store->UnreadableValue("unknown kind"));

    // Deleting everything keeps the rest aside too.
    store->DeleteAll();
    ASSERT_TRUE(store->Save());
    store.reset();
    RawSqlite db(path);
    for (const Row& row : unreadable) EXPECT_EQ(fingerprint(db, "prefs_unreadable", row.key), original[row.key]);
    EXPECT_EQ(db.Text("SELECT count(*) FROM prefs_unreadable"), std::to_string(std::size(unreadable)));
    EXPECT_EQ(db.Text("SELECT count(*) FROM prefs"), "0");
}

// A table "prefs" whose key is not its one primary key would gain a row at every save: the
// file is moved aside like a damaged one. Our own older shape (with a rowid) is fine.
TEST_F(PrefsStoreTest, TableOfAnotherShapeIsMovedAside) {
    struct Case {
        const char* name;
        const char* create;
        bool usable;
    };
    const Case cases[] = {
        {"no primary key", "CREATE TABLE prefs (key TEXT, type INTEGER, value)", false},
        {"another primary key", "CREATE TABLE prefs (id INTEGER PRIMARY KEY, key TEXT, type INTEGER, value)", false},
        {"key and type as the key", "CREATE TABLE prefs (key TEXT, type INTEGER, value, PRIMARY KEY (key, type))",
         false},
        {"no value column", "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER)", false},
        {"a view", "CREATE TABLE t (key TEXT PRIMARY KEY, type INTEGER, value); "
                   "CREATE VIEW prefs AS SELECT * FROM t", false},
        {"with a rowid", "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, type INTEGER NOT NULL, value NOT NULL)",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "prefs.sqlite";
        {
            RawSqlite db(file);
            ASSERT_TRUE(db.Exec(c.create)) << db.error();
        }
        const std::string before = iotest::ReadFile(file);
        LogCapture log;
        PrefsStore store(file);
        ASSERT_TRUE(store.Open());
        EXPECT_EQ(log.errors.empty(), c.usable);
        EXPECT_EQ(fs::exists(dir / "prefs.sqlite.corrupt-1"), !c.usable);
        if (!c.usable) {
            EXPECT_EQ(iotest::ReadFile(dir / "prefs.sqlite.corrupt-1"), before);
        }
        for (int i = 0; i < 3; ++i) {
            store.SetInt("k", i);
            ASSERT_TRUE(store.Save());
        }
        RawSqlite db(file);
        EXPECT_EQ(db.Text("SELECT count(*) || ',' || max(value) FROM prefs WHERE key = 'k'"), "1,2");
    }
}

// Another process holding the file at open is waited for: the store opens with its values
// once the lock is gone, instead of starting empty in memory.
TEST_F(PrefsStoreTest, FileLockedAtOpenIsWaitedFor) {
    {
        auto store = Reopen();
        store->SetString("SaveGame", "the campaign");
        ASSERT_TRUE(store->Save());
    }
    RawSqlite other(path);
    ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE")) << other.error();
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        other.Exec("COMMIT");
    });
    LogCapture log;
    PrefsStore store(path);
    const bool opened = store.Open();
    release.join();
    ASSERT_TRUE(opened);
    EXPECT_EQ(store.GetString("SaveGame"), "the campaign");
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(log.warnings.size(), 1u);
}

// Crash safety, for real: a child process saves 50 keys (and one long record spanning
// several pages) set to its iteration number, over and over, and is killed with SIGKILL
// at a random moment. The file must then hold one whole save: every key the same
// iteration, at least the last save the child reported and at most the one after it.
// The saves a killed child committed to its write-ahead log are replayed from it: in some
// rounds the file alone (without its log) is behind what the store reads.
constexpr int crashKeys = 50;

std::string CrashRecord(int iteration) {
    std::string record;
    for (int i = 0; i < 2000; ++i) record += std::to_string(iteration) + ",";
    return record;
}

[[noreturn]] void RunSavingChild(const fs::path& path, int reportFd) {
    PrefsStore store(path);
    if (!store.Open()) ::_exit(2);
    const int base = store.GetInt("key0");
    for (int iteration = base + 1; iteration < base + 100000; ++iteration) {
        for (int k = 0; k < crashKeys; ++k) store.SetInt("key" + std::to_string(k), iteration);
        store.SetString("record", CrashRecord(iteration));
        if (!store.Save()) ::_exit(3);
        if (::write(reportFd, "s", 1) != 1) ::_exit(4);  // one byte per completed save
    }
    ::_exit(0);
}

// The iteration the file holds (0: none yet); fails the test when the keys disagree.
int IterationOnDisk(const fs::path& path) {
    PrefsStore store(path);
    EXPECT_TRUE(store.Open());
    if (!store.HasKey("key0")) {
        for (int k = 0; k < crashKeys; ++k) EXPECT_FALSE(store.HasKey("key" + std::to_string(k)));
        EXPECT_FALSE(store.HasKey("record"));
        return 0;
    }
    const int iteration = store.GetInt("key0");
    for (int k = 1; k < crashKeys; ++k) {
        EXPECT_EQ(store.GetInt("key" + std::to_string(k), -1), iteration) << "key" << k;
    }
    EXPECT_EQ(store.GetString("record"), CrashRecord(iteration));
    return iteration;
}

TEST_F(PrefsStoreTest, ProcessKilledDuringSavesLeavesOneWholeSave) {
    constexpr int roundCount = 36;
    std::mt19937 random(20240611u);  // fixed seed: the same delays on every run
    LogCapture log;  // the parent's opens must not find anything to repair or move aside
    int onDisk = 0;
    int killsBeforeAnySave = 0;
    int killsAfterSaves = 0;
    int replayedFromLog = 0;
    for (int round = 0; round < roundCount; ++round) {
        SCOPED_TRACE(round);
        KilledChild child([&](int reportFd) { RunSavingChild(path, reportFd); });
        ASSERT_GT(child.pid(), 0);

        int reported = 0;
        char byte = 0;
        long delayMicros = 0;
        switch (round % 3) {
            case 0:  // at once or within the first moments: usually before any save ends
                delayMicros = std::uniform_int_distribution<long>(0, 300)(random);
                break;
            case 1: {  // after the first save, somewhere in the following ones
                pollfd wait{child.reportFd(), POLLIN, 0};
                ASSERT_EQ(::poll(&wait, 1, 10000), 1) << "the child never saved";
                ASSERT_EQ(::read(child.reportFd(), &byte, 1), 1);
                reported = 1;
                delayMicros = std::uniform_int_distribution<long>(0, 5000)(random);
                break;
            }
            default:  // anywhere in the first 20 ms
                delayMicros = std::uniform_int_distribution<long>(0, 20000)(random);
                break;
        }
        if (delayMicros > 0) std::this_thread::sleep_for(std::chrono::microseconds(delayMicros));
        EXPECT_TRUE(child.KillAndCount(reported)) << "the child ended by itself";

        // What the file alone holds, read raw (killed in a fold, it may be half old, half new).
        std::string withoutLog = "none";
        if (fs::exists(tmp / "prefs.sqlite-wal")) {
            TempDir alone;
            fs::copy_file(path, alone / "prefs.sqlite");
            withoutLog = RawSqlite(alone / "prefs.sqlite").Text("SELECT value FROM prefs WHERE key = 'key0'");
        }
        const int iteration = IterationOnDisk(path);
        if (withoutLog != "none" && withoutLog != std::to_string(iteration)) ++replayedFromLog;
        EXPECT_FALSE(fs::exists(tmp / "prefs.sqlite-wal")) << "the log was folded back at close";
        EXPECT_GE(iteration, onDisk + reported);
        EXPECT_LE(iteration, onDisk + reported + 1);
        (iteration > onDisk ? killsAfterSaves : killsBeforeAnySave) += 1;
        onDisk = iteration;
    }
    EXPECT_GT(killsBeforeAnySave, 0);
    EXPECT_GT(killsAfterSaves, 0);
    EXPECT_GT(replayedFromLog, 0);
    EXPECT_GT(onDisk, 0);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_FALSE(fs::exists(tmp / "prefs.sqlite.corrupt-1"));
}
}  // namespace

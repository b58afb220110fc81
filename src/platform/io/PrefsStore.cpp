#include "platform/io/PrefsStore.h"

#include <sqlite3.h>

#include <bit>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/log/Log.h"

// The file holds one table, one row per key:
//   prefs(key TEXT PRIMARY KEY, type INTEGER, value)
// with type 1 = int (value INTEGER), 2 = float (value INTEGER: the 32 bits of the float,
// so every float, -0.0, subnormals and NaN payloads included, comes back bit for bit; a
// REAL column would turn -0.0 into 0 and NaN into NULL), 3 = text (value TEXT, stored
// and read with explicit lengths, byte for byte; a BLOB written by another tool is read
// as the same bytes). A table "prefs" of another shape (without the key as its primary
// key, every save would add rows instead of replacing them) makes the file unusable.
// Rows that cannot be read are copied, before they are replaced, into
//   prefs_unreadable(key, type, value)
// exactly as they stood, one row per copy.
// At rest (no store has it open) the file is in SQLite's rollback journal, whole on its
// own: other programs (a backup, the sqlite3 tool, a second copy of the game) see and lock
// it as an ordinary file; a program holding it exclusively keeps the store from opening it
// (waited for), one holding only a write lock lets it read and fails its saves. While a
// store writes it, the file is in SQLite's write-ahead log with synchronous=FULL: the first
// save switches it over (not while another program holds it: that save and the next go
// through the rollback journal until the switch succeeds), a commit is one sync of the log
// "<file>-wal" (its index "<file>-shm" beside it), and Close folds the log back into the
// file and returns it to the rollback journal. A process killed mid-save leaves a log whose
// committed transactions the next open replays and whose unfinished one it ignores (in the
// rollback journal: a hot journal that the next open rolls back), so the file and its log
// always hold one whole save. The log and its index belong to the file: a damaged file goes
// aside with them as they stand.
namespace {
constexpr int typeInt = 1;
constexpr int typeFloat = 2;
constexpr int typeString = 3;

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The same type and value; floats bit for bit, as the file keeps them.
template <typename Variant>
bool SameValue(const Variant& a, const Variant& b) {
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

const char* StorageName(int storage) {
    switch (storage) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a real";
        case SQLITE_TEXT: return "a text";
        case SQLITE_BLOB: return "a blob";
        default: return "null";
    }
}

// A prepared statement, finalized on scope exit.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
    int prepareResult() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // SQLITE_STATIC: the text outlives the step (it belongs to the store's map).
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8) == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}
}  // namespace

PrefsStore::PrefsStore(std::filesystem::path path) : path_(std::move(path)) {}

PrefsStore::~PrefsStore() { Close(); }

bool PrefsStore::Open() {
    if (db_) return true;
    Contents loaded;
    OpenResult result = OpenFile(loaded);
    // Another process holding the file (a second copy of the game, a backup or a sync
    // tool) is waited for, a bounded time: an empty store in its place would hide the
    // stored game. Each attempt already waits for the busy time-out.
    if (result == OpenResult::Busy) {
        Log::Warning("PrefsStore: " + path_.string() +
                     " is locked by another process; waiting for it");
        const auto deadline = std::chrono::steady_clock::now() + openWait;
        while (result == OpenResult::Busy && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            loaded = Contents();
            result = OpenFile(loaded);
        }
        if (result == OpenResult::Busy) {
            Log::Error("PrefsStore: " + path_.string() + " is still locked by another process");
        }
    }
    if (result == OpenResult::Corrupt) {
        if (!MoveCorruptFileAside()) {
            Log::Error("PrefsStore: " + path_.string() +
                       " is left as it is; the preferences are kept in memory only");
            return false;
        }
        loaded = Contents();
        result = OpenFile(loaded);
    }
    if (result != OpenResult::Ok) {
        Log::Error("PrefsStore: cannot use " + path_.string() +
                   "; the preferences are kept in memory only");
        return false;
    }
    // Changes made while the store was not open stay on top of what the file holds.
    if (clearOnSave_) loaded.values.clear();
    for (const std::string& key : changed_) {
        auto it = values_.find(key);
        if (it != values_.end()) {
            loaded.values.insert_or_assign(key, it->second);
        } else {
            loaded.values.erase(key);
        }
    }
    values_ = std::move(loaded.values);
    unreadable_ = std::move(loaded.unreadable);
    return true;
}

PrefsStore::OpenResult PrefsStore::OpenFile(Contents& loaded) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("PrefsStore: cannot open " + path_.string() + ": " +
                   (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close_v2(db);
        return IsCorruption(rc) ? OpenResult::Corrupt : IsBusy(rc) ? OpenResult::Busy : OpenResult::Failed;
    }
    db_ = db;
    auto fail = [this](int code, const std::string& what) {
        const OpenResult result = IsCorruption(code) ? OpenResult::Corrupt
                                  : IsBusy(code)     ? OpenResult::Busy
                                                     : OpenResult::Failed;
        // A lock is reported once by Open, not at every attempt.
        if (result != OpenResult::Busy) Log::Error("PrefsStore: " + path_.string() + ": " + what);
        CloseKeepingLog();
        return result;
    };

    // Another process holding the file is waited for a moment at each statement, not
    // failed at once (Open retries the whole opening a while longer).
    sqlite3_busy_timeout(db_, busyWaitMs);
    // Set-up statements report through `fail`, which keeps a lock out of the log.
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, std::string("cannot set up: ") + sqlite3_errmsg(db_));
    // A deleted value is overwritten in the file, not left in a free page (a secret that an
    // older version kept here is gone once moved out).
    rc = sqlite3_exec(db_, "PRAGMA secure_delete=ON", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, std::string("cannot set up: ") + sqlite3_errmsg(db_));

    {
        Statement check(db_, "PRAGMA quick_check");
        if (!check.ok()) return fail(check.prepareResult(), sqlite3_errmsg(db_));
        rc = sqlite3_step(check.get());
        if (rc == SQLITE_ROW) {
            std::string verdict = ColumnText(check.get(), 0);
            if (verdict != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + verdict);
        } else if (rc != SQLITE_DONE) {
            return fail(rc, sqlite3_errmsg(db_));
        }
    }

    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS prefs (key TEXT NOT NULL PRIMARY KEY, "
                      "type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return fail(rc, std::string("cannot create the table: ") + sqlite3_errmsg(db_));
    }
    if (const OpenResult shape = CheckTableShape(); shape != OpenResult::Ok) {
        CloseKeepingLog();
        return shape;
    }

    Statement select(db_, "SELECT key, type, value FROM prefs");
    if (!select.ok()) return fail(select.prepareResult(), sqlite3_errmsg(db_));
    sqlite3_stmt* s = select.get();
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::string key = ColumnText(s, 0);
        const int type = sqlite3_column_int(s, 1);
        const int storage = sqlite3_column_type(s, 2);
        const sqlite3_int64 number = sqlite3_column_int64(s, 2);
        if (type == typeInt && storage == SQLITE_INTEGER &&
            number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            loaded.values.insert_or_assign(std::move(key), static_cast<std::int32_t>(number));
        } else if (type == typeFloat && storage == SQLITE_INTEGER && number >= 0 &&
                   number <= std::numeric_limits<std::uint32_t>::max()) {
            loaded.values.insert_or_assign(
                std::move(key), std::bit_cast<float>(static_cast<std::uint32_t>(number)));
        } else if (type == typeString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
            // A text written as a BLOB (by another tool) is still the text, byte for byte.
            loaded.values.insert_or_assign(std::move(key), ColumnText(s, 2));
        } else {
            // A row this store did not write: the key reads as absent, the row stays in the
            // file and is kept aside before anything replaces it (KeepUnreadableRowsAside).
            Log::Error("PrefsStore: " + path_.string() + ": the entry \"" + key +
                       "\" cannot be read (kind " + std::to_string(type) + ", " +
                       StorageName(storage) + " value); it is kept in the file as it is");
            loaded.unreadable.insert_or_assign(std::move(key), ColumnText(s, 2));
        }
    }
    if (rc != SQLITE_DONE) return fail(rc, sqlite3_errmsg(db_));
    // A file left in the log's mode (a process killed while it had it open) is read through
    // its log, and folded back at Close.
    writeAheadLog_ = Text("PRAGMA journal_mode") == "wal";
    return OpenResult::Ok;
}

void PrefsStore::CloseKeepingLog() {
    // A file that cannot be used keeps its log as it stands (it goes aside with it).
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    writeAheadLog_ = false;
}

std::string PrefsStore::Text(const char* sql) {
    Statement statement(db_, sql);
    if (!statement.ok() || sqlite3_step(statement.get()) != SQLITE_ROW) return {};
    return ColumnText(statement.get(), 0);
}

// Tried without waiting: another connection holding the file (even one only reading it)
// keeps it in the rollback journal for this save.
void PrefsStore::TryWriteAheadLog() {
    sqlite3_busy_timeout(db_, 0);
    writeAheadLog_ = Text("PRAGMA journal_mode=WAL") == "wal";
    sqlite3_busy_timeout(db_, busyWaitMs);
}

// The table "prefs" must have the columns key, type and value, with the key as its only
// primary-key column: without it INSERT OR REPLACE adds a row at every save and the
// store would read back any of them.
PrefsStore::OpenResult PrefsStore::CheckTableShape() {
    auto failed = [this](int rc) {
        if (IsBusy(rc)) return OpenResult::Busy;  // reported once by Open
        Log::Error("PrefsStore: " + path_.string() + ": " + sqlite3_errmsg(db_));
        return OpenResult::Failed;
    };
    Statement info(db_, "PRAGMA table_info(prefs)");
    if (!info.ok()) return failed(info.prepareResult());
    std::map<std::string, int> primaryKeyRank;  // column -> its place in the primary key (0: none)
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        primaryKeyRank[ColumnText(info.get(), 1)] = sqlite3_column_int(info.get(), 5);
    }
    if (rc != SQLITE_DONE) return failed(rc);
    const std::map<std::string, int> expected{{"key", 1}, {"type", 0}, {"value", 0}};
    if (primaryKeyRank == expected) return OpenResult::Ok;
    std::string columns;
    for (const auto& [name, rank] : primaryKeyRank) {
        columns += (columns.empty() ? "" : ", ") + name + (rank ? " (primary key)" : "");
    }
    Log::Error("PrefsStore: " + path_.string() + ": the table prefs has another shape (" +
               columns + "); expected key (primary key), type, value");
    return OpenResult::Corrupt;
}

bool PrefsStore::MoveCorruptFileAside() {
    std::error_code ec;
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = path_;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) break;
    }
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        Log::Error("PrefsStore: " + path_.string() + " is corrupt and cannot be moved aside: " +
                   ec.message());
        return false;
    }
    // The journal files belong to the corrupt file: left behind, they would be rolled back
    // into the new one.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path side = path_;
        side += suffix;
        if (!std::filesystem::exists(std::filesystem::symlink_status(side, ec))) continue;
        std::filesystem::path sideAside = aside;
        sideAside += suffix;
        std::filesystem::rename(side, sideAside, ec);
        if (ec) {
            Log::Error("PrefsStore: cannot move " + side.string() + " aside: " + ec.message());
            return false;
        }
    }
    Log::Error("PrefsStore: " + path_.string() + " cannot be used; moved aside to " +
               aside.string() + " and starting with empty preferences");
    return true;
}

bool PrefsStore::Save() {
    if (!db_) {
        Log::Error("PrefsStore: " + path_.string() + " is not open; the changes are not saved");
        return false;
    }
    if (!clearOnSave_ && changed_.empty()) return true;
    if (!writeAheadLog_) TryWriteAheadLog();
    if (!Exec("BEGIN IMMEDIATE")) return false;
    std::set<std::string, std::less<>> keptAside;
    if (!KeepUnreadableRowsAside(keptAside) || !WriteChanges() || !Exec("COMMIT")) {
        // A failed COMMIT can leave the transaction open (busy); undo it so that the file
        // keeps the previous save and the next Save starts clean.
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
        return false;
    }
    // A deleted value goes from the log too, not only from the file's pages (the log
    // keeps every page as it was written until it is folded back): a removed secret is
    // gone from the disk once the save returns.
    if (writeAheadLog_ && removedValues_) {
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    for (const std::string& key : keptAside) {
        unreadable_.erase(key);
        Log::Warning("PrefsStore: " + path_.string() + ": the unreadable entry \"" + key +
                     "\" was replaced; the row is kept as it was in the table prefs_unreadable");
    }
    changed_.clear();
    clearOnSave_ = false;
    removedValues_ = false;
    return true;
}

// Inside the save's transaction: copies every unreadable row that this save replaces or
// deletes into prefs_unreadable, so that the copy and the replacement commit together.
bool PrefsStore::KeepUnreadableRowsAside(std::set<std::string, std::less<>>& kept) {
    for (const auto& [key, text] : unreadable_) {
        if (clearOnSave_ || changed_.count(key)) kept.insert(key);
    }
    if (kept.empty()) return true;
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs_unreadable (key TEXT, type, value)")) {
        return false;
    }
    Statement copy(db_, "INSERT INTO prefs_unreadable (key, type, value) "
                        "SELECT key, type, value FROM prefs WHERE key = ?1");
    if (!copy.ok()) {
        Log::Error("PrefsStore: " + path_.string() + ": " + sqlite3_errmsg(db_));
        return false;
    }
    for (const std::string& key : kept) {
        const bool bound = BindText(copy.get(), 1, key);
        if (!bound || sqlite3_step(copy.get()) != SQLITE_DONE) {
            Log::Error("PrefsStore: " + path_.string() + ": cannot keep the entry \"" + key +
                       "\" aside: " + sqlite3_errmsg(db_));
            return false;
        }
        sqlite3_reset(copy.get());
    }
    return true;
}

bool PrefsStore::WriteChanges() {
    if (clearOnSave_ && !Exec("DELETE FROM prefs")) return false;
    Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert.ok() || !remove.ok()) {
        Log::Error("PrefsStore: " + path_.string() + ": " + sqlite3_errmsg(db_));
        return false;
    }
    for (const std::string& key : changed_) {
        auto it = values_.find(key);
        sqlite3_stmt* s = nullptr;
        bool bound = false;
        if (it == values_.end()) {
            if (clearOnSave_) continue;  // already gone with the whole table
            s = remove.get();
            bound = BindText(s, 1, key);
        } else {
            s = upsert.get();
            bound = BindText(s, 1, key);
            if (const auto* i = std::get_if<std::int32_t>(&it->second)) {
                bound = bound && sqlite3_bind_int(s, 2, typeInt) == SQLITE_OK &&
                        sqlite3_bind_int64(s, 3, *i) == SQLITE_OK;
            } else if (const auto* f = std::get_if<float>(&it->second)) {
                bound = bound && sqlite3_bind_int(s, 2, typeFloat) == SQLITE_OK &&
                        sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(*f)) == SQLITE_OK;
            } else {
                bound = bound && sqlite3_bind_int(s, 2, typeString) == SQLITE_OK &&
                        BindText(s, 3, std::get<std::string>(it->second));
            }
        }
        const int rc = bound ? sqlite3_step(s) : SQLITE_ERROR;
        if (rc != SQLITE_DONE) {
            Log::Error("PrefsStore: " + path_.string() + ": cannot write: " +
                       (bound ? sqlite3_errmsg(db_) : "value too large"));
            return false;
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    return true;
}

void PrefsStore::Close() {
    if (!db_) return;
    // The log folded back and the file in the rollback journal again, whole on its own.
    // Not while another connection has it open: the last one to close folds the log.
    if (writeAheadLog_) {
        sqlite3_busy_timeout(db_, 0);
        Text("PRAGMA journal_mode=DELETE");
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
    writeAheadLog_ = false;
}

bool PrefsStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        Log::Error("PrefsStore: " + path_.string() + ": " + sql + ": " +
                   (error ? error : sqlite3_errmsg(db_)));
        sqlite3_free(error);
        return false;
    }
    return true;
}

void PrefsStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // The value an open file already holds is no change: a save writes nothing for it.
        if (db_ && SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, std::int32_t{value}); }

void PrefsStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<std::string> PrefsStore::UnreadableValue(std::string_view key) const {
    auto it = unreadable_.find(key);
    if (it == unreadable_.end()) return std::nullopt;
    return it->second;
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // A key an open file holds in no form is no change either.
    if (db_ && it == values_.end() && !unreadable_.count(key)) return;
    if (it != values_.end() || unreadable_.find(key) != unreadable_.end()) removedValues_ = true;
    if (it != values_.end()) values_.erase(it);
    if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

void PrefsStore::DeleteAll() {
    values_.clear();
    changed_.clear();
    clearOnSave_ = true;
    removedValues_ = true;
}

#include "platform/io/PrefsStore.h"

#include <sqlite3.h>

#include <bit>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"

// The file holds one table, one row per key:
//   prefs(key TEXT, type INTEGER, value)
// with type 1 = int (value INTEGER), 2 = float (value INTEGER: the 32 bits of the float,
// so every float, -0.0, subnormals and NaN payloads included, comes back bit for bit; a
// REAL column would turn -0.0 into 0 and NaN into NULL), 3 = text (value TEXT, stored
// and read with explicit lengths, byte for byte).
// The file uses SQLite's rollback journal with synchronous=FULL: a transaction that
// committed is on disk, and a process killed mid-save leaves a hot journal that the next
// open rolls back, so the file always holds one whole save.
namespace {
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeString = 3;

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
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
    ValueMap loaded;
    OpenResult result = OpenFile(loaded);
    if (result == OpenResult::Corrupt) {
        if (!MoveCorruptFileAside()) {
            Log::Error("PrefsStore: " + path_.string() +
                       " is left as it is; the preferences are kept in memory only");
            return false;
        }
        loaded.clear();
        result = OpenFile(loaded);
    }
    if (result != OpenResult::Ok) {
        Log::Error("PrefsStore: cannot use " + path_.string() +
                   "; the preferences are kept in memory only");
        return false;
    }
    // Changes made while the store was not open stay on top of what the file holds.
    if (clearOnSave_) loaded.clear();
    for (const std::string& key : changed_) {
        auto it = values_.find(key);
        if (it != values_.end()) {
            loaded.insert_or_assign(key, it->second);
        } else {
            loaded.erase(key);
        }
    }
    values_ = std::move(loaded);
    return true;
}

PrefsStore::OpenResult PrefsStore::OpenFile(ValueMap& loaded) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        Log::Error("PrefsStore: cannot open " + path_.string() + ": " +
                   (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close_v2(db);
        return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    db_ = db;
    auto fail = [this](int code, const std::string& what) {
        Log::Error("PrefsStore: " + path_.string() + ": " + what);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Failed;
    };

    // Another process of the game holding the file is waited for a moment, not failed.
    sqlite3_busy_timeout(db_, 1000);
    if (!Exec("PRAGMA synchronous=FULL")) return fail(sqlite3_errcode(db_), "cannot set up");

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

    if (!Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT NOT NULL PRIMARY KEY, "
              "type INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID")) {
        return fail(sqlite3_errcode(db_), "cannot create the table");
    }

    Statement select(db_, "SELECT key, type, value FROM prefs");
    if (!select.ok()) return fail(select.prepareResult(), sqlite3_errmsg(db_));
    sqlite3_stmt* s = select.get();
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        std::string key = ColumnText(s, 0);
        const int type = sqlite3_column_int(s, 1);
        const int storage = sqlite3_column_type(s, 2);
        const sqlite3_int64 number = sqlite3_column_int64(s, 2);
        if (type == kTypeInt && storage == SQLITE_INTEGER &&
            number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            loaded.insert_or_assign(std::move(key), static_cast<std::int32_t>(number));
        } else if (type == kTypeFloat && storage == SQLITE_INTEGER && number >= 0 &&
                   number <= std::numeric_limits<std::uint32_t>::max()) {
            loaded.insert_or_assign(std::move(key),
                                    std::bit_cast<float>(static_cast<std::uint32_t>(number)));
        } else if (type == kTypeString && storage == SQLITE_TEXT) {
            loaded.insert_or_assign(std::move(key), ColumnText(s, 2));
        } else {
            // A row this store did not write: skip it, keep the others.
            Log::Warning("PrefsStore: " + path_.string() + ": skipping a malformed entry");
        }
    }
    if (rc != SQLITE_DONE) return fail(rc, sqlite3_errmsg(db_));
    return OpenResult::Ok;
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
    Log::Error("PrefsStore: " + path_.string() + " is corrupt; moved aside to " +
               aside.string() + " and starting with empty preferences");
    return true;
}

bool PrefsStore::Save() {
    if (!db_) {
        Log::Error("PrefsStore: " + path_.string() + " is not open; the changes are not saved");
        return false;
    }
    if (!clearOnSave_ && changed_.empty()) return true;
    if (!Exec("BEGIN IMMEDIATE")) return false;
    if (!WriteChanges() || !Exec("COMMIT")) {
        // A failed COMMIT can leave the transaction open (busy); undo it so that the file
        // keeps the previous save and the next Save starts clean.
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
        return false;
    }
    changed_.clear();
    clearOnSave_ = false;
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
                bound = bound && sqlite3_bind_int(s, 2, kTypeInt) == SQLITE_OK &&
                        sqlite3_bind_int64(s, 3, *i) == SQLITE_OK;
            } else if (const auto* f = std::get_if<float>(&it->second)) {
                bound = bound && sqlite3_bind_int(s, 2, kTypeFloat) == SQLITE_OK &&
                        sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(*f)) == SQLITE_OK;
            } else {
                bound = bound && sqlite3_bind_int(s, 2, kTypeString) == SQLITE_OK &&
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
    sqlite3_close_v2(db_);
    db_ = nullptr;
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

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

void PrefsStore::DeleteAll() {
    values_.clear();
    changed_.clear();
    clearOnSave_ = true;
}

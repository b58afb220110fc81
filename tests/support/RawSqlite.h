#pragma once
// Test helper: a plain SQLite connection to a preferences file, as another program (a tool,
// a second copy of the game) would hold it: rows written by hand, locks held on purpose.
#include <sqlite3.h>

#include <filesystem>
#include <string>

class RawSqlite {
public:
    explicit RawSqlite(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
        }
    }
    ~RawSqlite() { sqlite3_close_v2(db_); }
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    // Runs the statements; false (with `error()` set) when one fails.
    bool Exec(const std::string& sql) {
        char* message = nullptr;
        const bool ok = db_ && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
        error_ = message ? message : (db_ ? "" : "not open");
        sqlite3_free(message);
        return ok;
    }

    // The first column of the first row of a query, as text ("" when there is none).
    std::string Text(const std::string& sql) {
        std::string result;
        sqlite3_stmt* stmt = nullptr;
        if (db_ && sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (text) result.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        return result;
    }

    const std::string& error() const { return error_; }

private:
    sqlite3* db_ = nullptr;
    std::string error_;
};

#pragma once
// One persistent key-value preferences store in one SQLite file. Owned by whoever makes
// it: Prefs holds the game's current store, tests make as many as they like side by side.
// Not thread-safe by design: only the game thread uses a store.
//
// Each key holds one value of one type (32-bit int, float or UTF-8 text); setting a key
// with another type replaces it. Values live in memory; Save() writes every change since
// the last save in one transaction, so the file always holds one whole save or the next.
//
// On disk: the file alone at rest; while a store writes it, its write-ahead log
// "<name>-wal" and the log's index "<name>-shm" beside it, folded back at Close (the
// comment at the top of PrefsStore.cpp says how).
//
// Opening: a file locked by another process is waited for a bounded time (openWait); a
// file that still cannot be opened is logged and the store keeps working in memory (Save()
// returns false). A corrupt file, or one whose table has another shape, is never wiped: it
// is renamed aside to "<name>.corrupt-<n>" (n = 1, 2, ... the first unused; its journal
// and log files go with it), the error is logged and the store starts empty at the original path.
//
// A row this store cannot read (a kind it does not know, a number out of range) is named
// in the log and left in the file as it stands; the key reads as absent. Before a save
// replaces or deletes it, the row is copied unchanged into the table "prefs_unreadable",
// in the same transaction, so that it is never lost. A text stored as a BLOB is read as
// the text.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

class PrefsStore {
public:
    // How long Open keeps trying while another process holds the file locked.
    static constexpr std::chrono::seconds openWait{5};
    // How long one statement waits for another connection's lock.
    static constexpr int busyWaitMs = 1000;

    explicit PrefsStore(std::filesystem::path path);
    // Closes the file without saving: unsaved changes are dropped, as on a crash.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Opens (creating when missing) the file and reads its values. Changes made before
    // a successful Open are kept on top of what the file holds and written at the next
    // Save. True when already open.
    bool Open();
    bool IsOpen() const { return db_ != nullptr; }
    // Writes the changes since the last successful save; true when there were none.
    // False (logged) when the store is not open or the write failed; the changes are then
    // kept for the next Save.
    bool Save();
    // Closes the file without saving; the values stay in memory.
    void Close();
    const std::filesystem::path& Path() const { return path_; }

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // The value, or the default when the key is absent or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // True when the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // The value of a row that the file holds under `key` but this store cannot read, as
    // text (a number in decimal, a BLOB's bytes); none when there is no such row.
    std::optional<std::string> UnreadableValue(std::string_view key) const;

private:
    using Value = std::variant<std::int32_t, float, std::string>;
    using ValueMap = std::map<std::string, Value, std::less<>>;
    using TextMap = std::map<std::string, std::string, std::less<>>;
    // What one opening read from the file: the values and the rows it could not read.
    struct Contents {
        ValueMap values;
        TextMap unreadable;
    };
    enum class OpenResult { Ok, Corrupt, Busy, Failed };

    OpenResult OpenFile(Contents& loaded);
    OpenResult CheckTableShape();
    bool MoveCorruptFileAside();
    void Set(std::string_view key, Value value);
    bool Exec(const char* sql);
    // The first column of the first row of a statement, as text ("" on none or an error).
    std::string Text(const char* sql);
    void TryWriteAheadLog();
    // Closes without folding the log back into the file.
    void CloseKeepingLog();
    bool WriteChanges();
    bool KeepUnreadableRowsAside(std::set<std::string, std::less<>>& kept);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    ValueMap values_;
    TextMap unreadable_;  // rows of the file this store cannot read, by key (not in values_)
    std::set<std::string, std::less<>> changed_;  // keys set or deleted since the last save
    bool clearOnSave_ = false;                    // DeleteAll since the last save
    bool writeAheadLog_ = false;                  // the open file is in the log's mode
    bool removedValues_ = false;                  // a value held was deleted since the last save
};

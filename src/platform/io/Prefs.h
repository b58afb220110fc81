#pragma once
// The game's preferences: a static facade over one current PrefsStore, by default the
// file "prefs.sqlite" in the data folder (Paths::DataDir), opened on first use. The
// engine calls Shutdown() when the application quits. Not thread-safe by design: only
// the game thread uses it. Semantics of the values are those of PrefsStore.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class PrefsStore;

class Prefs {
public:
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // The text of a row stored under `key` that the store cannot read (PrefsStore::
    // UnreadableValue); none when there is none.
    static std::optional<std::string> GetUnreadable(std::string_view key);
    // Writes the changes since the last save to disk, in one transaction.
    static bool Save();
    // Whether the current store (made and opened on first use) works on its file; false
    // when it lives in memory only, so that nothing stored was read and no save will last.
    static bool IsOpen();

    // Makes `store` the current store, used as given (open it first to have it read its
    // file). The previous store is closed without saving; a null store is Reset().
    static void UseStore(std::unique_ptr<PrefsStore> store);
    // Drops the current store without saving; the next call opens the default one again,
    // at the data folder in force then (so a --data-dir set meanwhile takes effect).
    static void Reset();
    // Crash tests: called after each save that reached the disk (none by default; the
    // game never sets it).
    static void SetAfterSaveForTests(std::function<void()> afterSave);
    // Saves and closes the current store (on application quit); false when the save
    // failed. A later call opens the default store again.
    static bool Shutdown();
};

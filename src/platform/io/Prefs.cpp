/*
 * Preference calls are forwarded to one store, held in a slot that is empty until first use. Calls
 * that go through Current fill an empty slot with the default store, while UseStore, Reset and
 * Shutdown work on the slot itself and do not create one.
 */
#include "platform/io/Prefs.h"

#include <utility>

#include "platform/io/Paths.h"
#include "platform/io/PrefsStore.h"

namespace {
// Returned by reference so that callers can replace or empty the slot.
std::unique_ptr<PrefsStore>& CurrentSlot() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

// The current store, made and opened on first use. A default store that cannot be
// opened stays in use in memory (its Open logged why); it is not retried on every call.
PrefsStore& Current() {
    auto& store = CurrentSlot();
    if (!store) {
        store = std::make_unique<PrefsStore>(Paths::DataDir() / "prefs.sqlite");
        store->Open();
    }
    return *store;
}
}  // namespace

void Prefs::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
}
int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Current().GetInt(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Current().GetFloat(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}
bool Prefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void Prefs::DeleteAll() { Current().DeleteAll(); }
std::optional<std::string> Prefs::GetUnreadable(std::string_view key) {
    return Current().UnreadableValue(key);
}
namespace {
std::function<void()>& AfterSave() {
    static std::function<void()> afterSave;
    return afterSave;
}
}  // namespace

bool Prefs::Save() {
    const bool saved = Current().Save();
    // A save with nothing to write also returns true, so the callback runs for it too. Shutdown
    // saves through the store directly and does not call it.
    if (saved && AfterSave()) AfterSave()();
    return saved;
}

void Prefs::SetAfterSaveForTests(std::function<void()> afterSave) { AfterSave() = std::move(afterSave); }
bool Prefs::IsOpen() { return Current().IsOpen(); }

void Prefs::UseStore(std::unique_ptr<PrefsStore> store) { CurrentSlot() = std::move(store); }

void Prefs::Reset() { CurrentSlot().reset(); }

bool Prefs::Shutdown() {
    auto& store = CurrentSlot();
    // Going through Current here would open the default store only to close it.
    if (!store) return true;
    const bool saved = store->Save();
    // The save must come first, as closing a store does not save. The store is dropped even when
    // the save failed, and its unsaved changes go with it.
    store.reset();
    return saved;
}

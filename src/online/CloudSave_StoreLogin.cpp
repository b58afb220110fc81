#include "online/CloudSave_StoreLogin.h"

#include "platform/io/CredentialStore.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"

namespace {

bool IsPassword(std::string_view key) { return key == CloudSave_StoreLogin::passwordKey; }

// Moves a plain password out of the preferences into the protected store, and deletes
// it from the preferences only once it is safely stored there.
void MovePlainPassword() {
    const std::string_view key = CloudSave_StoreLogin::passwordKey;
    if (!Prefs::HasKey(key)) return;
    const std::string plain = Prefs::GetString(key);
    if (!plain.empty() && !CredentialStore::Set(key, plain)) {
        Log::Error("CloudSave: the remembered password could not be moved to the protected store");
        return;
    }
    Prefs::DeleteKey(key);
    Prefs::Save();
    Log::Info("CloudSave: the remembered password was moved out of the preferences");
}

}  // namespace

bool CloudSave_StoreLogin::HasKey(std::string_view key) {
    if (!IsPassword(key)) return Prefs::HasKey(key);
    MovePlainPassword();
    return CredentialStore::Has(key);
}

std::string CloudSave_StoreLogin::GetString(std::string_view key) {
    if (!IsPassword(key)) return Prefs::GetString(key);
    MovePlainPassword();
    return CredentialStore::Get(key).value_or(std::string());
}

int CloudSave_StoreLogin::GetInt(std::string_view key) { return Prefs::GetInt(key); }

void CloudSave_StoreLogin::SetString(std::string_view key, std::string_view value) {
    if (!IsPassword(key)) {
        Prefs::SetString(key, value);
        return;
    }
    // A plain copy in the preferences must not outlive the new value.
    MovePlainPassword();
    CredentialStore::Set(key, value);
}

void CloudSave_StoreLogin::SetInt(std::string_view key, int value) { Prefs::SetInt(key, value); }

void CloudSave_StoreLogin::DeleteKey(std::string_view key) {
    if (IsPassword(key)) {
        CredentialStore::Delete(key);
        if (Prefs::HasKey(key)) {
            Prefs::DeleteKey(key);
            Prefs::Save();
        }
        return;
    }
    Prefs::DeleteKey(key);
}

void CloudSave_StoreLogin::Save() { Prefs::Save(); }

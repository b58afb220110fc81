#pragma once
// Secrets kept by the desktop session's Secret Service (a keyring such as GNOME Keyring or
// KWallet) through libsecret. Each entry is found by its name and the data folder it
// belongs to, so two data folders never share a secret. Used by CredentialStore only when
// the session has a message bus; every call answers at once when the service is missing.
#include <optional>
#include <string>
#include <string_view>

class SecretServiceStore {
public:
    // Whether the session has a message bus to ask (its address in the environment, or
    // the bus socket in the runtime folder). Without one nothing here talks to anything.
    static bool SessionBusPresent();

    enum class Outcome { Done, Unavailable };
    // Unavailable when there is no Secret Service to ask (or it refused); the reason logged.
    static Outcome Store(std::string_view name, std::string_view dataDir, std::string_view secret);
    // The secret; none with Done when the service has no such entry, none with
    // Unavailable when it could not be asked.
    static std::optional<std::string> Lookup(std::string_view name, std::string_view dataDir, Outcome& outcome);
    static Outcome Clear(std::string_view name, std::string_view dataDir);
};

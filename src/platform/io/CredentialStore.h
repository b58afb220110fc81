#pragma once
// The platform's protected store for secrets such as a remembered password: the session's
// Secret Service (SecretServiceStore) when the session has one, else one file per entry in
// the folder "credentials" of the data folder, the folder readable by the user only (0700)
// and each file too (0600), written whole through a temporary file and a rename. An entry
// whose file others could read is refused. Game thread only.
#include <optional>
#include <string>
#include <string_view>

class CredentialStore {
public:
    // The stored secret, or none when absent or unreadable (the reason logged).
    static std::optional<std::string> Get(std::string_view name);
    // False, logged, when it could not be stored.
    static bool Set(std::string_view name, std::string_view secret);
    static bool Has(std::string_view name);
    static void Delete(std::string_view name);
};

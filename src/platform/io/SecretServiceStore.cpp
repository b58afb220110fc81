/*
 * Keeps secrets in the session's keyring through libsecret functions resolved at run time, so a
 * machine without the library gets Unavailable rather than a failed start. Store, Lookup and Clear
 * each run PrepareBus first, which loads the function table once and checks the session bus; only
 * after it returns true may the table's pointers be called. All three pass the same schema and the
 * same two attributes, which is what lets one find what another wrote.
 */
#include "platform/io/SecretServiceStore.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/io/SharedLibrary.h"
#include "platform/log/Log.h"

namespace {

constexpr const char* labelPrefix = "Galeborn: ";

// The value-initialised struct leaves the attribute after data_dir with a null name, which is how
// libsecret finds the end of the list.
const SecretSchema& Schema() {
    static const SecretSchema schema = [] {
        SecretSchema made{};
        made.name = "org.galeborn.Credential";
        made.flags = SECRET_SCHEMA_NONE;
        made.attributes[0] = {"name", SECRET_SCHEMA_ATTRIBUTE_STRING};
        made.attributes[1] = {"data_dir", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return schema;
}

// libsecret and the GLib calls around it, loaded the first time the keyring is used.
struct Libsecret {
    decltype(&secret_password_store_sync) store = nullptr;
    decltype(&secret_password_lookup_sync) lookup = nullptr;
    decltype(&secret_password_clear_sync) clear = nullptr;
    decltype(&secret_password_free) free = nullptr;
    decltype(&g_bus_get_sync) busGet = nullptr;
    decltype(&g_dbus_connection_set_exit_on_close) setExitOnClose = nullptr;
    decltype(&g_dbus_connection_is_closed) isClosed = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    decltype(&g_error_free) errorFree = nullptr;
    std::string error;
};

// Built on first use and then shared; C++ makes the initialisation of a local static thread-safe.
// A failed load is remembered too, so its warning is logged once and later calls see the same
// error.
const Libsecret& Secret() {
    static const Libsecret api = [] {
        static SharedLibrary library(GALEBORN_LIBSECRET_SONAME);
        Libsecret made;
        library.Resolve(made.store, "secret_password_store_sync");
        library.Resolve(made.lookup, "secret_password_lookup_sync");
        library.Resolve(made.clear, "secret_password_clear_sync");
        library.Resolve(made.free, "secret_password_free");
        library.Resolve(made.busGet, "g_bus_get_sync");
        library.Resolve(made.setExitOnClose, "g_dbus_connection_set_exit_on_close");
        library.Resolve(made.isClosed, "g_dbus_connection_is_closed");
        library.Resolve(made.unref, "g_object_unref");
        library.Resolve(made.errorFree, "g_error_free");
        made.error = library.error();
        if (!made.error.empty()) Log::Warning("CredentialStore: no Secret Service library: " + made.error);
        return made;
    }();
    return api;
}

// The shared session connection must not end the game when the bus goes away (GLib's
// default for it): the store then only falls back to its file.
bool PrepareBus() {
    const Libsecret& api = Secret();
    if (!api.error.empty()) return false;
    GError* error = nullptr;
    GDBusConnection* bus = api.busGet(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        Log::Warning(std::string("CredentialStore: no session bus: ") + (error ? error->message : "unknown"));
        if (error) api.errorFree(error);
        return false;
    }
    api.setExitOnClose(bus, FALSE);
    // A shared connection that has already closed is still handed out by GLib, so having one isn't
    // enough.
    const bool open = !api.isClosed(bus);
    // g_bus_get_sync gave us a reference of our own; dropping it doesn't close the connection for
    // its other users.
    api.unref(bus);
    return open;
}

// Takes ownership of the error: its message is copied into the log line before it is freed. Call
// it only after PrepareBus has succeeded, since it uses the loaded errorFree.
SecretServiceStore::Outcome Failed(const char* what, GError* error) {
    Log::Warning(std::string("CredentialStore: the Secret Service could not ") + what + ": " +
                 (error ? error->message : "unknown"));
    if (error) Secret().errorFree(error);
    return SecretServiceStore::Outcome::Unavailable;
}

}  // namespace

bool SecretServiceStore::SessionBusPresent() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat info {};
    // With XDG_RUNTIME_DIR set to /run/user/1000 this checks /run/user/1000/bus; a plain file of
    // that name doesn't count.
    return stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

SecretServiceStore::Outcome SecretServiceStore::Store(std::string_view name, std::string_view dataDir,
                                                      std::string_view secret) {
    if (!PrepareBus()) return Outcome::Unavailable;
    // The C calls need null-terminated strings, which a string_view doesn't promise, hence the
    // copies.
    const std::string n(name), dir(dataDir), value(secret), label = labelPrefix + n;
    GError* error = nullptr;
    // The attributes are variadic name and value pairs ended by the last nullptr. An entry with
    // the same attributes is replaced; the label is only for display.
    if (!Secret().store(&Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr,
                                    &error, "name", n.c_str(), "data_dir", dir.c_str(), nullptr))
        return Failed("store an entry", error);
    return Outcome::Done;
}

std::optional<std::string> SecretServiceStore::Lookup(std::string_view name, std::string_view dataDir,
                                                      Outcome& outcome) {
    // Set first so that both early returns below report it.
    outcome = Outcome::Unavailable;
    if (!PrepareBus()) return std::nullopt;
    const std::string n(name), dir(dataDir);
    GError* error = nullptr;
    gchar* found = Secret().lookup(&Schema(), nullptr, &error, "name", n.c_str(), "data_dir",
                                               dir.c_str(), nullptr);
    // A null result means either no entry or a failure; only the error tells them apart.
    if (error) {
        Failed("read an entry", error);
        return std::nullopt;
    }
    outcome = Outcome::Done;
    if (!found) return std::nullopt;
    std::string secret(found);
    Secret().free(found);
    return secret;
}

SecretServiceStore::Outcome SecretServiceStore::Clear(std::string_view name, std::string_view dataDir) {
    if (!PrepareBus()) return Outcome::Unavailable;
    const std::string n(name), dir(dataDir);
    GError* error = nullptr;
    // The returned flag is ignored because it is also false when nothing matched, and an entry
    // already absent counts as Done.
    Secret().clear(&Schema(), nullptr, &error, "name", n.c_str(), "data_dir", dir.c_str(), nullptr);
    if (error) return Failed("delete an entry", error);
    return Outcome::Done;
}

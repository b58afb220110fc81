/*
 * Loads the service's three settings from the game configuration on the first getter call and
 * keeps them in one optional for the calls that follow. UseSettings fills the same optional, so
 * when it runs before the first getter the configuration is not read.
 */
#include "online/CloudSave_Config.h"

#include <optional>

#include "frame/GameConfig.h"
#include "platform/core/TestResets.h"
#include "platform/log/Log.h"

namespace {

struct Settings {
    std::string url;
    std::string hashCode;
    std::string salt;
};

// The function-local static is built on the first call, so it does not depend on the order in
// which files initialise their globals.
std::optional<Settings>& Current() {
    static std::optional<Settings> settings;
    return settings;
}

const Settings& Get() {
    std::optional<Settings>& settings = Current();
    if (!settings) {
        settings = Settings{GameConfig::GetConfigValue(CloudSave_Config::urlKey),
                            GameConfig::GetConfigValue(CloudSave_Config::hashCodeKey),
                            GameConfig::GetConfigValue(CloudSave_Config::saltKey)};
        // One empty value is enough for the error, which names the keys and not the values. The
        // incomplete settings are kept, so later getter calls do not log it again.
        if (settings->url.empty() || settings->hashCode.empty() || settings->salt.empty())
            Log::Error(std::string("CloudSave: the online service is not configured (") +
                       CloudSave_Config::urlKey + ", " + CloudSave_Config::hashCodeKey + ", " +
                       CloudSave_Config::saltKey + ")");
    }
    return *settings;
}

}  // namespace

const std::string& CloudSave_Config::URLtoServer() { return Get().url; }
const std::string& CloudSave_Config::gameHashCode() { return Get().hashCode; }
const std::string& CloudSave_Config::md5salt() { return Get().salt; }

void CloudSave_Config::UseSettings(std::string url, std::string hashCode, std::string salt) {
    Current() = Settings{std::move(url), std::move(hashCode), std::move(salt)};
}

// The getters return references into this object, so none may be held across a reset.
void CloudSave_Config::ResetForTests() { Current().reset(); }

REGISTER_TEST_RESET(CloudSave_Config)

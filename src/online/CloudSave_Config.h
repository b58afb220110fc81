#pragma once
// Settings of the game's online service: the endpoint, the game's access token, the salt
// of the data digests and the cloud toolkit's time limits. The token and the salt are
// shared with the service, so they are settings (the configuration keys below), not code;
// they are read once, at first use, and stay fixed for the run.
#include <cstddef>
#include <cstdint>
#include <string>

class CloudSave_Config {
public:
    // The service endpoint, written with "http://" and the path "/Game/Server.php";
    // every request turns it into the secure scheme (CloudSave_Utils).
    static const std::string& URLtoServer();
    // The game's access token, sent as "Hash" in every request.
    static const std::string& gameHashCode();
    // Appended to the text of every salted digest.
    static const std::string& md5salt();

    // Replaces the three settings for the rest of the run (tests, a local service).
    static void UseSettings(std::string url, std::string hashCode, std::string salt);
    static void ResetForTests();

    static constexpr bool useEncryption = false;
    static constexpr int32_t minPasswordLength = 4;
    static constexpr int32_t backgroundLoginTimeout = 10;  // seconds
    static constexpr int32_t backgroundStoreTimeout = 15;  // seconds
    static inline const std::string cloudSaveSceneName = "CloudSave";
    // The largest reply of the service taken (account requests and web services alike): a
    // reply carries at most one save record, a campaign of some ten KB and a great fleet of
    // some hundred, with the account's lists beside it. A larger reply fails while it
    // arrives, as a transport failure.
    static constexpr std::size_t maxReplyBytes = std::size_t{8} << 20;

    // The configuration keys that hold the settings.
    static constexpr const char* urlKey = "CloudSaveServerUrl";
    static constexpr const char* hashCodeKey = "CloudSaveHashCode";
    static constexpr const char* saltKey = "CloudSaveMd5Salt";
};

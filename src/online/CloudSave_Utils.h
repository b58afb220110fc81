#pragma once
// Text helpers of the online service shared by everything that talks to the game's
// servers. Stateless statics, used on the game thread.
#include <string>
#include <string_view>

class CloudSave_Utils {
public:
    // The address with the secure scheme: returned unchanged when it begins with
    // "https://" (any case); a leading "http://" (any case) is dropped; then "https://"
    // goes in front. An address with another scheme thus keeps it behind "https://".
    static std::string GetUrlWithSecureProtocol(std::string_view url);
};

#pragma once
// The keys that the cloud service keeps across runs (the remembered e-mail, the first
// start, the screens' flags) in the preferences, except the remembered password, which
// lives in the platform's protected store. A plain password that an older version left in
// the preferences is moved there the first time it is asked for, then deleted. Static,
// game thread only.
#include <string>
#include <string_view>

class CloudSave_StoreLogin {
public:
    static bool HasKey(std::string_view key);
    // The stored value; empty or 0 when absent (a password that cannot be read is absent).
    static std::string GetString(std::string_view key);
    static int GetInt(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void DeleteKey(std::string_view key);
    // Writes pending changes of the preferences to the device.
    static void Save();

    static constexpr std::string_view emailKey = "CloudSave_email";
    static constexpr std::string_view passwordKey = "CloudSave_password";
    static constexpr std::string_view firstTimeKey = "CloudSave_FirstTime";
    static constexpr std::string_view noAutoLoginKey = "CloudSave_noAutoLoginNextTime";
    static constexpr std::string_view infoScreenCountKey = "CloudInfoScreenCount";
};

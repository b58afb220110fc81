#pragma once
// The number format of the device the game runs on, as far as the game needs it: the
// decimal separator of the user's locale (LC_ALL, else LC_NUMERIC, else LANG). A small class
// of statics for the game thread; tests set the answer with SetDecimalSeparatorOverride.
#include <optional>
#include <string>

class DeviceNumberFormat {
public:
    // The locale's decimal separator as the C library reports it: "." or "," in most
    // locales; "." for the C locale and for a locale that is not installed.
    static std::string DecimalSeparator();
    // Makes DecimalSeparator answer `separator` (none: the locale again).
    static void SetDecimalSeparatorOverride(std::optional<std::string> separator);
};

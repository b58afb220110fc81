#pragma once
// Which build this is (store and operating system flags, fixed for the process), device
// queries answered once through the native-call bridge and remembered, and the
// developer-mode file whose lines the configuration puts in front of its own. A class of
// statics, used on the game thread only; owned by the application frame.
#include <memory>
#include <string>

class NativeBridge;

class Platform {
public:
    // False in every build.
    static bool editor() { return false; }
    // Whether a mouse is present (the engine's input query).
    static bool mouseAvailable();
    // The Google Play build on the store's PC games edition; false without `google`.
    static bool google_4_PC();
    // The Google Play build on ChromeOS; false without `google`.
    static bool google_ChromeOS();
    // A hardware keyboard is available.
    static bool keyboardAvailable();
    // A ChromeOS device's hardware keyboard is folded away (read again after 3 s).
    static bool ChromeOS_keyboard_folded();

    // Reads the file "dev_mode" of the persistent data folder into dev_mode_contents,
    // once per process.
    static void CheckDevMode();

    // Replaces the bridge (none: the host's own bridge again).
    static void SetNativeBridge(std::unique_ptr<NativeBridge> bridge);
    // Flags, caches, the developer-mode state and the bridge as at process start.
    static void ResetForTests();

    // Build flags. One build serves one store: this is the Android build for Google Play
    // (values in Platform.cpp), run here on a desktop Linux host. Fixed for the process;
    // only tests change them, to run the branches of other builds (ResetForTests restores
    // them).
    static bool android;  // Android
    static bool google;  // Android for Google Play
    static bool mobile;  // phone or tablet
    static bool amazonAppstore;  // Amazon app store
    static bool amazonUnderground;  // Amazon Underground
    static bool amazon;  // either Amazon build
    static bool udp_huawei;  // Huawei store
    static bool androidVexmart;  // the Vexmart store channel
    static bool androidOrvin;  // the Orvin publisher channel
    static bool androidXiaomi;  // Xiaomi store
    static bool iOS;  // iOS
    static bool macOsStandalone;  // macOS desktop
    static bool winStore;  // Windows store
    static bool winPhone;  // Windows phone
    static bool winStandalone;  // Windows desktop
    static bool linuxStandalone;  // Linux desktop
    static bool steam;  // the Steam desktop store
    static bool webGL;  // web build
    static bool inappsForGold;  // shop items paid in gold instead of money
    static bool noAds;  // build without advertisements
    static bool noRewardAds;  // build without rewarded advertisements
    static bool testVersionWithoutSaves;  // internal testing build: no save, no cloud

    // The no-break space U+00A0 as UTF-8.
    static inline const std::string str0xA0 = "\xC2\xA0";

    static inline std::string dev_mode_contents;
    static inline bool devModeChecked = false;

    // Query caches.
    static inline bool google_4_PC_ret = false;
    static inline bool google_4_PC_checked = false;
    static inline bool google_ChromeOS_ret = false;
    static inline bool google_ChromeOS_checked = false;
    static inline bool keyboard_ret = false;
    static inline bool keyboard_checked = false;
    static inline bool keyboard_folded_ret = false;
    static inline float keyboard_folded_lastTime = -100;

private:
    static NativeBridge& Bridge();
};

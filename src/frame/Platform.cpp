/*
 * Answers questions about the build and the device from static state. The flags are copied from
 * one constant table, while device queries go through the current NativeBridge, made on demand,
 * and are kept in the header's cache fields. Keyboard questions build on the feature queries:
 * availability asks for the PC edition first and then ChromeOS, and the folded state is asked on
 * ChromeOS alone. A query marks itself as done before it calls the bridge, so a call that throws
 * counts as the answer false and is not repeated at once.
 */
#include "frame/Platform.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "frame/DevConsole.h"
#include "frame/NativeBridge.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/io/Paths.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"

namespace {

// The flags of this build: the Android build for Google Play.
struct BuildFlags {
    bool android = true;
    // The device queries reach the bridge only while this holds; without it both feature queries,
    // and with them both keyboard queries, answer false.
    bool google = true;
    bool mobile = true;
    bool amazonAppstore = false;
    bool amazonUnderground = false;
    bool amazon = false;
    bool udp_huawei = false;
    bool androidVexmart = false;
    bool androidOrvin = false;
    bool androidXiaomi = false;
    bool iOS = false;
    bool macOsStandalone = false;
    bool winStore = false;
    bool winPhone = false;
    bool winStandalone = false;
    bool linuxStandalone = false;
    bool steam = false;
    bool webGL = false;
    bool inappsForGold = false;
    bool noAds = false;
    bool noRewardAds = false;
    bool testVersionWithoutSaves = false;
};
// Being constexpr, this table lets the static flags below be set at compile time, so initializers
// in other source files can read them whatever order they run in.
constexpr BuildFlags thisBuild{};

// This process runs on a desktop Linux host, not inside an Android activity; its bridge
// answers what the host is: none of the Android system features (neither the Play PC
// edition nor ChromeOS), a full hardware keyboard that is not folded away.
class HostBridge final : public NativeBridge {
public:
    bool HasSystemFeature(const std::string&) override { return false; }
    // With no ChromeOS feature reported, keyboardAvailable normally returns before it asks for
    // this value.
    int KeyboardConfiguration() override { return 2; }
    int HardKeyboardHidden() override { return 1; }
};

// A function-local static, built on the first call, so it can be used during static initialization
// too. Null means that no bridge is chosen yet and that Bridge will make the host's.
std::unique_ptr<NativeBridge>& BridgeSlot() {
    static std::unique_ptr<NativeBridge> bridge;
    return bridge;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

// One feature query of the Google Play build, asked once and remembered.
bool QueryFeature(bool& checked, bool& answer, const std::string& feature,
                  const std::string& startLine, const std::string& endLine,
                  const std::string& errorLine, const std::string& resultLine,
                  NativeBridge& bridge) {
    // The references are the caller's cache fields, so the remembered answer outlives this call.
    if (checked) return answer;
    // Marked before the bridge is called: if that call throws, the answer stays false and later
    // calls return it without asking or logging again.
    checked = true;
    answer = false;
    DevConsole::Log(startLine);
    try {
        answer = bridge.HasSystemFeature(feature);
        DevConsole::Log(endLine + BoolText(answer));
    } catch (const std::exception& e) {
        Log::Error(errorLine + e.what());
        answer = false;
    }
    DevConsole::Log(resultLine + BoolText(answer));
    return answer;
}

}  // namespace

bool Platform::android = thisBuild.android;
bool Platform::google = thisBuild.google;
bool Platform::mobile = thisBuild.mobile;
bool Platform::amazonAppstore = thisBuild.amazonAppstore;
bool Platform::amazonUnderground = thisBuild.amazonUnderground;
bool Platform::amazon = thisBuild.amazon;
bool Platform::udp_huawei = thisBuild.udp_huawei;
bool Platform::androidVexmart = thisBuild.androidVexmart;
bool Platform::androidOrvin = thisBuild.androidOrvin;
bool Platform::androidXiaomi = thisBuild.androidXiaomi;
bool Platform::iOS = thisBuild.iOS;
bool Platform::macOsStandalone = thisBuild.macOsStandalone;
bool Platform::winStore = thisBuild.winStore;
bool Platform::winPhone = thisBuild.winPhone;
bool Platform::winStandalone = thisBuild.winStandalone;
bool Platform::linuxStandalone = thisBuild.linuxStandalone;
bool Platform::steam = thisBuild.steam;
bool Platform::webGL = thisBuild.webGL;
bool Platform::inappsForGold = thisBuild.inappsForGold;
bool Platform::noAds = thisBuild.noAds;
bool Platform::noRewardAds = thisBuild.noRewardAds;
bool Platform::testVersionWithoutSaves = thisBuild.testVersionWithoutSaves;

NativeBridge& Platform::Bridge() {
    auto& slot = BridgeSlot();
    // Made on first need, so a bridge set earlier is used and no host bridge is built beside it.
    if (!slot) slot = std::make_unique<HostBridge>();
    return *slot;
}

void Platform::SetNativeBridge(std::unique_ptr<NativeBridge> bridge) {
    // Destroys the previous bridge, so no reference from Bridge may be kept across this call.
    // Remembered answers are not cleared: a feature already asked keeps its old answer until
    // ResetForTests.
    BridgeSlot() = std::move(bridge);
}

bool Platform::mouseAvailable() { return Input::mousePresent(); }

bool Platform::google_4_PC() {
    // Returns without touching the cache, so a test that switches the flag on later still gets a
    // real query, and one that switches it off gets false whatever was remembered.
    if (!google) return false;
    return QueryFeature(google_4_PC_checked, google_4_PC_ret,
                        "com.google.android.play.feature.HPE_EXPERIENCE",
                        "Platform: obtaining feature.HPE_EXPERIENCE start",
                        "Platform: obtaining feature.HPE_EXPERIENCE end = ",
                        "get google_4_PC exception ", "google_4_PC_ret=", Bridge());
}

bool Platform::google_ChromeOS() {
    if (!google) return false;
    return QueryFeature(google_ChromeOS_checked, google_ChromeOS_ret, "org.chromium.arc",
                        "Platform: obtaining org.chromium.arc start",
                        "Platform: obtaining org.chromium.arc end = ",
                        "get google_ChromeOS exception ", "google_ChromeOS_ret=", Bridge());
}

bool Platform::keyboardAvailable() {
    // The PC edition counts as having a keyboard without asking for the configuration. A device
    // that is neither that nor ChromeOS gets false, even if a keyboard is attached.
    if (google_4_PC()) return true;
    if (!google_ChromeOS()) return false;
    if (keyboard_checked) return keyboard_ret;
    // As with the features, a failed query is remembered as no keyboard. The value is read once,
    // so a keyboard attached later is not noticed.
    keyboard_checked = true;
    keyboard_ret = false;
    DevConsole::Log("Platform: obtaining keyboard");
    try {
        int keyboard = Bridge().KeyboardConfiguration();
        keyboard_ret = keyboard == 2;
        DevConsole::Log("Platform: obtaining keyboard=" + std::to_string(keyboard));
    } catch (const std::exception& e) {
        Log::Error(std::string("Platform: get keyboard exception ") + e.what());
        keyboard_ret = false;
    }
    DevConsole::Log("Platform: keyboard_ret=" + BoolText(keyboard_ret));
    return keyboard_ret;
}

bool Platform::ChromeOS_keyboard_folded() {
    if (!google_ChromeOS()) return false;
    float now = Time::realtimeSinceStartup();
    // After a query at 10.0 s, calls up to and including 13.0 s return the remembered answer and
    // one at 13.5 s asks again. The starting value of -100 lets the first call through even at
    // time 0.
    if (now - keyboard_folded_lastTime <= 3.0f) return keyboard_folded_ret;
    // Stored before the bridge call, so a failing bridge is asked, and its error logged, at most
    // once in 3 seconds instead of on every call.
    keyboard_folded_lastTime = now;
    keyboard_folded_ret = false;
    DevConsole::Log("Platform: obtaining ChromeOS_keyboard_folded");
    try {
        int hidden = Bridge().HardKeyboardHidden();
        keyboard_folded_ret = hidden == 2;
        DevConsole::Log("Platform: obtaining hardKeyboardHidden=" + std::to_string(hidden));
    } catch (const std::exception& e) {
        Log::Error(std::string("Platform: get ChromeOS_keyboard_folded exception ") + e.what());
        keyboard_folded_ret = false;
    }
    DevConsole::Log("Platform: keyboard_folded_ret=" + BoolText(keyboard_folded_ret));
    return keyboard_folded_ret;
}

void Platform::CheckDevMode() {
    if (devModeChecked) return;
    // Set before the file is looked for, so a file that is missing or cannot be opened is not
    // tried again, and one added later is not seen until the next start.
    devModeChecked = true;
    std::string path = Paths::DataDir().string();
    if (!StringUtil::EndsWith(path, "/")) path += "/";
    path += "dev_mode";
    std::error_code ec;
    // The error_code form does not throw: a missing file, a directory of that name or a failed
    // lookup all end here, with the contents left empty and nothing logged.
    if (!std::filesystem::is_regular_file(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("CheckDevMode: cannot read " + path);
        return;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Error("CheckDevMode: cannot read " + path);
        return;
    }
    // Read as a whole text file: a UTF-8 byte order mark is not part of the text.
    dev_mode_contents = StringUtil::RemoveBom(text);
    DevConsole::Log("#CheckDevMode dev_mode on, dev_mode_contents.Length=" +
                    std::to_string(Utf16::Length(dev_mode_contents)));
}

// Each flag is listed by hand in three places: BuildFlags, the definitions above and here. One
// left out here would carry a test's change into the next test.
void Platform::ResetForTests() {
    android = thisBuild.android;
    google = thisBuild.google;
    mobile = thisBuild.mobile;
    amazonAppstore = thisBuild.amazonAppstore;
    amazonUnderground = thisBuild.amazonUnderground;
    amazon = thisBuild.amazon;
    udp_huawei = thisBuild.udp_huawei;
    androidVexmart = thisBuild.androidVexmart;
    androidOrvin = thisBuild.androidOrvin;
    androidXiaomi = thisBuild.androidXiaomi;
    iOS = thisBuild.iOS;
    macOsStandalone = thisBuild.macOsStandalone;
    winStore = thisBuild.winStore;
    winPhone = thisBuild.winPhone;
    winStandalone = thisBuild.winStandalone;
    linuxStandalone = thisBuild.linuxStandalone;
    steam = thisBuild.steam;
    webGL = thisBuild.webGL;
    inappsForGold = thisBuild.inappsForGold;
    noAds = thisBuild.noAds;
    noRewardAds = thisBuild.noRewardAds;
    testVersionWithoutSaves = thisBuild.testVersionWithoutSaves;
    google_4_PC_ret = google_4_PC_checked = false;
    google_ChromeOS_ret = google_ChromeOS_checked = false;
    keyboard_ret = keyboard_checked = false;
    keyboard_folded_ret = false;
    // Back to -100 rather than 0, since 0 would make a query in the first 3 seconds return the
    // cleared answer without asking the bridge.
    keyboard_folded_lastTime = -100;
    dev_mode_contents.clear();
    devModeChecked = false;
    // The next use of Bridge makes a new host bridge.
    BridgeSlot().reset();
}

REGISTER_TEST_RESET(Platform)

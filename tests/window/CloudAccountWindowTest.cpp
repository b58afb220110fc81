// The cloud account's screens drawn in a window against the local online service (HTTPS on
// 127.0.0.1 with a throw-away authority): a player registers from the main menu's Cloud
// button, and the account menu that follows and its settings screen are kept as
// screenshots/cloud_account.png and cloud_settings.png. Both show frames and texts, and
// the settings screen replaced the account menu.
#include <gtest/gtest.h>


#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "CloudService.h"
#include "app/CampaignRun.h"
#include "platform/http/TestCertificates.h"
#include "window/ScreenshotGrey.h"

namespace {

namespace fs = std::filesystem;

// Both values go to the service's constructor and into the game's dev_mode file, so the two sides
// work with the same ones.
constexpr const char* hashCode = "WinHashCode0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHI";
constexpr const char* salt = "WinSaltWinSaltWinSaltWinSaltWinS";

// Script lines that click a field of the login form before typing into it. Each line ends with a
// line break, so the results can be strung together.
std::string TypeInto(const std::string& field, const std::string& text) {
    return "click Login/" + field + "\nwait 2\ntype " + text + "\nwait 2\n";
}

// Runs the real game as a separate process, steered by a script file, and then judges only its
// exit code, its output and the two pictures it saved.
TEST(CloudAccountWindow, TheAccountScreensAreDrawnAfterALogin) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (scripts/test.sh runs these tests under Xvfb)";
    TestCertificates certificates;
    ASSERT_TRUE(certificates.ok());
    campaign::TempFolder folder("galeborn-window-account");
    CloudService service({(folder.path() / "service.sqlite").string(), certificates.server().cert,
                          certificates.server().key, hashCode, salt, 0});
    ASSERT_TRUE(service.Start()) << service.error();
    const fs::path data = folder.path() / "data";
    fs::create_directories(data);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the game starts. The same holds for the script below.
    std::ofstream(data / "dev_mode") << "CloudSaveServerUrl = " << service.endpoint() << "\nCloudSaveHashCode = "
                                     << hashCode << "\nCloudSaveMd5Salt = " << salt << "\n";
    const fs::path shots = fs::path(GALEBORN_BINARY_DIR) / "screenshots";
    fs::create_directories(shots);
    const fs::path account = shots / "cloud_account.png", settings = shots / "cloud_settings.png";
    // The screenshots folder outlives the run, unlike the temporary one. Without this, pictures
    // from an earlier run could pass the checks.
    fs::remove(account);
    fs::remove(settings);
    // Registering needs the password twice and a yes to the terms of use. Waiting for the login
    // message keeps the first screenshot from being taken while the form is still up, and the
    // final quit lets the run below return.
    std::ofstream(folder.path() / "script.txt")
        << "waitfor Scene loaded: mainmenu 900\nwait 2\nclick Main/Cloud\nwaitfor Scene loaded: CloudSave 300\nwait 3s\n"
        << TypeInto("Email", "sam@harbour.org") << TypeInto("Password", "Tide-Harbour-42")
        << TypeInto("Repeat", "Tide-Harbour-42")
        << "click Login/Login\nwait 10\nclick TermsOfUse/Yes\nwaitfor CloudSave: Login succeeded 900\nwait 30\n"
           "screenshot " << account.string() << "\n"
           "click Menu/Settings\nwait 30\n"
           "screenshot " << settings.string() << "\nquit\n";
    // The game gets the authority's certificate file for its HTTPS calls to the service. Its error
    // stream is joined to its output, so the search for the login message covers both.
    const campaign::GameRun run = campaign::Run(
        "env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR GALEBORN_SERVER_HOST=127.0.0.1:9 GALEBORN_CA_FILE=" +
        certificates.caFile() + " " + GALEBORN_EXE + " --window 960x540 --data-dir " + data.string() +
        " --script " + (folder.path() / "script.txt").string() + " 2>&1");
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("CloudSave: Login succeeded"), std::string::npos) << run.out;

    int widthA = 0, widthS = 0;
    const std::vector<float> a = Grey(account, widthA), s = Grey(settings, widthS);
    ASSERT_EQ(widthA, 960);
    ASSERT_EQ(widthS, 960);
    for (const std::vector<float>* shot : {&a, &s}) {
        const auto [lo, hi] = std::minmax_element(shot->begin(), shot->end());
        // A picture of one flat colour has a spread of 0 and fails here.
        EXPECT_GT(*hi - *lo, 0.2f) << "frames and texts are drawn";
    }
    int differing = 0;
    // Counts the values that differ by more than 0.1, up to the end of the shorter picture. Had
    // the click on Settings changed nothing, the two pictures would be nearly alike and the count
    // would stay near 0.
    for (std::size_t i = 0; i < std::min(a.size(), s.size()); ++i) differing += std::abs(a[i] - s[i]) > 0.1f;
    EXPECT_GT(differing, 50) << "the settings screen replaced the account menu";
}

}  // namespace

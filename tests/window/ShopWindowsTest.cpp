// The daily reward's dice game and the shop window drawn in a window, reached by clicks as
// a player does: the dice rolled on the table with their hold buttons showing the faces
// (screenshots/dice.png), and the shop's rows with their names and the test store's prices
// (screenshots/shop.png, and dragged down to the gold, the kits and the packs:
// screenshots/shop-scrolled.png, where no row is drawn above the list's top); the main
// menu's button that opens the dice game is kept as screenshots/daily-reward-button.png. The
// offer wall opened from the main menu with the offers of a downloaded configuration
// (screenshots/offer-wall.png), and the countdown window of a rewarded advertisement after a
// voyage (screenshots/countdown.png, and after the ad screenshots/countdown-paid.png). Each
// picture is compared with one taken before it, where the screen changed.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CloudService.h"
#include "app/CampaignRun.h"
#include "platform/http/TestCertificates.h"
#include "platform/io/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// The picture boxes below are fractions and would follow a new size, but the shop test's drag is
// written in pixels for this one: its end at row 520 needs a window higher than that.
constexpr int width = 960, height = 540;

// A screenshot held as rows from the top down, three bytes a pixel without padding, so rgb holds w
// * h * 3 bytes. Fractions of the height therefore count from the top.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    // Asks the decoder for three channels whatever the file holds, so an alpha channel cannot
    // shift the offsets Changed works out. A missing or undecodable file gives false and leaves
    // rgb as it was; callers assert on the result before comparing.
    bool Read(const fs::path& png) {
        int channels = 0;
        unsigned char* data = stbi_load(png.c_str(), &w, &h, &channels, 3);
        if (!data) return false;
        rgb.assign(data, data + std::size_t(w) * h * 3);
        stbi_image_free(data);
        return true;
    }
    // The share of pixels in the box (fractions of the picture) that differ from `other`.
    float Changed(const Picture& other, float x0, float y0, float x1, float y1) const {
        // Both pictures are read at the same offsets, so `other` must have this picture's size;
        // here each pair comes from one run of the game. The box's ends are cut to whole pixels
        // and its far edges left out: 0.2 to 0.8 of 960 x 540 is columns 192 to 767 and rows 108
        // to 431, 186624 pixels.
        int changed = 0, all = 0;
        for (int y = int(y0 * h); y < int(y1 * h); ++y)
            for (int x = int(x0 * w); x < int(x1 * w); ++x, ++all) {
                // In a picture 960 wide, the pixel at x = 2, y = 1 starts at (960 + 2) * 3 = 2886.
                const std::size_t at = (std::size_t(y) * w + x) * 3;
                int d = 0;
                for (int c = 0; c < 3; ++c) d += std::abs(int(rgb[at + c]) - int(other.rgb[at + c]));
                // The three channels' differences are added up, 0 to 765, and must pass 30: 10 +
                // 10 + 10 is still the same pixel, 10 + 10 + 11 a changed one. Slight shifts in
                // shade are ignored this way.
                changed += d > 30;
            }
        // A box too small to hold a pixel counts as unchanged instead of dividing by zero.
        return all ? float(changed) / all : 0;
    }
};

// The folder lies in the build tree and outlives the test, so the pictures can be looked at
// afterwards. For the same reason each test removes the old pictures it is going to compare.
fs::path Shots() {
    const fs::path dir = fs::path(GALEBORN_BINARY_DIR) / "screenshots";
    fs::create_directories(dir);
    return dir;
}

// Runs the game on its own data folder and script, with the session bus and runtime folder
// variables taken out of its environment. Error output is joined to normal output, so the text
// shown with a failed assertion can hold both. `options` goes in last, before that redirection.
campaign::GameRun RunWindow(const fs::path& data, const fs::path& script, const std::string& options) {
    return campaign::Run("env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR GALEBORN_SERVER_HOST=127.0.0.1:9 " +
                         std::string(GALEBORN_EXE) + " --window " + std::to_string(width) + "x" +
                         std::to_string(height) + " --data-dir " + data.string() + " --script " + script.string() +
                         " " + options + " 2>&1");
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, which has
// to be the test itself. An empty DISPLAY counts as none.
#define NEED_DISPLAY()                                                                          \
    do {                                                                                        \
        const char* display = std::getenv("DISPLAY");                                           \
        if (!display || !*display) GTEST_SKIP() << "no X display (scripts/test.sh runs these under Xvfb)"; \
    } while (0)

TEST(ShopWindows, TheDiceAreRolledOnTheTableAndTheirFacesShown) {
    NEED_DISPLAY();
    campaign::TempFolder folder("galeborn-window-dice");
    const fs::path data = folder.path() / "data";
    fs::create_directories(data);
    {
        // The store lives in a block of its own, so it is destroyed before the game starts on the
        // same data folder.
        PrefsStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.Open());
        store.SetString("DailyReward_FirstTime", "2026-05-01T10:00:00");  // played before
        ASSERT_TRUE(store.Save());
    }
    const fs::path menu = Shots() / "daily-reward-button.png";
    const fs::path before = Shots() / "dice-before.png", after = Shots() / "dice.png";
    // A picture left by an earlier run would load without complaint and hide that this run took
    // none. The menu picture is not compared here, so it is not removed.
    fs::remove(before);
    fs::remove(after);
    const fs::path script = folder.path() / "dice.txt";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // game reads the script.
    std::ofstream(script) << "waitfor Scene loaded: CloudSave 900\nwait 1s\nclickif CloudInfo/No\n"
                             "waitfor DailyReward: available 900\nwait 10\nscreenshot " << menu.string() << "\n"
                             "click Main/DailyReward\n"
                             "waitfor Scene loaded: DailyReward 600\nwait 1s\n"
                             "screenshot " << before.string() << "\nclick HUD/Throw\n"
                             "waitfor DiceGame: the dice show 3000\nwait 10\nclick HUD/Hold0\nwait 10\n"
                             "screenshot " << after.string() << "\nquit\n";
    // The clock is set 4 days, 23 hours and 30 minutes after the first time stored above.
    const campaign::GameRun run = RunWindow(data, script, "--clock 2026-05-06T09:30:00 --seed 7");
    ASSERT_EQ(run.code, 0) << run.out;
    Picture a, b;
    // Stops the test when either picture is missing, before Changed would index an empty buffer.
    ASSERT_TRUE(a.Read(before) && b.Read(after)) << run.out;
    // The hold buttons (bottom left) appear with the faces; the status line changes.
    EXPECT_GT(b.Changed(a, 0.1f, 0.75f, 0.35f, 0.9f), 0.2f);
    // The strip is 384 x 54 pixels, 20736 in all, so at least 415 must change: a line of text is
    // enough.
    EXPECT_GT(b.Changed(a, 0.3f, 0.0f, 0.7f, 0.1f), 0.02f);
}

TEST(ShopWindows, TheShopListsItsProductsWithTheirPrices) {
    NEED_DISPLAY();
    campaign::TempFolder folder("galeborn-window-shop");
    const fs::path data = folder.path() / "data";
    fs::create_directories(data);
    // A promotion that gives a repair kit with the next purchase, shown under the title.
    std::ofstream(data / "dev_mode") << "IAP_testStore=1\nIAP_testLog=1\n"
                                        "IAPFreeBonusItem = 7 sku_galeborn2_repair_kit_1 2026-01-01_00:00 2040-01-01_00:00\n";
    const fs::path before = Shots() / "shop-before.png", after = Shots() / "shop.png";
    const fs::path scrolled = Shots() / "shop-scrolled.png";
    for (const fs::path& shot : {before, after, scrolled}) fs::remove(shot);
    const fs::path script = folder.path() / "shop.txt";
    // Script points count from the bottom of the window, unlike the fractions given to Changed, so
    // each drag moves up by 480 rows. It is repeated three times to bring the lower rows into
    // view.
    std::ofstream(script) << "waitfor Scene loaded: sea 1500\nwait 4s\nscreenshot " << before.string()
                          << "\nclick MUI_Camera/HUD/IAPShopButton\nwaitfor IAP: shop rows filled 600\nwait 30\n"
                             "screenshot " << after.string()
                          << "\ndrag 380,40 380,520 20\ndrag 380,40 380,520 20\ndrag 380,40 380,520 20\nwait 30\n"
                             "screenshot " << scrolled.string() << "\nquit\n";
    const campaign::GameRun run = RunWindow(data, script, "--scene sea --seed 7");
    ASSERT_EQ(run.code, 0) << run.out;
    Picture a, b, c;
    ASSERT_TRUE(a.Read(before) && b.Read(after) && c.Read(scrolled)) << run.out;
    // More than half of the box's 186624 pixels, that is over 93312, must differ from the open
    // sea.
    EXPECT_GT(b.Changed(a, 0.2f, 0.2f, 0.8f, 0.8f), 0.5f) << "the shop covers the sea";
    // The rows below the ships (gold, kits, packs) are dragged into view.
    EXPECT_GT(c.Changed(b, 0.2f, 0.2f, 0.8f, 0.8f), 0.05f) << "the list scrolls";
    // The rows dragged up past the list's top are not drawn over the title's bar.
    EXPECT_LT(c.Changed(b, 0.36f, 0.06f, 0.76f, 0.135f), 0.01f) << "rows drawn outside the list";
}

// A local service hands the game an edited copy of the shipped configuration. The service is a
// local of the test, so it is still there while the game runs.
TEST(ShopWindows, TheOfferWallListsTheOffersOfTheDownloadedConfiguration) {
    NEED_DISPLAY();
    campaign::TempFolder folder("galeborn-window-offers");
    TestCertificates certificates;
    ASSERT_TRUE(certificates.ok());
    CloudService service({(folder.path() / "service.sqlite").string(), certificates.server().cert,
                          certificates.server().key, "hash", "salt", 0});
    ASSERT_TRUE(service.Start()) << service.error();
    std::ifstream in(fs::path(GALEBORN_ASSETS_DIR) / "Localization/GameConfig.txt", std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string config((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The newline in the search ties the match to the start of a line, and the + 1 steps over it.
    // The key must therefore stand on a line after the first. The replacement below runs up to the
    // next newline and keeps it.
    const size_t version = config.find("\nConfigVersion") + 1;
    config.replace(version, config.find('\n', version) - version, "ConfigVersion = 900.0");
    // Each OfferWall_ID line opens an offer. The three of them are the 3 in both of the script's
    // OfferWall waits, so adding or dropping one means changing the script too.
    service.ServeFile("/Saltmere2/Android/GameConfig.txt",
                      config + "\nOfferWall_ID = tidewatch\nOfferWall_Name_EN = Tidewatch\n"
                               "OfferWall_GoogleBundleID = com.example.tidewatch\n"
                               "OfferWall_GoogleLink = https://play.google.com/store/apps/details?id=com.example.tidewatch\n"
                               "OfferWall_Reward = 300\n"
                               "OfferWall_ID = reefrunner\nOfferWall_Name_EN = Reef Runner\n"
                               "OfferWall_GoogleLink = https://play.google.com/store/apps/details?id=com.example.reef\n"
                               "OfferWall_Reward = 200\n"
                               "OfferWall_ID = chartroom\nOfferWall_Name_EN = Chart Room\n"
                               "OfferWall_WWWLink = https://example.org/chartroom\nOfferWall_Reward = 150\n");
    const fs::path data = folder.path() / "data";
    fs::create_directories(data);
    const fs::path menu = Shots() / "offer-wall-button.png", wall = Shots() / "offer-wall.png";
    for (const fs::path& shot : {menu, wall}) fs::remove(shot);
    const fs::path script = folder.path() / "offers.txt";
    // The menu picture is taken once the offers are checked and serves as the picture before, so
    // unlike in the dice test it is removed first and read back.
    std::ofstream(script) << "waitfor Scene loaded: CloudSave 900\nwait 1s\nclickif CloudInfo/No\n"
                             "waitfor OfferWall: 3 offers checked 3000\nwait 10\nscreenshot " << menu.string() << "\n"
                             "click Main/OfferWall/Button\nwaitfor OfferWall: 3 rows shown 100\nwait 10\n"
                             "screenshot " << wall.string() << "\nquit\n";
    // RunWindow fixes the server host, so the command is built here with the service's own port
    // and the test certificate authority's file. The app named as installed is the first offer's
    // bundle ID; the script still waits for all three rows.
    const campaign::GameRun run = campaign::Run(
        "env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR GALEBORN_SERVER_HOST=127.0.0.1:" +
        std::to_string(service.port()) + " GALEBORN_CA_FILE=" + certificates.caFile() +
        " GALEBORN_INSTALLED_APPS=com.example.tidewatch " + GALEBORN_EXE + " --window " + std::to_string(width) + "x" +
        std::to_string(height) + " --data-dir " + data.string() + " --script " + script.string() + " 2>&1");
    ASSERT_EQ(run.code, 0) << run.out;
    Picture a, b;
    ASSERT_TRUE(a.Read(menu) && b.Read(wall)) << run.out;
    EXPECT_GT(b.Changed(a, 0.2f, 0.2f, 0.8f, 0.8f), 0.3f) << "the offer wall covers the menu";
}

TEST(ShopWindows, TheCountdownWindowOffersTheRewardedAdAfterAVoyage) {
    NEED_DISPLAY();
    campaign::TempFolder folder("galeborn-window-countdown");
    const fs::path data = folder.path() / "data";
    fs::create_directories(data);
    const fs::path assets = folder.path() / "assets";
    // The quest file is overwritten below, so the run gets a copy of the assets, passed with
    // --assets, and the shared ones stay as they are.
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    // The quest line marks Santiago on the chart.
    std::ofstream(assets / "Quests" / "Quests.xml", std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project><template_file>#TEMPLATE#</template_file>"
           "<item><template_id>QFolder</template_id><uid>1</uid><name>Countdown</name>"
           "<item><template_id>QAction_UncoverTown</template_id><uid>2</uid><name>Mark Santiago</name>"
           "<property><template_id>TargetLocation</template_id><template_type>typeInt</template_type>"
           "<value>102</value></property></item></item></project>\n";
    // The 150 gold set here is the amount the script waits for in the "paid" line; the two have to
    // change together.
    std::ofstream(data / "dev_mode") << "Ads_testNetwork=1\nAds_testLog=1\nWatchRewardVideoAdGold=150\n"
                                        "InterstitialAdDelaySec = 1\nRewardedInterstitialDisplayChancePercent = 100\n";
    const fs::path before = Shots() / "countdown-before.png", counting = Shots() / "countdown.png";
    const fs::path paid = Shots() / "countdown-paid.png";
    for (const fs::path& shot : {before, counting, paid}) fs::remove(shot);
    const fs::path script = folder.path() / "countdown.txt";
    // The chart voyage goes to 102, the same location the quest file above uncovers. The three
    // pictures follow the order of events: at sea, during the countdown, after the payment.
    std::ofstream(script) << "waitfor Scene loaded: sea 1500\nwait 4s\nscreenshot " << before.string() << "\n"
                          << campaign::SailOverChart(102)
                          << "waitfor RewardedInterstitial: countdown 4 1200\nwait 10\nscreenshot " << counting.string()
                          << "\nwaitfor RewardedInterstitial: paid 150 gold 1200\nwait 10\nscreenshot " << paid.string()
                          << "\nquit\n";
    const campaign::GameRun run = RunWindow(
        data, script, "--scene sea --seed 7 --clock 2026-06-01T10:00:00 --assets " + assets.string());
    ASSERT_EQ(run.code, 0) << run.out;
    Picture a, b, c;
    ASSERT_TRUE(a.Read(before) && b.Read(counting) && c.Read(paid)) << run.out;
    EXPECT_GT(b.Changed(a, 0.3f, 0.35f, 0.7f, 0.6f), 0.3f) << "the window covers the sea";
    // The window stays and its text changes, so the share asked for is small: of 384 x 81 = 31104
    // pixels at least 312 must differ.
    EXPECT_GT(c.Changed(b, 0.3f, 0.35f, 0.7f, 0.5f), 0.01f) << "the paid text replaces the offer";
}

}  // namespace

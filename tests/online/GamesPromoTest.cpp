// The games promotion's data and images against the local online service: the promotion
// file's rules (byte order mark, the new game, links by store, languages, comments, the
// configuration's own lines), the file downloaded once per version and then read from the
// preferences, and an image fetched once, cached under a digest of its address, and read
// from the cache afterwards; the list screen of the games.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CloudScreensFixture.h"
#include "frame/Platform.h"
#include "online/CloudSave_Checkbox.h"
#include "online/GamePromoScreen.h"
#include "online/GamesPromoConfig.h"
#include "online/GamesPromoIcon.h"
#include "online/GamesPromoListScreen.h"
#include "platform/core/Engine.h"
#include "platform/io/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/core/Application.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "online/TextureWWWDownloader.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/render/Texture2D.h"
#include "support/LogCapture.h"

namespace {

using Promo = GamesPromoConfig;
using Downloader = TextureWWWDownloader;

// A PNG of 2 x 1 pixels.
std::string SmallPng() {
    // One red and one blue pixel, both opaque, four bytes each. Width 2 and height 1 differ, so
    // the tests can tell the two sizes apart.
    const unsigned char rgba[] = {255, 0, 0, 255, 0, 0, 255, 255};
    std::string bytes;
    // The writer hands over the PNG in pieces, so each is appended to the string passed as
    // context. The lambda captures nothing because it must convert to a plain function pointer.
    // The last argument is the row length: 2 pixels of 4 bytes make 8.
    stbi_write_png_to_func([](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
                           &bytes, 2, 1, 4, rgba, 8);
    return bytes;
}

class GamesPromoTest : public CloudScreensFixture {
protected:
    void SetUp() override {
        CloudScreensFixture::SetUp();
        UseConfig();
    }
    void TearDown() override {
        // The platform flags are global and decide which store's links count, so the values saved
        // when the fixture was built are put back for later tests.
        Platform::steam = steam;
        Platform::google = google;
        CloudScreensFixture::TearDown();
    }
    void UseConfig() {
        // The promotion gets functions, not values. They read the fixture's members at the time of
        // the call, so a test may change the language, the configuration or the extra lines after
        // this without calling Init again. They hold a pointer to the fixture and must not be
        // called once it is gone.
        Promo::Init([this] { return language; }, {},
                    [this](std::string_view key) {
                        // A key that was not set reads as an empty string.
                        const auto v = config.find(std::string(key));
                        return v == config.end() ? std::string() : v->second;
                    },
                    [this](std::string_view) { return extraLines; });
    }
    // Dereferences an optional, so call it after a check that GetGames has a value.
    static const std::vector<Promo::GameInfo>& Games() { return *Promo::GetGames(); }

    // Copied while the fixture is constructed, which is before a test body can change the flags.
    const bool steam = Platform::steam, google = Platform::google;
    std::string language = "EN";
    // The id of the game that shows the promotion; an entry with the same id is left out of the
    // list, whatever its case.
    std::map<std::string, std::string> config{{"GameID", "galeborn"}};
    TwoStringArrays extraLines;
};

TEST_F(GamesPromoTest, ThePromotionFileIsReadByItsRules) {
    Platform::steam = true;
    Platform::google = false;
    config["GamesPromoFile"] = "https://promo.example/files/games.txt";
    // The text mixes line endings and starts with a byte order mark. Of its four games, nolinks
    // has just a Google link while the Steam build is on, and GALEBORN is the showing game itself,
    // so two remain. The line without an equals sign and the unknown key do not disturb the
    // others.
    Promo::ReadConfig(
        "\xEF\xBB\xBFNewGameID = tidewatch\n"
        "NewGameID = other\r\n"
        "ID = tidewatch\n"
        "Title_EN = Tide Watch\n"
        "Info_EN = Keep the light\\nburning\n"
        "Info_DE = Halte das Licht\n"
        "Icon = icons/tide.png // the small one\n"
        "Screen = shots/one.png\n"
        "OpenLink = https://tide.example//play // kept\n"
        "SteamLink = https://store.example/tide\n"
        "GoogleLink = https://play.example/tide\n"
        "ID = nolinks\n"
        "Title = Nothing to open\n"
        "GoogleLink = https://play.example/nolinks\n"
        "ID = webonly\n"
        "OpenLink = null\n"
        "NewGameID = webonly\n"
        "Descr_EN = English\n"
        "ID = GALEBORN\n"
        "OpenLink = https://galeborn.example\n"
        "Oops\n"
        "Colour = red\n");
    ASSERT_EQ(Games().size(), 2u) << "no link for this store, and the game that shows the promotion, are left out";
    const Promo::GameInfo& tide = Games()[0];
    EXPECT_TRUE(tide.isNew) << "the first NewGameID counts";
    EXPECT_EQ(Promo::GetNewGameID(), "tidewatch");
    EXPECT_EQ(tide.title, "Tide Watch");
    // The file holds a backslash and an n, which the reader turns into a real line break. The
    // German line is passed over while the language is EN.
    EXPECT_EQ(tide.info, "Keep the light\nburning");
    EXPECT_EQ(tide.iconFile, "https://promo.example/files/icons/tide.png");
    EXPECT_EQ(tide.screensFiles, (std::vector<std::string>{"https://promo.example/files/shots/one.png"}));
    EXPECT_EQ(tide.openLink, "https://tide.example//play // kept") << "a line with an address keeps its slashes";
    EXPECT_EQ(tide.installLink, "https://store.example/tide") << "the Steam build's link";
    const Promo::GameInfo& web = Games()[1];
    EXPECT_EQ(web.ID, "webonly");
    EXPECT_FALSE(web.isNew) << "a NewGameID after the game's ID line does not mark it";
    EXPECT_EQ(web.openLink, "") << "\"null\": listed without a link";
    EXPECT_EQ(web.descr, "English");

    // The current language wins over English in any order; GE reads the DE lines; the
    // configuration's own lines come first and win.
    language = "GE";
    // The extra lines are two parallel arrays, keys and values. The key carries the prefix
    // GamesPromo_, and because these lines are read first, webonly becomes the new game although
    // the file names tidewatch.
    extraLines = {{"GamesPromo_NewGameID"}, {"webonly"}};
    // Reading again replaces the former list, so one game is left. The German text stands before
    // the English one, which shows that a later English line does not overwrite the current
    // language.
    Promo::ReadConfig("NewGameID = tidewatch\nID = webonly\nInfo_DE = Deutsch\nInfo_EN = English\nOpenLink = null\n");
    ASSERT_EQ(Games().size(), 1u);
    EXPECT_EQ(Games()[0].info, "Deutsch");
    EXPECT_TRUE(Games()[0].isNew);
}

TEST_F(GamesPromoTest, TheFileIsDownloadedOncePerVersion) {
    service->ServeFile("/promo/games.txt", "ID = tidewatch\nTitle = Tide Watch\nOpenLink = https://tide.example\n");
    config["GamesPromoFile"] = service->FileUrl("/promo/games.txt");
    config["GamesPromoVer"] = "3";
    // The first call finds nothing in memory or in the preferences and starts the download; the
    // frames after it bring the reply in.
    EXPECT_FALSE(Promo::GetGames()) << "none until the file was read";
    ASSERT_TRUE(RunFramesUntil([] { return Promo::GetGames().has_value(); }));
    ASSERT_EQ(Games().size(), 1u);
    EXPECT_EQ(Games()[0].title, "Tide Watch");
    // The version is part of the preference key, so a new version number looks for its own copy
    // and leads to a new download.
    EXPECT_TRUE(Prefs::HasKey("GamesPromoConfig_3"));

    // Another run with the same version reads the kept text without downloading.
    Promo::ResetForTests();
    UseConfig();
    ASSERT_TRUE(Promo::GetGames());
    EXPECT_EQ(Games().size(), 1u);
    EXPECT_EQ(service->FileRequestCount("/promo/games.txt"), 1);

    // A failed download leaves no promotion for the run and keeps nothing.
    Promo::ResetForTests();
    UseConfig();
    config["GamesPromoVer"] = "4";
    config["GamesPromoFile"] = service->FileUrl("/promo/missing.txt");
    Promo::GetGames();
    // A failed download gives no sign to wait for, so the test waits until the service has seen
    // the request and then plays some frames for the reply to be handled.
    ASSERT_TRUE(RunFramesUntil([&] { return service->FileRequestCount("/promo/missing.txt") > 0; }));
    for (int i = 0; i < 20; ++i) Engine::Get().RunFrame(0.02f);
    EXPECT_FALSE(Promo::GetGames());
    EXPECT_FALSE(Prefs::HasKey("GamesPromoConfig_4"));
}

// The file is bounded as the configuration is: one larger fails while it arrives and is
// not kept; a kept copy larger than the bound is dropped and the file fetched again.
TEST_F(GamesPromoTest, ThePromotionFileIsBounded) {
    const std::string small = "ID = tidewatch\nTitle = Tide Watch\nOpenLink = https://tide.example\n";
    std::string large = small;
    // One byte over the bound. The padding is blank lines, so the text would still be a valid
    // promotion and its size is the sole reason to refuse it.
    large.resize(Promo::maxFileBytes + 1, '\n');
    service->ServeFile("/promo/large.txt", large);
    config["GamesPromoFile"] = service->FileUrl("/promo/large.txt");
    config["GamesPromoVer"] = "5";
    LogCapture log;
    Promo::GetGames();
    ASSERT_TRUE(RunFramesUntil([&] { return service->FileRequestCount("/promo/large.txt") > 0; }));
    for (int i = 0; i < 20; ++i) Engine::Get().RunFrame(0.02f);
    EXPECT_FALSE(Promo::GetGames());
    EXPECT_FALSE(Prefs::HasKey("GamesPromoConfig_5"));

    Promo::ResetForTests();
    UseConfig();
    // An oversized copy under the current version's key would normally be used without a download,
    // so this covers the check made when a kept text is read.
    Prefs::SetString("GamesPromoConfig_5", large);  // kept by a run before the bound
    service->ServeFile("/promo/large.txt", small);
    Promo::GetGames();
    ASSERT_TRUE(RunFramesUntil([] { return Promo::GetGames().has_value(); }));
    ASSERT_EQ(Games().size(), 1u);
    EXPECT_EQ(Prefs::GetString("GamesPromoConfig_5"), small);
    // One request from each of the two runs: the kept copy was not used in the second, and the
    // smaller file took its place in the preferences.
    EXPECT_EQ(service->FileRequestCount("/promo/large.txt"), 2);
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(GamesPromoTest, AnImageIsFetchedOnceAndThenReadFromItsCache) {
    service->ServeFile("/promo/icons/tide.png", SmallPng());
    const std::string url = service->FileUrl("/promo/icons/tide.png");
    // GetTexture is called again on each frame with the same address. It hands back the entry
    // already there, so the polling does not start further downloads, as the request count further
    // down confirms.
    ASSERT_TRUE(RunFramesUntil([&] { return Downloader::GetTexture(url, "GamesPromo").done; }));
    Downloader::DownloadedTexture& entry = Downloader::GetTexture(url);
    ASSERT_TRUE(entry.texture);
    EXPECT_EQ(entry.texture->width(), 2);
    // The scheme takes the first 8 characters and the host the next 9, so the address is put
    // together anew as a separate string. It must lead to the very same entry, which means entries
    // are matched by their text.
    EXPECT_EQ(&Downloader::GetTexture(url.substr(0, 8) + "127.0.0.1" + url.substr(17)), &entry);

    // The cache file is named after a digest of the address, inside the cache folder.
    const std::filesystem::path cache = Downloader::CacheFilePath(url);
    EXPECT_TRUE(std::filesystem::is_regular_file(cache));
    EXPECT_EQ(cache.parent_path(), Paths::DataDir() / Downloader::cacheFolder);
    // 32 characters is the length of a 128-bit digest in hexadecimal, and no part of the image's
    // own name shows in it.
    EXPECT_EQ(cache.filename().string().size(), 32u);
    EXPECT_EQ(cache.filename().string().find("tide"), std::string::npos);
    // Even an address with parent folder steps gives a file directly inside the cache folder,
    // since the digest replaces the whole address.
    const std::filesystem::path hostile = Downloader::CacheFilePath("https://x.example/../../prefs.sqlite");
    EXPECT_EQ(hostile.parent_path(), Paths::DataDir() / Downloader::cacheFolder) << "never a name from the address";

    // Another run: read from the cache at once, nothing downloaded.
    Downloader::ResetForTests();
    Downloader::DownloadedTexture& again = Downloader::GetTexture(url, "GamesPromo");
    EXPECT_TRUE(again.done);
    ASSERT_TRUE(again.texture);
    EXPECT_EQ(again.texture->height(), 1);
    // Gives a download that should not happen the chance to start before the requests are counted.
    for (int i = 0; i < 5; ++i) Engine::Get().RunFrame(0.02f);
    EXPECT_EQ(service->FileRequestCount("/promo/icons/tide.png"), 1);

    // A failed download is done without an image, and nothing is cached.
    const std::string missing = service->FileUrl("/promo/icons/gone.png");
    // An entry also becomes done when its download fails, so users must check the texture as well
    // as the flag.
    ASSERT_TRUE(RunFramesUntil([&] { return Downloader::GetTexture(missing).done; }));
    EXPECT_FALSE(Downloader::GetTexture(missing).texture);
    EXPECT_FALSE(std::filesystem::exists(Downloader::CacheFilePath(missing)));
}

TEST_F(GamesPromoTest, AtMostThreeImagesDownloadAtOnce) {
    // Slow replies keep the first downloads running long enough to be counted after a single
    // frame.
    service->SetMode(CloudService::Mode::Slow, 300);
    for (int i = 0; i < 4; ++i) service->ServeFile("/img" + std::to_string(i) + ".png", SmallPng());
    for (int i = 0; i < 4; ++i) Downloader::GetTexture(service->FileUrl("/img" + std::to_string(i) + ".png"));
    Engine::Get().RunFrame(0.02f);
    int running = 0;
    // An entry holds a request while its download runs, and the comparison adds 1 for each such
    // entry.
    for (const auto& t : Downloader::textures) running += t->request != nullptr;
    EXPECT_EQ(running, 3);
    // Entries stand in the order in which they were asked for, so the fourth is the one that
    // waits. It must still be fetched once a place is free, which the end of the test checks.
    EXPECT_FALSE(Downloader::textures[3]->request);
    ASSERT_TRUE(RunFramesUntil([] {
        for (const auto& t : Downloader::textures)
            if (!t->done) return false;
        return true;
    }));
    EXPECT_TRUE(Downloader::textures[3]->texture);
}

}  // namespace

namespace {

// The list screen over a small list: one item per game with the buttons its links allow;
// store and web pages open only over the secure scheme; more information opens the detail
// screen; the newsletter box gives way to its disabled look when nobody is logged in.
TEST_F(GamesPromoTest, TheListShowsOneItemPerGameAndOpensOnlySecureLinks) {
    Platform::steam = true;
    Platform::google = false;
    // The first game has a store link and a description but no web page; the second has just a web
    // page, on a plain http address. Together they cover each button shown and hidden.
    Promo::ReadConfig(
        "ID = tidewatch\nTitle = Tide Watch\nDescr_EN = A lighthouse.\nSteamLink = https://store.example/tide\n"
        "ID = webonly\nTitle = Web Only\nOpenLink = http://plain.example/web\n");

    GameObject* detailGo = GameObject::Create("Detail");
    detailGo->SetActive(false);
    auto* detail = detailGo->AddComponent<GamePromoScreen>();
    detail->title = GameObject::Create("DetailTitle")->AddComponent<TextMesh>();

    GameObject* screenGo = GameObject::Create("PromoList");
    // The screen stays inactive while its fields are filled in, so that it does not start with
    // half of them empty. Activating it further down, followed by one frame, fills the list.
    screenGo->SetActive(false);
    auto* list = screenGo->AddComponent<GamesPromoListScreen>();
    list->scroller = GameObject::Create("Scroller");
    list->initializingInfo = GameObject::Create("Waiting");
    list->gameScreen = detail;
    GameObject* prefab = GameObject::Create("Item");
    prefab->transform()->SetParent(list->scroller->transform());
    auto* item = prefab->AddComponent<GamesPromoItem>();
    // The pairs hold the addresses of the item's fields, so the loop can create each button under
    // the template and store it in the matching field.
    for (auto [field, name] : {std::pair{&item->buttonMore, "More"}, {&item->buttonLink, "Link"},
                               {&item->buttonInstall, "Install"}, {&item->newLabel, "New"}}) {
        GameObject* b = GameObject::Create(name);
        b->transform()->SetParent(prefab->transform());
        *field = b;
    }
    GameObject* title = GameObject::Create("Title");
    title->transform()->SetParent(prefab->transform());
    item->title = title->AddComponent<TextMesh>();
    list->itemPrefab = prefab;
    list->newsletterCheckbox = GameObject::Create("Newsletter")->AddComponent<CloudSave_Checkbox>();
    list->newsletterCheckboxDisabled = GameObject::Create("NewsletterOff");
    screenGo->SetActive(true);
    Engine::Get().RunFrame(0.02f);

    EXPECT_TRUE(list->scroller->activeSelf());
    EXPECT_FALSE(list->initializingInfo->activeSelf());
    std::vector<GamesPromoItem*> items;
    for (int c = 0; c < list->scroller->transform()->childCount(); ++c) {
        GameObject* child = list->scroller->transform()->GetChild(c)->gameObject();
        // The template stands under the scroller too, so just the active items are counted.
        if (auto* i = child->GetComponent<GamesPromoItem>(); i && child->activeSelf()) items.push_back(i);
    }
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->title->text(), "Tide Watch");
    EXPECT_TRUE(items[0]->buttonMore->activeSelf()) << "a description and no web page";
    EXPECT_TRUE(items[0]->buttonInstall->activeSelf());
    EXPECT_FALSE(items[0]->buttonLink->activeSelf());
    EXPECT_TRUE(items[1]->buttonLink->activeSelf());
    EXPECT_FALSE(items[1]->buttonMore->activeSelf());

    // The list of opened addresses may already hold entries, so the test compares its growth. Of
    // the three clicks below, the http link and index 7, beyond the two games, must open nothing.
    const std::size_t opened = Application::openedURLs().size();
    list->OnClickInstall(0);
    list->OnClickLink(1);
    list->OnClickInstall(7);
    ASSERT_EQ(Application::openedURLs().size(), opened + 1) << "the plain address is not opened";
    EXPECT_EQ(Application::openedURLs().back(), "https://store.example/tide");

    // The switch is checked after two frames: the detail screen is active with the chosen game's
    // title and the list is hidden.
    list->OnClickMoreInfo(0);
    Engine::Get().RunFrame(0.02f);
    Engine::Get().RunFrame(0.02f);
    EXPECT_TRUE(detailGo->activeSelf());
    EXPECT_FALSE(screenGo->activeSelf());
    EXPECT_EQ(detail->title->text(), "Tide Watch");

    screenGo->SetActive(true);
    // Ticking the box with nobody logged in must not stick: the box is unticked and hidden, and
    // its disabled look takes its place.
    list->OnChangedSignToNewsletterCheckbox(true);
    EXPECT_FALSE(list->newsletterCheckbox->isChecked());
    EXPECT_FALSE(list->newsletterCheckbox->gameObject()->activeSelf());
    EXPECT_TRUE(list->newsletterCheckboxDisabled->activeSelf());
}

}  // namespace

namespace {

// The promoted games as the main menu lays them out: the file and the icons come from the
// local online service; the rotating icon gets one dot per game and one for its own look,
// and its click opens the list; an item's more-information button opens the game's page,
// whose store button stands below the description; back returns to the list.
TEST_F(GamesPromoTest, TheMainMenuOpensTheListAndAGamesPage) {
    Platform::steam = true;
    Platform::google = false;
    service->ServeFile("/promo/games.txt",
                       "NewGameID = webonly\n"
                       "ID = tidewatch\nTitle = Tide Watch\nInfo_EN = Keep the light\nIcon = tide.png\n"
                       "Descr_EN = A lighthouse on a rock.\\nKeep its lamp burning through the storms.\n"
                       "Screen = shot.png\nSteamLink = https://store.example/tide\n"
                       "ID = webonly\nTitle = Web Only\nIcon = web.png\nOpenLink = https://web.example\n");
    service->ServeFile("/promo/tide.png", SmallPng());
    service->ServeFile("/promo/web.png", SmallPng());
    service->ServeFile("/promo/shot.png", SmallPng());
    // The real scene is loaded from the game's assets, so the root is set here and put back at the
    // end of the test.
    Resources::SetRoot(GALEBORN_ASSETS_DIR);
    ASSERT_TRUE(Engine::Get().LoadSceneNow("mainmenu"));
    Promo::ResetForTests();  // the menu's own configuration has no promotion file
    UseConfig();
    // The configuration is filled in before frames are played, because the icon asks for the games
    // while it initializes.
    config["GamesPromoFile"] = service->FileUrl("/promo/games.txt");
    config["GamesPromoVer"] = "1";

    auto* icon = GameObject::Find("Main/GamesPromoIcon")->GetComponent<GamesPromoIcon>();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(RunFramesUntil([&] { return !icon->initializing; }));
    EXPECT_EQ(icon->games.size(), 2u);
    // Dot 0 belongs to the icon's own look and game i has dot i + 1, so game 0 lights points[1]
    // and game 1 lights points[2].
    ASSERT_EQ(icon->points.size(), 3u) << "two games and the icon's own look";
    // The new game is webonly, second in the file and so index 1. Having one switches the icon to
    // its new-game background.
    EXPECT_EQ(icon->newGameIndex, 1);
    EXPECT_TRUE(icon->bkgNewGame->activeSelf());
    EXPECT_FALSE(icon->bkgNormal->activeSelf());
    EXPECT_EQ(icon->currentIconIndex, -1) << "the first game has no web page: the icon's own look first";
    EXPECT_TRUE(icon->objectsUnderIcon[0]->activeSelf());
    // With three dots the middle one is points[1], which must stand exactly where the second
    // template stands; its neighbour is 0.25 away.
    const float dx = icon->points[1]->transform()->localPosition().x - icon->points[0]->transform()->localPosition().x;
    EXPECT_NEAR(icon->points[1]->transform()->localPosition().x, icon->point1->transform()->localPosition().x, 1e-4f)
        << "the dots stand centred on the second template";
    EXPECT_NEAR(dx, 0.25f, 1e-4f);
    // Frames of 0.1 seconds instead of 0.02 let the icon's rotation pass in fewer frames. It goes
    // from its own look (-1) to game 0 and then to game 1.
    ASSERT_TRUE(RunFramesUntil([&] { return icon->currentIconIndex == 0; }, 0.1f));
    EXPECT_TRUE(icon->iconGame->activeSelf());
    EXPECT_EQ(icon->points[1]->GetComponent<MeshRenderer>()->sharedMaterial(), icon->pointMaterialSelected);
    ASSERT_TRUE(RunFramesUntil([&] { return icon->currentIconIndex == 1; }, 0.1f));
    // The dot of the new game gets its own material when lit, not the one used for the other
    // games.
    EXPECT_EQ(icon->points[2]->GetComponent<MeshRenderer>()->sharedMaterial(), icon->pointMaterialNewGame);

    icon->bkgNewGame->SendMessage("Click");
    // A click does not change the screen at once, so frames are played until the new root object
    // exists. The same wait follows each later change of screen.
    ASSERT_TRUE(RunFramesUntil([] { return GameObject::Find("GamesPromo") != nullptr; }));
    auto* list = GameObject::Find("GamesPromo")->GetComponent<GamesPromoListScreen>();
    // The root object can exist before its items do, so the list is read after the first item has
    // been filled.
    ASSERT_TRUE(RunFramesUntil([&] { return list->itemsFilled > 0; }));
    EXPECT_EQ(GameObject::Find("Main"), nullptr);
    EXPECT_FALSE(list->initializingInfo->activeSelf());
    std::vector<GamesPromoItem*> items;
    Transform* scroller = GameObject::Find("GamesPromo/Scroller")->transform();
    for (int c = 0; c < scroller->childCount(); ++c) {
        GameObject* child = scroller->GetChild(c)->gameObject();
        if (auto* i = child->GetComponent<GamesPromoItem>(); i && child->activeSelf()) items.push_back(i);
    }
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->title->text(), "Tide Watch");
    EXPECT_EQ(items[0]->info->text(), "Keep the light");
    EXPECT_EQ(items[1]->title->text(), "Web Only");
    EXPECT_TRUE(items[0]->buttonMore->activeSelf());
    EXPECT_TRUE(items[1]->buttonLink->activeSelf());
    EXPECT_FALSE(items[1]->buttonMore->activeSelf());
    EXPECT_LT(items[1]->transform()->position().y, items[0]->transform()->position().y) << "one row below the other";

    // The click is sent to the button object itself, so this also covers the scene's wiring from
    // the button to the list screen.
    items[0]->buttonMore->SendMessage("Click");
    ASSERT_TRUE(RunFramesUntil([] { return GameObject::Find("GamePromo") != nullptr; }));
    Engine::Get().RunFrame(0.02f);
    EXPECT_EQ(GameObject::Find("GamesPromo"), nullptr);
    auto* page = GameObject::Find("GamePromo")->GetComponent<GamePromoScreen>();
    EXPECT_EQ(page->title->text(), "Tide Watch");
    EXPECT_NE(page->description->text().find("lighthouse"), std::string::npos);
    ASSERT_TRUE(page->buttonInstall->activeSelf());
    EXPECT_FALSE(page->buttonLink->activeSelf());
    const float buttonTop = page->buttonInstall->GetComponent<Collider>()->bounds().max().y;
    EXPECT_LT(buttonTop, page->description->bounds().min().y) << "the store button stands below the text";
    // From the lower edge of the text to the button's position is one button height. For a button
    // centred on its position, half a height stays free between them: with a height of 1, its top
    // is 0.5 below the text.
    EXPECT_NEAR(page->description->bounds().min().y - page->buttonInstall->transform()->position().y,
                page->buttonInstall->GetComponent<Collider>()->bounds().size().y, 1e-3f);
    // The screenshot is fetched like the icons, so its object becomes visible some frames after
    // the page opens.
    ASSERT_TRUE(RunFramesUntil([&] { return page->screenshotTex->activeSelf(); }));

    const std::size_t opened = Application::openedURLs().size();
    page->buttonInstall->SendMessage("Click");
    ASSERT_EQ(Application::openedURLs().size(), opened + 1);
    EXPECT_EQ(Application::openedURLs().back(), "https://store.example/tide");

    GameObject::Find("GamePromo/Back")->SendMessage("Click");
    ASSERT_TRUE(RunFramesUntil([] { return GameObject::Find("GamesPromo") != nullptr; }));
    Resources::SetRoot({});
}

// The icon over seven games: seven dots at most, the last one standing for every game from
// the sixth on; a "new" label shows the new look all the time and its dot colour on the
// icon's own look, whatever the new game's id says.
TEST_F(GamesPromoTest, TheIconShowsSevenDotsAtMostAndTheNewLabelsLook) {
    std::string file = "NewGameID = g1\n";
    for (int i = 0; i < 7; ++i) {
        const std::string id = "g" + std::to_string(i);
        file += "ID = " + id + "\nIcon = " + id + ".png\nOpenLink = https://" + id + ".example\n";
        service->ServeFile("/promo/" + id + ".png", SmallPng());
    }
    // The label stands after the last game's lines yet applies to the promotion as a whole.
    file += "NewLabel_EN = Fresh\n";
    service->ServeFile("/promo/games.txt", file);
    config["GamesPromoFile"] = service->FileUrl("/promo/games.txt");

    GameObject* go = GameObject::Create("Icon");
    go->SetActive(false);
    auto* icon = go->AddComponent<GamesPromoIcon>();
    // Creates a named child of the icon, in place of the parts that the scene would provide.
    const auto part = [&](const char* name) {
        GameObject* child = GameObject::Create(name);
        child->transform()->SetParent(go->transform());
        return child;
    };
    icon->bkgNormal = part("BkgNormal");
    icon->bkgNewGame = part("BkgNewGame");
    icon->iconGame = part("IconGame");
    icon->objectsUnderIcon = {part("Under")};
    icon->textNewGame = part("NewText")->AddComponent<TextMesh>();
    // The two templates are told apart by the address of their field. Each gets a renderer,
    // because the dots show their state through its material.
    for (Ref<GameObject>* p : {&icon->point0, &icon->point1}) {
        *p = part(p == &icon->point0 ? "P0" : "P1");
        (*p)->AddComponent<MeshRenderer>();
    }
    icon->point0->transform()->SetLocalPosition({0.5f, -1, 0});
    // The three materials share one name, so the checks below tell them apart by identity.
    icon->pointMaterialNormal = std::make_shared<Material>("UI");
    icon->pointMaterialSelected = std::make_shared<Material>("UI");
    icon->pointMaterialNewGame = std::make_shared<Material>("UI");
    go->SetActive(true);
    ASSERT_TRUE(RunFramesUntil([&] { return !icon->initializing; }));

    ASSERT_EQ(icon->points.size(), 7u);
    // The value -2 marks a label in use. Without it the id g1 would give index 1, as the second
    // game in the file.
    EXPECT_EQ(icon->newGameIndex, -2) << "the label wins over the new game's id";
    EXPECT_TRUE(icon->bkgNewGame->activeSelf());
    EXPECT_FALSE(icon->bkgNormal->activeSelf());
    EXPECT_EQ(icon->textNewGame->text(), "Fresh");
    const auto lit = [&](std::size_t k) { return icon->points[k]->GetComponent<MeshRenderer>()->sharedMaterial(); };
    EXPECT_EQ(icon->currentIconIndex, 0) << "the first game has a web page";
    EXPECT_EQ(lit(1), icon->pointMaterialSelected);
    EXPECT_EQ(lit(0), icon->pointMaterialNormal);
    // The second template was left at position 0, and the middle one of seven dots is points[3].
    EXPECT_NEAR(icon->points[3]->transform()->localPosition().x, 0.0f, 1e-4f) << "centred on the second template";
    // Checks both games that share the last dot: it must stay lit as the icon moves from game 5 to
    // game 6, while its neighbour goes back to normal.
    for (int shown : {5, 6}) {
        ASSERT_TRUE(RunFramesUntil([&] { return icon->currentIconIndex == shown; }, 0.25f));
        EXPECT_EQ(lit(6), icon->pointMaterialSelected) << shown;
        EXPECT_EQ(lit(5), icon->pointMaterialNormal) << shown;
    }
    // After the last game the rotation returns to the icon's own look, where the label gives dot 0
    // the new-game material and the parts under the icon show again.
    ASSERT_TRUE(RunFramesUntil([&] { return icon->currentIconIndex == -1; }, 0.25f));
    EXPECT_EQ(lit(0), icon->pointMaterialNewGame) << "the icon's own look with a new label";
    EXPECT_FALSE(icon->iconGame->activeSelf());
    EXPECT_TRUE(icon->objectsUnderIcon[0]->activeSelf());
}

}  // namespace

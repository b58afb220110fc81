// The challenge of the day: today's challenge from the list the login brought (kept on the
// device for a start without a login), counted from cargo sold in its town (only what the
// ship carried since it was spawned), from ships sunk by the player and from treasures,
// and paid with one ruby once the HUD is free, the service told of it.
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>
#include <string>

#include "CloudScreensFixture.h"
#include "online/ChallangeOfTheDay.h"
#include "online/CloudSave_UserSession.h"
#include "online/MultiplayerWWW.h"
#include "online/Window_ChallangeLeaderboard.h"
#include "online/Window_ChallangeOfTheDay.h"
#include "frame/Trl.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/io/Prefs.h"
#include "platform/text/DateTime.h"
#include "ships/Ship.h"
#include "state/CargoHold.h"
#include "state/eParty.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "support/PlayerWrite.h"
#include "support/SmallShipCatalogue.h"
#include "ui/game/IngameUI.h"

namespace {

using Session = CloudSave_UserSession;

std::string Today() { return DateTime::Now().toSortableString(); }
std::string Yesterday() { return DateTime::Now().addDays(-1).toSortableString(); }

class ChallangeOfTheDayTest : public CloudScreensFixture {
protected:
    void SetUp() override {
        CloudScreensFixture::SetUp();
        IngameUI::go = GameObject::Create("HUD");  // the HUD shows
        MakeSmallShipCatalogue();
        Player::Init();  // a campaign, so that saving it keeps it
    }
    // Logs in (so that the login brings the list) and starts the challenge component.
    ChallangeOfTheDay* Start(const std::string& list) {
        service->SetChallenges(list);
        EXPECT_TRUE(Register("sam@harbour.org", "Tide-42"));
        Session::logged_email = "sam@harbour.org";
        Session::logged_password = "Tide-42";
        auto* c = GameObject::Create("Challenge")->AddComponent<ChallangeOfTheDay>();
        for (int i = 0; i < 3; ++i) Engine::Get().RunFrame(0.02f);
        return c;
    }
    static std::shared_ptr<Manifest> ShipCarrying(int cargo, int count) {
        auto m = std::make_shared<Manifest>();
        m->hold = std::make_shared<CargoHold>();
        m->holdCopyAtStart = std::make_shared<CargoHold>();
        m->holdCopyAtStart->Init(1000);
        m->holdCopyAtStart->Add(cargo, count, true);
        return m;
    }
};

TEST_F(ChallangeOfTheDayTest, TodaysChallengeComesFromTheLoginAndStaysOnTheDevice) {
    // Yesterday's group, then two for today: the first of today's wins.
    ChallangeOfTheDay* c = Start("40;" + Yesterday() + ";4,1;41;" + Today() + ";2,5,22;42;" + Today() + ";4,2");
    ASSERT_TRUE(c->currentChallange);
    EXPECT_EQ(c->currentChallange->id, 41);
    EXPECT_EQ(c->currentChallange->param2, 22);
    EXPECT_EQ(c->GetCurrentChallangeTotalCount(), 5);
    EXPECT_TRUE(Prefs::HasKey(ChallangeOfTheDay::listKey));

    // Without a login the device's copy serves.
    Session::clearUser();
    c->ReadCurrentChallange();
    ASSERT_TRUE(c->currentChallange);
    EXPECT_EQ(c->currentChallange->id, 41);

    // A list whose field count is not a multiple of three holds no challenge.
    EXPECT_FALSE(ChallangeOfTheDay::ParseList("41;" + Today()));
    Prefs::SetString(ChallangeOfTheDay::listKey, "41;" + Today());
    c->ReadCurrentChallange();
    EXPECT_FALSE(c->currentChallange);
    EXPECT_TRUE(c->challangeWasRead);
}

TEST_F(ChallangeOfTheDayTest, CargoSoldInTheTownCountsOnlyWhatTheShipCarried) {
    // 300 weight of a good of weight 25 (eCargo 5): 12 units, rounded up to 15.
    ChallangeOfTheDay* c = Start("50;" + Today() + ";1,300,5,3");
    ASSERT_TRUE(c->currentChallange);
    EXPECT_EQ(c->GetCurrentChallangeTotalCount(), 15);
    PlayerWrite(Player::area) = 3;
    const std::shared_ptr<Manifest> ship = ShipCarrying(5, 8);
    c->OnSellCargoInShop(ship.get(), static_cast<eCargo>(5), 10);  // 10 sold, 8 carried
    EXPECT_EQ(c->GetCurrentChallangeProgressCount(), 8);
    EXPECT_EQ(c->GetCurrentChallangeProgressPercent(), 53);  // 200 of 375
    ship->holdCopyAtStart->Add(5, -8, true);                       // as the shop lowers it
    c->OnSellCargoInShop(ship.get(), static_cast<eCargo>(5), 4);
    EXPECT_EQ(c->GetCurrentChallangeProgressCount(), 8) << "bought here: not counted";
    PlayerWrite(Player::area) = 4;
    c->OnSellCargoInShop(ShipCarrying(5, 8).get(), static_cast<eCargo>(5), 8);
    EXPECT_EQ(c->GetCurrentChallangeProgressCount(), 8) << "another town";
    c->OnSellCargoInShop(ShipCarrying(4, 8).get(), static_cast<eCargo>(4), 8);
    EXPECT_EQ(c->GetCurrentChallangeProgressCount(), 8) << "another good";
}

TEST_F(ChallangeOfTheDayTest, ShipsSunkByThePlayerCountForTheirPartyOrClass) {
    struct Case {
        const char* what;
        int party, partyBefore, byParty;
        bool counts;
    } cases[] = {
        {"a pirate party stands for all", 30, 0, playerParty, true},
        {"the last pirate party", 45, 0, playerParty, true},
        {"not a pirate", 3, 0, playerParty, false},
        {"sunk by someone else", 30, 0, 3, false},
        {"surrendered: the party before the white flag", whiteFlagParty, 30, playerParty, true},
    };
    ChallangeOfTheDay* c = Start("70;" + Today() + ";2,10,22");
    ASSERT_TRUE(c->currentChallange);
    int expected = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject* go = GameObject::Create("Sunk");
        go->SetActive(false);
        Ship* ship = go->AddComponent<Ship>();
        ship->manifest = std::make_shared<Manifest>();
        ship->manifest->typeID = 101;
        ship->party = k.party;
        ship->SetPartyBeforWhiteFlag(k.partyBefore);
        c->OnShipSunk(ship, k.byParty);
        if (k.counts) ++expected;
        EXPECT_EQ(c->GetCurrentChallangeProgressCount(), expected);
    }
}

TEST_F(ChallangeOfTheDayTest, AReachedTargetPaysOneRubyAndTellsTheService) {
    ChallangeOfTheDay* c = Start("60;" + Today() + ";4,2");
    const int rubies = Player::currentRubyCount;
    ASSERT_TRUE(c->currentChallange);
    c->OnTreasureFound();
    Engine::Get().RunFrame(0.02f);
    EXPECT_FALSE(c->currentChallangeIsCompleted);
    EXPECT_EQ(c->GetCurrentChallangeProgressPercent(), 50);

    // While the HUD is hidden the completion waits.
    IngameUI::go->SetActive(false);
    c->OnTreasureFound();
    for (int i = 0; i < 3; ++i) Engine::Get().RunFrame(0.02f);
    EXPECT_FALSE(c->currentChallangeIsCompleted);
    IngameUI::go->SetActive(true);
    ASSERT_TRUE(RunFramesUntil([&] { return c->currentChallangeIsCompleted; }));
    EXPECT_EQ(Player::currentRubyCount, rubies + 1);
    EXPECT_EQ(Player::lastCompletedChallangeOfTheDayId, 60);

    c->OnTreasureFound();
    Engine::Get().RunFrame(0.02f);
    EXPECT_EQ(Player::currentRubyCount, rubies + 1) << "paid once";
    c->ReadCurrentChallange();
    EXPECT_TRUE(c->currentChallangeIsCompleted) << "still completed after a restart";

    // The service was told: its board of completions holds the account with one.
    std::optional<std::vector<LeaderboardScore>> board;
    ASSERT_TRUE(RunFramesUntil([&] {
        if (board && !board->empty() && (*board)[0].points == 1) return true;
        if (!GameObject::Find("MultiplayerWWW_GetChallangeOfTheDayLeaderboard")) {
            MultiplayerWWW::ResetCachedReplies("GetChallangeOfTheDayLeaderboard");
            MultiplayerWWW::GetChallangeOfTheDayLeaderboard(true, [&](std::vector<LeaderboardScore> rows) { board = rows; });
        }
        return false;
    }));
}

// A player who is not logged in is reminded that a login brings the challenges: once the
// HUD shows, and again only when the last reminder is two days old.
TEST_F(ChallangeOfTheDayTest, TheLoginReminderWaitsForTheHudAndComesAtMostEveryTwoDays) {
    auto* c = GameObject::Create("Challenge")->AddComponent<ChallangeOfTheDay>();
    for (int i = 0; i < 3; ++i) Engine::Get().RunFrame(0.02f);
    ASSERT_FALSE(c->currentChallange);
    c->challangeWasRead = false;
    const char* key = ChallangeOfTheDay::lastLoginMessageKey;
    auto runSeconds = [](float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) Engine::Get().RunFrame(0.1f);
    };
    IngameUI::go->SetActive(false);
    c->CheckShowLoginForChallangeMessage();
    runSeconds(5);
    EXPECT_FALSE(Prefs::HasKey(key)) << "not while the HUD is hidden";
    IngameUI::go->SetActive(true);
    runSeconds(2.5f);
    ASSERT_TRUE(Prefs::HasKey(key));
    DateTime shown;
    ASSERT_TRUE(DateTime::TryParse(Prefs::GetString(key), shown));
    EXPECT_LT(std::abs(DateTime::TotalSecondsBetween(shown, DateTime::Now())), 60);

    struct Case {
        const char* name;
        double daysAgo;
        bool shownAgain;
    };
    for (const Case& k : {Case{"a day ago", 1, false}, Case{"three days ago", 3, true}}) {
        SCOPED_TRACE(k.name);
        const std::string before = DateTime::Now().addDays(-k.daysAgo).toSortableString();
        Prefs::SetString(key, before);
        c->CheckShowLoginForChallangeMessage();
        runSeconds(3);
        EXPECT_EQ(Prefs::GetString(key) != before, k.shownAgain);
    }

    // Logged in, the reminder never comes.
    ASSERT_TRUE(Register("sam@harbour.org", "Tide-42"));
    Session::logged_email = "sam@harbour.org";
    Session::logged_password = "Tide-42";
    ASSERT_TRUE(Session::IsLoggedIn());
    Prefs::DeleteKey(key);
    c->CheckShowLoginForChallangeMessage();
    runSeconds(3);
    EXPECT_FALSE(Prefs::HasKey(key));
}

// The sea HUD's button opens the challenge's window (laid out from the screen template as
// the sea scene places it): today's task and progress, the rubies, and for the logged-in
// account the leaderboard button, whose window lists the service's board.
TEST_F(ChallangeOfTheDayTest, TheHudButtonOpensTheWindowAndItsLeaderboard) {
    // A scene holding the sea scene's HUD button and window template, over the real assets.
    const std::filesystem::path assets = GALEBORN_ASSETS_DIR;
    std::ifstream seaFile(assets / "Scenes" / "sea.scene.json");
    const nlohmann::json sea = nlohmann::json::parse(seaFile);
    nlohmann::json hud = {{"name", "HUD"}, {"children", nlohmann::json::array()}};
    for (const auto& o : sea["objects"])
        if (o["name"] == "MUI_Camera")
            for (const auto& child : o["children"])
                if (child["name"] == "HUD")
                    for (const auto& part : child["children"])
                        if (part["name"] == "ChallangeButton" || part["name"] == "ChallangeOfTheDay")
                            hud["children"].push_back(part);
    ASSERT_EQ(hud["children"].size(), 2u);
    iotest::TempDir root;
    for (const char* dir : {"Materials", "UI", "Localization", "Shaders", "Textures"})
        std::filesystem::copy(assets / dir, root / dir, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(root / "Screens");
    std::filesystem::copy_file(assets / "Screens" / "ChallangeOfTheDay.prefab.json",
                               root / "Screens" / "ChallangeOfTheDay.prefab.json");
    std::filesystem::create_directories(root / "Scenes");
    std::ofstream(root / "Scenes" / "hud.scene.json")
        << nlohmann::json{{"objects", {{{"name", "MUI_Camera"}, {"children", {hud}}}}}}.dump();
    Resources::SetRoot(root.path());
    ASSERT_TRUE(Engine::Get().LoadSceneNow("hud"));
    IngameUI::go = GameObject::Find("MUI_Camera/HUD");
    ChallangeOfTheDay* c = Start("61;" + Today() + ";4,1");
    ASSERT_TRUE(c->currentChallange);
    // The completion reaches the service before the board is asked for.
    bool reported = false;
    const int sink = Log::AddSink([&](Log::Level, std::string_view line) {
        if (line.find("CallbackCompletedChallangeOfTheDayResult True") != std::string_view::npos) reported = true;
    });
    c->OnTreasureFound();
    ASSERT_TRUE(RunFramesUntil([&] { return c->currentChallangeIsCompleted; }));
    const bool answered = RunFramesUntil([&] { return reported; });
    Log::RemoveSink(sink);
    ASSERT_TRUE(answered) << "the service took the completion";

    GameObject::Find("MUI_Camera/HUD/ChallangeButton")->SendMessage("Click");
    ASSERT_TRUE(RunFramesUntil([] { return GameObject::Find("MUI_Camera/HUD/ChallangeOfTheDay/Window") != nullptr; }));
    auto* window = GameObject::Find("MUI_Camera/HUD/ChallangeOfTheDay/Window")->GetComponent<Window_ChallangeOfTheDay>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->textInfo->text(), c->GetWindowChallangeInfo());
    EXPECT_NE(window->textInfo->text().find(Trl::Get("tChallangeOfTheDayCompletedInfo")), std::string::npos);
    EXPECT_EQ(window->rubyCountInfo->text(),
              Trl::GetFormat("tChallangeWindowRubyCountInfo", std::to_string(Player::GetRubyCount()),
                             std::to_string(Player::GetTotalReceivedRubyCount())));
    ASSERT_TRUE(window->leaderboardButton->activeSelf()) << "logged in";

    window->leaderboardButton->SendMessage("Click");
    ASSERT_TRUE(RunFramesUntil([] { return GameObject::Find("MUI_Camera/HUD/ChallangeOfTheDay/Leaderboard") != nullptr; }));
    EXPECT_EQ(GameObject::Find("MUI_Camera/HUD/ChallangeOfTheDay/Window"), nullptr);
    auto* board =
        GameObject::Find("MUI_Camera/HUD/ChallangeOfTheDay/Leaderboard")->GetComponent<Window_ChallangeLeaderboard>();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->playerNamesValues.empty());
    ASSERT_TRUE(RunFramesUntil([&] { return !board->pointsValues[0]->text().empty(); }));
    EXPECT_EQ(board->pointsValues[0]->text(), "<b>1</b>") << "the account's one completion, our row in bold";
    EXPECT_EQ(board->pointsValues[1]->text(), "") << "one row on the board";
    Resources::SetRoot({});
}

}  // namespace

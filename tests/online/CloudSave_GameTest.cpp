// The game adapter's comparison of two save records, its translation rule, its identity,
// the preview of a save, and where the main menu keeps the status line and the conflict box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frame/Trl.h"
#include "online/CloudSave_Game.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/io/IoTestSupport.h"
#include "platform/io/Prefs.h"
#include "platform/io/Resources.h"
#include "platform/render/TextMesh.h"
#include "platform/text/StringUtil.h"
#include "support/LogCapture.h"
#include "support/PlayerFixture.h"
#include "support/PlayerWrite.h"
#include "state/Player.h"

namespace {

using Result = CloudSave_GameInterface::CompareSaveResult;

// A record the player state wrote, with the fields the comparison reads set as given.
std::string Record(const std::string& id, const std::string& owner, int day, int hour, int minute, int counter,
                   int version = -1) {
    // The counter is written into the player state rather than into the text, so GetSaveString
    // places it wherever the format keeps it. It stays in the state afterwards, so a later
    // GetSaveString carries the last counter given here.
    PlayerWrite(Player::changesCounter) = counter;
    std::vector<std::string> fields = StringUtil::Split(Player::GetSaveString(), ';');
    // The default of -1 keeps the version the player state wrote; a case that needs another format
    // passes it, as the row with version + 1 does.
    if (version >= 0) fields[0] = std::to_string(version);
    fields[1] = id;
    // The marker stays in front of the owner, so owner "12" gives the field 5@J8#S$3-12.
    fields[2] = "5@J8#S$3-" + owner;
    fields[6] = std::to_string(day);
    fields[7] = std::to_string(hour);
    fields[8] = std::to_string(minute);
    return StringUtil::Join(fields, ";");
}

class CloudSave_GameCompareTest : public PlayerFixture {};

// Each result is told from the side of the first record: Better means a is ahead of b. The rows
// also fix the order of the criteria. A different play-through or owner is a Conflict whatever the
// times, a newer format wins on day 1 against day 9, and the changes counter decides only when
// day, hour and minute agree.
TEST_F(CloudSave_GameCompareTest, CompareSave) {
    // The state must be set up before the table is built, because every Record call serialises it.
    Player::Init();
    const int version = std::stoi(StringUtil::Split(Player::GetSaveString(), ';')[0]);
    CloudSave_Game game;
    // The hours in the row names count from day 1: day 3, 23:59 is 2 * 24 + 23 = 71 full hours,
    // and day 4, 0:00 is 3 * 24 = 72. Its counters run the other way, 99 against 1, so a
    // comparison that looked at the counter first would fail the row. The row with "y" appended
    // has unequal texts and still expects Equal, since only the compared fields count.
    struct Case {
        const char* name;
        std::string a, b;
        Result result;
    } cases[] = {
        {"same text but white space", "  " + Record("7", "0", 3, 4, 5, 9) + "\n", Record("7", "0", 3, 4, 5, 9),
         Result::Equal},
        {"both empty", "", " ", Result::Equal},
        {"first empty", "", Record("7", "0", 3, 4, 5, 9), Result::Worse},
        {"second empty", Record("7", "0", 3, 4, 5, 9), "", Result::Better},
        {"71 hours against 72", Record("7", "0", 3, 23, 59, 99), Record("7", "0", 4, 0, 0, 1), Result::Worse},
        {"newer format", Record("7", "0", 1, 0, 0, 1, version + 1), Record("7", "0", 9, 0, 0, 1), Result::Better},
        {"later minute", Record("7", "0", 3, 4, 6, 1), Record("7", "0", 3, 4, 5, 9), Result::Better},
        {"counter 41 against 40", Record("7", "0", 3, 4, 5, 41), Record("7", "0", 3, 4, 5, 40), Result::Better},
        {"equal counters", Record("7", "0", 3, 4, 5, 40) + "y", Record("7", "0", 3, 4, 5, 40), Result::Equal},
        {"two play-throughs", Record("7", "0", 9, 0, 0, 1), Record("8", "0", 1, 0, 0, 1), Result::Conflict},
        {"a play-through without id", Record("0", "0", 9, 0, 0, 1), Record("8", "0", 1, 0, 0, 1), Result::Better},
        {"two owners", Record("7", "12", 9, 0, 0, 1), Record("7", "13", 1, 0, 0, 1), Result::Conflict},
        // The owner field is compared whole, its marker included: owner 0 differs from 13.
        {"owner 0 against another", Record("7", "0", 1, 0, 0, 1), Record("7", "13", 9, 0, 0, 1), Result::Conflict},
    };
    for (const Case& c : cases) EXPECT_EQ(game.CompareSave(c.a, c.b), c.result) << c.name;
}

// A record that cannot be compared must never count as better or worse, since either answer would
// pick a side. Conflict is expected with the bad record in either position.
TEST_F(CloudSave_GameCompareTest, AMalformedRecordIsAConflictNotReadPastItsEnd) {
    Player::Init();
    CloudSave_Game game;
    const std::string good = Record("7", "0", 3, 4, 5, 9);
    LogCapture log;
    // The records fail in different ways: three fields only, enough fields but the word "day"
    // where the day number belongs, no separator at all, and separators with nothing between them.
    // The last has fields to index but no numbers to parse.
    for (const std::string& bad : {std::string("1;7;5@J8#S$3-0"), std::string("1;7;x;0;0;0;day;1;2;"),
                                   std::string("garbage"), std::string(";;;;;;;;;")}) {
        EXPECT_EQ(game.CompareSave(bad, good), Result::Conflict) << bad;
        EXPECT_EQ(game.CompareSave(good, bad), Result::Conflict) << bad;
    }
    EXPECT_FALSE(log.errors.empty());
}

// A cloud record that this version cannot read whole is not imported: the stored record
// and the state read from it stay the local campaign's. One that reads is imported.
TEST_F(CloudSave_GameCompareTest, OnlyARecordReadWholeIsImported) {
    Player::Init();
    // Gold tells the two campaigns apart: 1234 is the local one, 99999 any record built by the
    // lambda below.
    PlayerWrite(Player::gold) = 1234;
    const std::string local = Player::GetSaveString();
    ASSERT_TRUE(Player::StoreGameSave(local));
    std::vector<std::string> fields = StringUtil::Split(local, ';');
    // Field 23 counts the record lines that follow, so with a count of 1 the ship's line is field
    // 24. The case that spoils field 24 depends on this, hence the assertion before the cases are
    // built.
    ASSERT_EQ(fields[23], "1") << "one record line, the first ship's";
    // Works on a copy of the fields, so each case differs from the local record in one chosen
    // field and the gold. Field 4 is set last and would override a value passed for index 4.
    const auto with = [&fields](std::size_t i, const std::string& value) {
        std::vector<std::string> f = fields;
        f[i] = value;
        f[4] = "99999";  // more gold, so that a wrongly imported record shows
        return StringUtil::Join(f, ";");
    };
    // The one record that must be accepted: day 40 and the higher gold. The two cut cases are
    // prefixes of it, so only the missing end can be the cause of their refusal.
    const std::string sound = with(6, "40");
    // The first cut keeps two characters after the ten of ";5@J8#S$3-", so it ends long before the
    // day field. The second drops only the last two characters, which shows that damage at the
    // very end is noticed too.
    struct Case {
        const char* name;
        std::string record;
    } cases[] = {
        {"a newer format", with(0, std::to_string(Player::currentSaveVersion + 1))},
        {"cut inside the required part", sound.substr(0, sound.find(";5@J8#S$3-") + 12)},
        {"cut inside the last field", sound.substr(0, sound.size() - 2)},
        {"a ship line that cannot be read", with(24, "s,not,a,ship")},
        {"a required field that is no number", with(5, "far")},
        // The auto-fire setting follows the changes counter.
        {"a later field that is no number",
         with(static_cast<std::size_t>(Player::SaveFieldIndex(fields, eSaveField::changesCounter)) + 1, "on")},
    };
    CloudSave_Game game;
    LogCapture log;
    for (const Case& c : cases) {
        EXPECT_FALSE(game.ImportGameSave(c.record)) << c.name;
        EXPECT_EQ(Prefs::GetString("SaveGame"), local) << c.name;
        // Init reads the state back from the stored record, so the checks after it show what a
        // restarted game would load, not what was left in memory.
        Player::Init();
        EXPECT_EQ(Player::GetGold(), 1234) << c.name << ": the state is the local campaign's";
        ASSERT_TRUE(Player::manifest && Player::manifest->size() == 1u) << c.name;
    }
    // The accepted import comes last because it replaces the stored record that every refused case
    // is compared with. It also shows that the refusals above are not the answer to every record.
    EXPECT_TRUE(game.ImportGameSave(sound));
    EXPECT_EQ(Prefs::GetString("SaveGame"), sound);
    Player::Init();
    EXPECT_EQ(Player::GetGold(), 99999);
    EXPECT_EQ(Player::day, 40);
}

TEST(CloudSave_GameTest, TranslationAndIdentity) {
    CloudSave_Game game;
    EXPECT_EQ(game.TranslateText("Gold"), "Gold");
    EXPECT_EQ(game.TranslateText(""), "");
    // A text that looks like a key but has no translation comes back unchanged, not empty.
    EXPECT_EQ(game.TranslateText("tNoSuchKeyAnywhere"), "tNoSuchKeyAnywhere");
    EXPECT_EQ(game.GetGameID(), "Saltmere2");
    EXPECT_EQ(game.GetGameVersion(), "1.0.0.0");
    EXPECT_EQ(game.GetSaveName(), "gameplay");
}

TEST(CloudSave_GameTest, TheFirstAdapterIsKept) {
    // The instance is static, so one left by an earlier test would make "A" the unwanted second
    // adapter.
    TestResets::RunAll();
    auto* first = GameObject::Create("A")->AddComponent<CloudSave_Game>();
    auto* second = GameObject::Create("B")->AddComponent<CloudSave_Game>();
    EXPECT_EQ(CloudSave_GameInterface::instance.get(), first);
    // The later adapter marks itself for destruction and leaves the instance pointing at the
    // first.
    EXPECT_TRUE(second->destroyingUnwantedThis);
    TestResets::RunAll();
    EXPECT_EQ(CloudSave_GameInterface::instance.get(), nullptr);
}

TEST(CloudSave_GameTest, SavePreview) {
    CloudSave_Game game;
    // Day (field 6), hour (7), captains (12) and gold (4), beside their four labels.
    const std::string thirteen = "1;#!5;5@J8#S$3-0;0;2500;235;14;9;30;0;0;0;3";
    // The lines come in the order day, hour, captains, gold, which is not the order of the fields:
    // indexes 6, 7, 12 and 4 give 14, 9, 3 and 2500.
    EXPECT_EQ(game.GetSavePreview(thirteen), "14\n9\n3\n2500");
    // Cutting at the last semicolon removes field 12, the captains, and the whole preview is then
    // empty rather than three lines long.
    EXPECT_EQ(game.GetSavePreview(thirteen.substr(0, thirteen.rfind(';'))), "") << "12 fields";
    EXPECT_EQ(game.GetSavePreview("1;2;3;4;5;6"), "") << "10 characters at most";
    EXPECT_EQ(StringUtil::Split(game.GetSavePreviewLabels(), '\n').size(), 4u);
}

// The status line and the conflict box are found in the main menu only; the box hides the
// menu's widgets when it opens.
TEST(CloudSave_GameTest, StatusLineAndConflictBoxOfTheMainMenu) {
    TestResets::RunAll();
    Engine::Get().ResetForTests();
    iotest::TempDir tmp;
    std::filesystem::create_directories(tmp / "Scenes");
    const std::string withBox = R"({"objects": [
        {"name": "Main"},
        {"name": "MUI_Camera",
         "components": [{"type": "MUI_setup_ShowHide", "objectToShow": [{"ref": "Main"}]}],
         "children": [{"name": "MainScreen", "children": [{"name": "Anchor Center", "children": [
                          {"name": "Cloud_Status_Text", "components": [{"type": "TextMesh"}]}]}]},
                      {"name": "CloudConflictMessage", "active": false, "children": [
                          {"name": "Text", "components": [{"type": "TextMesh", "text": "tCloudSavesConflictMainMenu"},
                                                          {"type": "CloudSave_Translate"}]}]}]}]})";
    // Both scenes get the same content, so only the scene's name can explain why the box opens in
    // one and not in the other.
    std::ofstream(tmp / "Scenes" / "mainmenu.scene.json") << withBox;
    std::ofstream(tmp / "Scenes" / "sea.scene.json") << withBox;
    iotest::TempDir bare;  // a main menu without the box
    std::filesystem::create_directories(bare / "Scenes");
    std::ofstream(bare / "Scenes" / "mainmenu.scene.json") << R"({"objects": [{"name": "MUI_Camera"}]})";
    Resources::SetRoot(tmp.path());
    // The adapter is made before the first scene and used through three loads, so its object has
    // to outlive scene changes for this reference to stay valid.
    CloudSave_Game& game = *GameObject::Create("Adapter")->AddComponent<CloudSave_Game>();

    ASSERT_TRUE(Engine::Get().LoadSceneNow("sea"));
    EXPECT_FALSE(game.ShowCloudSavesConflictMessageBox("tCloudSavesConflictMainMenu")) << "a game level";
    // The box is reached through its parent's transform because it is inactive, and
    // GameObject::Find passes over inactive objects. The later checks rely on the same rule: a box
    // that is found is open, and a "Main" that is not found is hidden.
    EXPECT_FALSE(GameObject::Find("MUI_Camera")->transform()->Find("CloudConflictMessage")->gameObject()->activeSelf());

    ASSERT_TRUE(Engine::Get().LoadSceneNow("mainmenu"));
    GameObject* line = game.GetCloudStatusLineObject();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->name(), "Cloud_Status_Text");
    // This key differs from the one the scene file gives the box, so the text check below fails if
    // the box keeps its own text.
    EXPECT_TRUE(game.ShowCloudSavesConflictMessageBox("tCloudSaveUnreadableMainMenu"));
    EXPECT_TRUE(GameObject::Find("MUI_Camera/CloudConflictMessage") != nullptr);
    EXPECT_EQ(GameObject::Find("Main"), nullptr) << "the menu's widgets are hidden";
    // The box says the text it was asked for, translated, also after its first opening.
    const auto boxText = [] { return GameObject::Find("MUI_Camera/CloudConflictMessage/Text")->GetComponent<TextMesh>()->text(); };
    Engine::Get().RunFrame(0.02f);
    EXPECT_EQ(boxText(), Trl::Get("tCloudSaveUnreadableMainMenu"));
    // The box is already open here, so the new text must replace the one from the first call.
    EXPECT_TRUE(game.ShowCloudSavesConflictMessageBox("tCloudSavesConflictMainMenu"));
    Engine::Get().RunFrame(0.02f);
    EXPECT_EQ(boxText(), Trl::Get("tCloudSavesConflictMainMenu"));

    Resources::SetRoot(bare.path());
    ASSERT_TRUE(Engine::Get().LoadSceneNow("mainmenu"));
    EXPECT_EQ(game.GetCloudStatusLineObject(), nullptr);
    EXPECT_FALSE(game.ShowCloudSavesConflictMessageBox("tCloudSavesConflictMainMenu")) << "no box";
    // The root is cleared so that later tests do not look for resources in the temporary folders
    // of this one.
    Resources::SetRoot({});
    Engine::Get().ResetForTests();
    TestResets::RunAll();
}

}  // namespace

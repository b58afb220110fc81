// The shipped quest line through the game executable, from a new campaign on to the
// turncoat's tasks: the tutorial from the keyboard, the first orders' dialogues, the escort
// put into port, then the turncoat shot to pieces with the ship's own guns, the pirate sloop
// boarded and taken, and a voyage over the chart to Portobelo, where the merchants' fleet is
// met; each task is told in the current-task window. The game is left for the main menu, and
// a second run goes on at Portobelo with the same task, where the fleet is met again.
//
// The copy of the assets drops the escort's two loot waits (its wreck and crate lie at a
// random free point that a script cannot steer to blind), and its sea scene carries driver
// tooling that lays the turncoat, the sloop and the merchants alongside the player's ship
// in place of the steering toward them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "BoardingRun.h"
#include "CampaignRun.h"
#include "platform/text/StringUtil.h"

namespace {

namespace fs = std::filesystem;

constexpr int portobelo = 164;
const std::string questWindow = "MUI_Camera/Window_Quest/";

// Takes the item of this uid (and its properties) out of the quest project's text.
void DropItem(std::string& xml, int uid) {
    const size_t at = xml.find("<uid>" + std::to_string(uid) + "</uid>");
    ASSERT_NE(at, std::string::npos) << uid;
    const size_t begin = xml.rfind("    <item>", at);
    const size_t end = xml.find("    </item>\n", at);
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    xml.erase(begin, end + std::string("    </item>\n").size() - begin);
}

// The assets: the shipped quest line without the escort's loot waits, and the tooling that
// lays the quest's ships alongside: the turncoat (Netherlands, 5) once the player has put
// into port and sailed again, the sloop (a pirate, 23) as soon as it is there, and a
// merchant of Portobelo (Panama, 12) soon after the player comes into its area.
std::string Assets(const fs::path& root) {
    const fs::path assets = root / "assets";
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    const fs::path quests = assets / "Quests" / "Quests.xml";
    std::ifstream in(quests);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    DropItem(xml, 66);
    DropItem(xml, 67);
    std::ofstream(quests, std::ios::trunc) << xml;
    boarding::AddAlongsideTooling(assets, 72, 14, 0, 5);
    boarding::AddAlongsideTooling(assets, 72, 7, 0, 23);
    boarding::AddAlongsideTooling(assets, 3, 8, 0, 12, portobelo);
    return "--assets " + assets.string();
}

// The current-task window must show the task, and is closed again.
std::string ExpectTask(const std::string& task) {
    return "click MUI_Camera/HUD/QuestInfo\nwait 5\nexpecttext " + questWindow + "Text Your current task " + task +
           "\nclick " + questWindow + "ButtonClose\nwait 30\n";
}

// Boards the ship laid alongside once `laid` is in the log: the fight button as soon as it
// shows, the sabres whenever they are ready, then board and capture it.
std::string BoardAndCapture(const std::string& laid) {
    std::string script = "waitfor " + laid + " 1200\nwait 1s\n";
    for (int i = 0; i < 30; ++i) script += "clickif MUI_Camera/Boarding/FightButton\nwait 10\n";
    // A town's news may open over the fight: it is closed as it comes.
    for (int i = 0; i < 400; ++i)
        script += "clickif MUI_Camera/Boarding/FightScreen/Weapon0\nwait 2\n" +
                  (i % 50 == 49 ? "clickif " + questWindow + "ButtonClose\n" : std::string());
    // The board button shows once the enemy has struck, the boarding screen once the fight
    // screen has gone.
    for (int i = 0; i < 40; ++i)
        script += "wait 10\nclickif MUI_Camera/Boarding/FightScreen/Weapon0\nwait 10\nclickif MUI_Camera/Boarding/BoardButton\n"
                  "wait 10\nclickif MUI_Camera/Boarding/AbordageScreen/Capture\n";
    return script + "wait 30\nclickif MUI_Camera/Boarding/AbordageScreen/Close\nwait 2s\n";
}

const char* const turncoatTask =
    "The escort has turned its coat: fire on it until its hull is badly holed, then sail clear of it.";
const char* const sloopTask =
    "A pirate sloop with few hands comes at us: beat her crew, board her and take her alive. Do not sink her.";
const char* const merchantsTask =
    "The turncoat's paymasters trade from Portobelo: sail there and sink or take their merchant fleet in the "
    "harbour.";

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(TurncoatRun, ANewCampaignFightsTheTurncoatTakesTheSloopAndGoesOnAtPortobeloAfterASecondStart) {
    const campaign::TempFolder root("galeborn-turncoat");
    const fs::path data = root / "data";
    fs::create_directories(data);
    const std::string options = Assets(root.path());

    // The tutorial, then the sails taken in while the first orders speak and the escort
    // comes; the player puts into the start town.
    std::string script =
        "waitfor Scene loaded: sea 600\n"
        "waitfor Tutorial SetStep 0 (-1, 0) -> raiseSails 600\n"
        "keydown W\nwaitfor -> none 1800\nkeyup W\n"
        "waitfor -> steerShip 120\n"
        "keydown D\nwaitfor Tutorial SetStep 2 (-1, 0) -> none 3600\nkeyup D\n"
        "keydown S\nwait 300\nkeyup S\n"
        "clickif " + questWindow + "ButtonClose\nwait 300\n"
        "clickif " + questWindow + "ButtonClose\nwait 200\n"
        "clickif " + questWindow + "ButtonClose\n"
        "wait 30s\n" +
        ExpectTask("An escort ship joins us soon: stay at sea, then put into port, search its wreck and pick up the "
                   "crate.") +
        "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/Anchor\n"
        "waitfor Camera view: town\nwait 5s\n" +
        ExpectTask(turncoatTask) +
        // Off again with the sails down; the turncoat is laid alongside to starboard and
        // gets the right battery until the balls run out.
        "click MUI_Camera/HUD/Port/Harbour/SetSail\n"
        "waitfor Camera view: orbit\n"
        "keydown S\nwait 200\nkeyup S\nwait 2s\n"
        "click MUI_Camera/HUD/SailUI/GunsMode\nwait 1s\n"
        "clickif MUI_Camera/HUD/FireUI/BatteryRight\nwait 10\n";
    for (int i = 0; i < 20; ++i) script += "clickif MUI_Camera/HUD/FireUI/Fire\nwait 3s\n";
    script += "waitfor for party 23 6000\nclickif MUI_Camera/HUD/FireUI/SailMode\n" +
              BoardAndCapture("of party 23 with crew") + ExpectTask(merchantsTask) +
              campaign::SailOverChart(portobelo) + "wait 3s\n" + campaign::CloseDialogue() +
              "waitfor of party 12 with crew 1200\nwait 1s\n"
              "send ShipControl ExitGame\n"
              "waitfor Scene loaded: mainmenu 600\n"
              "reject QuestsManager.QuestFailed\n"
              "reject Ship_UI_Fight: boarding fight lost\n";
    const campaign::GameRun first = campaign::Play(data, script, 1200, options);
    ASSERT_EQ(first.code, 0) << first.out;

    std::smatch m;
    ASSERT_TRUE(std::regex_search(first.out, m, std::regex(R"(QAction_CreateShip: ship (\d+) of type 101 for party 23)")))
        << first.out;
    EXPECT_NE(first.out.find("Ship_UI_Abordage: captured ship " + m[1].str() + " of type 101"), std::string::npos)
        << first.out;
    EXPECT_EQ(Count(first.out, "Ship_UI_Abordage: captured ship "), 1u) << first.out;
    EXPECT_NE(first.out.find("Map: loading the sea for area 164"), std::string::npos) << first.out;

    // The quest waits for the merchants' fleet (76), the log's last text the merchants' (48);
    // the fleet of two merchants stands at Portobelo.
    const std::vector<std::string> saved = campaign::StoredRecord(data);
    ASSERT_GT(saved.size(), 10u) << first.out;
    EXPECT_EQ(saved[5], std::to_string(portobelo));
    EXPECT_TRUE(StringUtil::StartsWith(campaign::QuestRecord(saved), "!#@QUESTS%^!,1,0,0,0,0,76,49,70,48,48,"))
        << campaign::QuestRecord(saved);
    const std::string fleets = StringUtil::Join(saved, ";");
    ASSERT_TRUE(std::regex_search(fleets, m, std::regex(R"(;1,164,12,-9\.2,-8\.6,0,\d+,0,2,\d+,\d+,;)"))) << fleets;

    // The second start resumes there: the task is the merchants' still, and their fleet is
    // met in the harbour again.
    const campaign::GameRun second = campaign::Play(
        data,
        "waitfor Scene loaded: sea 600\nwaitfor Camera view: orbit 600\nwait 3s\n" + campaign::CloseDialogue() + ExpectTask(merchantsTask) +
            "waitfor SceneAlongside: ship 1200\n"
            "send ShipControl ExitGame\n"
            "waitfor Scene loaded: mainmenu 600\n"
            "reject player starts in area\n"
            "reject QuestsManager.QuestFailed\n",
        300, options);
    ASSERT_EQ(second.code, 0) << second.out;
    EXPECT_NE(second.out.find("of party 12 with crew"), std::string::npos) << second.out;
    EXPECT_TRUE(StringUtil::StartsWith(campaign::QuestRecord(campaign::StoredRecord(data)),
                                       "!#@QUESTS%^!,1,0,0,0,0,76,49,70,48,48,"))
        << campaign::QuestRecord(campaign::StoredRecord(data));
}

}  // namespace

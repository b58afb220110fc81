// Side quests through the game executable, as a player would play them: the quest line's
// last action unlocks the Merchant, whose invitation centres the chart on Tortuga; the
// fleet sails there, docks at the giver's base and takes a mission, and the game is left
// and started again mid-mission. The configuration of each run leaves one mission type:
// the just-for-fun errand (paid, then one given up and unpaid); the smuggler's parcel (met
// at sea, kept over a second restart, delivered and paid, then one lost by sailing away
// from the meeting place), followed by a smugglers' meeting and its deal; the prize to
// capture at sea and deliver. A last run plays the shipped missions that unlock the givers.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BoardingRun.h"
#include "CampaignRun.h"
#include "platform/text/StringUtil.h"

namespace {

namespace fs = std::filesystem;

// A quest line whose last action is the Merchant's unlocking one (the last action of the
// fifth mission); before it, five of each of `goods` are stowed in the active ship.
std::string QuestLine(const std::vector<std::string>& goods = {}) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project>\n  <template_file>#TEMPLATE#</template_file>\n";
    int uid = 0;
    for (const std::string& good : goods)
        xml += "  <item><template_id>QAction_AddCargoToActiveShip</template_id><uid>" + std::to_string(++uid) +
               "</uid><name>Stow " + good + "</name>\n"
               "    <property><template_id>Type</template_id><template_type>typeEnum</template_type><value>" + good +
               "</value></property>\n"
               "    <property><template_id>Amount</template_id><template_type>typeInt</template_type><value>5</value>"
               "</property></item>\n";
    return xml +
           "  <item><template_id>QAction_WaitYield</template_id><uid>166</uid><name>The Merchant hears of the captain</name>\n"
           "    <property><template_id>WaitTime</template_id><template_type>typeFloat</template_type><value>1</value>"
           "</property></item>\n</project>\n";
}

// The Merchant's pick left to one type (a draw of 0 would still pick the first of his list,
// a chance of one in a million), and no delay between offers.
std::string OnlyType(const std::string& type) {
    std::string config = "\n";
    for (const char* t : {"passengerTransport", "buySellGoods", "smuggler", "captureShipAndDeliver", "escortShip",
                          "justForFun"})
        config += std::string("SQ_") + t + "_chance = " + (type == t ? "1000000" : "0") + "\n";
    return config + "SQ_Merchant_days_min = 0\nSQ_Merchant_days_max = 0\n";
}

// A copy of the game's assets under `root` with a test quest line (by default the bare one) and the Merchant's
// pick left to `type`; the option that runs the game on it.
std::string SideQuestAssets(const fs::path& root, const std::string& type, const std::string& quests = QuestLine()) {
    const fs::path assets = root / "assets";
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    std::ofstream(assets / "Quests" / "Quests.xml", std::ios::trunc) << quests;
    std::ofstream(assets / "Localization" / "GameConfig.txt", std::ios::app) << OnlyType(type);
    return "--assets " + assets.string();
}

const std::string dialogue = "MUI_Camera/Window_Quest/";
// The campaign's start town, next to the Merchant's on the chart.
constexpr int startArea = 235;

using campaign::CloseDialogue;

// A voyage over the chart to the area's town, and the news on arrival closed.
std::string SailTo(int area, const char* kind = "Town_") {
    return campaign::SailOverChart(area, kind) + "wait 90\n" + CloseDialogue();
}

const char* const exit = "send ShipControl ExitGame\nwaitfor Scene loaded: mainmenu 600\nquit\n";

// The Merchant's giver record in the stored save record.
std::vector<std::string> MerchantRecord(const fs::path& data) {
    for (const std::string& field : campaign::StoredRecord(data)) {
        if (!StringUtil::StartsWith(field, "!@#SIDEQUEST!%^,")) continue;
        for (const std::string& part : StringUtil::Split(field, ','))
            if (StringUtil::StartsWith(part, "2|")) return StringUtil::Split(part, '|');
    }
    return {};
}

// The opening: the quest line's action is done; at the next start the Merchant is unlocked,
// and his invitation centres the chart on his base; the fleet sails there, docks at the
// giver's base, takes a mission of the type, and the game is left mid-mission.
void UnlockAndTakeAMission(const fs::path& data, const std::string& options, const std::string& type) {
    const campaign::GameRun opening = campaign::Play(data, "waitfor Scene loaded: sea 600\nwait 120\n" + std::string(exit),
                                                     300, options);
    ASSERT_EQ(opening.code, 0) << opening.out;
    const campaign::GameRun offer = campaign::Play(
        data,
        "waitfor SideQuests - giver unlocked: Merchant 600\nwait 500\n" + CloseDialogue() + SailTo(170) +
            "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/DockTown\n"
            "waitfor SideQuests - mission generated: Merchant " + type + " 10\n" +
            CloseDialogue() + exit,
        600, options);
    ASSERT_EQ(offer.code, 0) << offer.out;
}

TEST(SideQuestsRun, TheMerchantPaysForAnErrandKeptOverARestartAndNothingForAFailedOne) {
    const campaign::TempFolder root("galeborn-sidequests");
    const fs::path data = root / "data";
    fs::create_directories(data);
    const std::string options = SideQuestAssets(root.path(), "justForFun");

    UnlockAndTakeAMission(data, options, "justForFun");
    if (HasFatalFailure()) return;
    std::vector<std::string> merchant = MerchantRecord(data);
    ASSERT_GT(merchant.size(), 11u);
    EXPECT_EQ(merchant[6], "12") << "a just-for-fun errand is running";
    const std::string target = merchant[7];
    const int reward = std::stoi(merchant[11]);
    EXPECT_GE(reward, 200) << "150 and a draw from 30 up to 60, rounded up to 50";
    EXPECT_LE(reward, 250);
    const int goldBefore = std::stoi(campaign::StoredRecord(data).at(4));

    // Started again mid-mission: the errand is the same; its town, then back to the giver.
    const campaign::GameRun second = campaign::Play(
        data,
        "waitfor Scene loaded: sea 600\nwait 30\n" + CloseDialogue() + SailTo(std::stoi(target)) +
            "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/Anchor\n"
            "waitfor SideQuests - mission done: justForFun 20\nwait 200\n" + CloseDialogue() +
            "click MUI_Camera/HUD/Port/Harbour/SetSail\nwait 300\n" + SailTo(170) +
            "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/DockTown\nwait 70\n"
            "expecttext " + dialogue + "Text Ha! They say you drank like a whale. Here are your " + std::to_string(reward) +
            " gold.\n" + CloseDialogue() +
            // A second errand on the next visit, given up on the one after: the giver calls it
            // failed and pays nothing (he hears the captain once a visit; the voyages between
            // go to the start town and back).
            SailTo(startArea) + SailTo(170) +
            "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/DockTown\n"
            "waitfor SideQuests - mission generated: Merchant justForFun 10\n" +
            CloseDialogue() + SailTo(startArea) + SailTo(170) +
            "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/DockTown\nwait 70\n"
            "expecttext " + dialogue + "Text You did not even go? No gold for you.\n" +
            CloseDialogue() + exit,
        900, options);
    ASSERT_EQ(second.code, 0) << second.out;
    merchant = MerchantRecord(data);
    ASSERT_GT(merchant.size(), 11u) << second.out;
    EXPECT_EQ(merchant[2], "1") << "one mission completed, the second failed";
    EXPECT_EQ(merchant[6], "0") << "both handed in";
    EXPECT_EQ(merchant[3], "12") << "the previous type";
    EXPECT_EQ(std::stoi(campaign::StoredRecord(data).at(4)), goldBefore + reward) << "the failed errand pays nothing";
}

// The Merchant's giver record as its parts, and the parts after its stories: the second
// location and the first progress field.
struct Parcel {
    std::vector<std::string> record;
    std::string Part(size_t i) const { return i < record.size() ? record[i] : std::string(); }
    size_t Stories() const { return static_cast<size_t>(std::stoi(Part(15).empty() ? "0" : Part(15))); }
    std::string Destination() const { return Part(16 + Stories()); }
    std::string Progress() const { return Part(18 + Stories()); }
};

// In the copy's chart, the one island near the start town is the only one free for a
// mission, so that the meeting place is on screen from Tortuga and from the start town.
void OneFreeIsland(const fs::path& assets, int island) {
    const fs::path chart = assets / "Map" / "Chart.prefab.json";
    std::ifstream in(chart);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    in.close();
    ASSERT_FALSE(doc.is_discarded());
    nlohmann::json& root = doc.contains("object") ? doc["object"] : doc;
    for (nlohmann::json& child : root["children"]) {
        if (!StringUtil::StartsWith(child.value("name", ""), "Island_")) continue;
        for (nlohmann::json& c : child["components"])
            if (c.value("type", "") == "Location" && c.value("area", -1) != island) c["treasureIsland"] = false;
    }
    std::ofstream(chart, std::ios::trunc) << doc.dump(1);
}

TEST(SideQuestsRun, TheMerchantPaysForAParcelMetAtSeaAndNothingForOneLeftBehind) {
    constexpr int meetingPlace = 231;
    const campaign::TempFolder root("galeborn-sidequests-parcel");
    const fs::path data = root / "data";
    fs::create_directories(data);
    const std::string options = SideQuestAssets(root.path(), "smuggler", QuestLine({"rum", "oil", "cannon", "powder", "sugar"}));
    const fs::path assets = root / "assets";
    OneFreeIsland(assets, meetingPlace);
    const fs::path sea = assets / "Scenes" / "sea.scene.json";
    const std::string plainSea = [&] {
        std::ifstream in(sea);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();

    UnlockAndTakeAMission(data, options, "smuggler");
    if (HasFatalFailure()) return;
    Parcel parcel{MerchantRecord(data)};
    ASSERT_GT(parcel.record.size(), 20u);
    EXPECT_EQ(parcel.Part(6), "9") << "a smuggler's parcel is running";
    EXPECT_EQ(parcel.Part(7), std::to_string(meetingPlace));
    EXPECT_EQ(parcel.Progress(), "0") << "not met yet";
    const std::string town = parcel.Destination();
    ASSERT_FALSE(town.empty());
    const int reward = std::stoi(parcel.Part(11));
    EXPECT_GE(reward, 200) << "150 and a draw from 50 up to 100, rounded up to 50";
    EXPECT_LE(reward, 250);
    const int goldBefore = std::stoi(campaign::StoredRecord(data).at(4));

    // Started again: at the meeting place the smuggler is laid alongside (driver tooling in
    // place of the helm) and hands over the parcel; the game is left on the way.
    boarding::AddAlongsideTooling(assets, 3, 12, 0, 15);
    const campaign::GameRun meeting = campaign::Play(
        data,
        "waitfor Scene loaded: sea 600\nwait 30\n" + CloseDialogue() + SailTo(meetingPlace, "Island_") +
            "waitfor SideQuests - smuggler waiting in area " + std::to_string(meetingPlace) + " 300\n"
            "waitfor SideQuests - smuggler met, bound for " + town + " 600\n" + CloseDialogue() + exit,
        600, options);
    ASSERT_EQ(meeting.code, 0) << meeting.out;
    parcel = Parcel{MerchantRecord(data)};
    EXPECT_EQ(parcel.Progress(), "1") << "the parcel is on board";
    EXPECT_EQ(parcel.Destination(), town);

    // Started again at the meeting place: no second smuggler; the parcel goes to its town,
    // and the Merchant pays. On the next visit he gives a second parcel.
    const std::string giver = "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/DockTown\nwait 70\n";
    const campaign::GameRun delivery = campaign::Play(
        data,
        "reject SideQuests - encounter of\nreject SideQuests - smuggler waiting\n"
        "waitfor Scene loaded: sea 600\nwait 30\n" + CloseDialogue() + SailTo(std::stoi(town)) +
            "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/Anchor\n"
            "waitfor SideQuests - mission done: smuggler 20\nwait 200\n" + CloseDialogue() +
            "click MUI_Camera/HUD/Port/Harbour/SetSail\nwait 300\n" + SailTo(170) + giver +
            "expecttext " + dialogue + "Text The parcel arrived. Here are your " + std::to_string(reward) + " gold.\n" +
            CloseDialogue() + SailTo(startArea) + SailTo(170) +
            "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/DockTown\n"
            "waitfor SideQuests - mission generated: Merchant smuggler 10\n" +
            CloseDialogue() + exit,
        900, options);
    ASSERT_EQ(delivery.code, 0) << delivery.out;
    parcel = Parcel{MerchantRecord(data)};
    ASSERT_GT(parcel.record.size(), 20u) << delivery.out;
    EXPECT_EQ(parcel.Part(2), "1") << "the first parcel completed";
    EXPECT_EQ(parcel.Part(6), "9") << "a second parcel is running";
    EXPECT_EQ(std::stoi(campaign::StoredRecord(data).at(4)), goldBefore + reward) << "paid on hand-in";

    // Without the tooling: at the meeting place the smuggler waits, the fleet sails away
    // before meeting him, the parcel is lost at sea, and the Merchant pays nothing for it.
    std::ofstream(sea, std::ios::trunc) << plainSea;
    const campaign::GameRun lost = campaign::Play(
        data,
        "reject SideQuests - smuggler met\nwaitfor Scene loaded: sea 600\nwait 30\n" + CloseDialogue() +
            SailTo(meetingPlace, "Island_") +
            "waitfor SideQuests - smuggler waiting in area " + std::to_string(meetingPlace) + " 300\n" + SailTo(170) +
            "waitfor SideQuests - mission failed: smuggler 300\nwait 200\n" + CloseDialogue() + giver +
            "expecttext " + dialogue + "Text The parcel never arrived. No gold for you.\n" + CloseDialogue() + exit,
        900, options);
    ASSERT_EQ(lost.code, 0) << lost.out;
    parcel = Parcel{MerchantRecord(data)};
    ASSERT_GT(parcel.record.size(), 11u) << lost.out;
    EXPECT_EQ(parcel.Part(2), "1") << "the second parcel is not counted";
    EXPECT_EQ(parcel.Part(6), "0") << "both handed in";
    EXPECT_EQ(parcel.Part(3), "9") << "the previous type";
    EXPECT_EQ(std::stoi(campaign::StoredRecord(data).at(4)), goldBefore + reward) << "the lost parcel pays nothing";

    // A smugglers' meeting heard of at Tortuga (the tooling in place of the tavern) is at
    // the one free island; there the smuggler, laid alongside, buys the goods he wants.
    boarding::AddAlongsideTooling(assets, 3, 12, 0, 15);
    boarding::AddSeaSceneObject(assets, "{\"name\": \"Rumour\", \"components\": [{\"type\": \"SceneSmugglerRumour\", "
                                        "\"inArea\": 170}]}");
    const campaign::GameRun deal = campaign::Play(
        data,
        "waitfor Scene loaded: sea 600\nwaitfor SceneSmugglerRumour: meeting in area " + std::to_string(meetingPlace) +
            " 300\nwait 30\n" + CloseDialogue() + SailTo(meetingPlace, "Island_") +
            "waitfor Mission_Smuggler: deal of 600\nwait 70\n" + CloseDialogue() + exit,
        600, options);
    ASSERT_EQ(deal.code, 0) << deal.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(deal.out, m, std::regex(R"(Mission_Smuggler: deal of (\d+) of good (\d+) for (\d+) gold)")))
        << deal.out;
    EXPECT_EQ(std::stoi(m[1].str()), 5) << "all five of the goods he wants";
    EXPECT_EQ(std::stoi(campaign::StoredRecord(data).at(4)), goldBefore + reward + std::stoi(m[3].str()))
        << "the smugglers' gold is in the purse";
}

// The shipped quest line's last two missions, cut out of the shipped project, played through
// the executable: their words of the givers show, the campaign ends at the Merchant's
// action, and the givers are unlocked one per start, the Ghost first.
TEST(SideQuestsRun, TheShippedMissionsThatBringWordOfTheGiversUnlockThem) {
    const campaign::TempFolder root("galeborn-sidequests-word");
    const fs::path data = root / "data";
    fs::create_directories(data);
    const fs::path assets = root / "assets";
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    const fs::path quests = assets / "Quests" / "Quests.xml";
    std::ifstream in(quests);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // The top-level items from the Ghost's mission on.
    const size_t ghost = xml.find("<uid>80</uid>");
    ASSERT_NE(ghost, std::string::npos);
    const size_t from = xml.rfind("\n  <item>", ghost);
    const size_t first = xml.find("\n  <item>");
    ASSERT_NE(from, std::string::npos);
    std::ofstream(quests, std::ios::trunc) << xml.substr(0, first) << xml.substr(from);
    const std::string options = "--assets " + assets.string();

    const campaign::GameRun word = campaign::Play(
        data,
        "reject no action class\nreject SideQuests - giver unlocked\nwaitfor Scene loaded: sea 600\nwait 100\n"
        "expecttext " + dialogue +
            "Text In every tavern they speak of a captain called the Ghost, who pays in gold for ships sunk and "
            "treasure found. His hideout lies in the storm to the west.\n" +
            CloseDialogue() + "wait 160\nexpecttext " + dialogue +
            "Text A merchant of Tortuga seeks a captain for passengers, goods and escorts, and pays well. His flag "
            "flies over the harbour.\n" +
            CloseDialogue() +
            "waitfor QuestsManager: the campaign is finished after uid=166 600\n" + exit,
        300, options);
    ASSERT_EQ(word.code, 0) << word.out;
    for (const char* giver : {"Ghost", "Merchant"}) {
        const campaign::GameRun start = campaign::Play(
            data, "waitfor SideQuests - giver unlocked: " + std::string(giver) + " 600\nwait 10\n" + exit, 300, options);
        ASSERT_EQ(start.code, 0) << giver << "\n" << start.out;
    }
    std::string givers;
    for (const std::string& field : campaign::StoredRecord(data))
        if (StringUtil::StartsWith(field, "!@#SIDEQUEST!%^,")) givers = field;
    EXPECT_TRUE(StringUtil::StartsWith(givers, "!@#SIDEQUEST!%^,1,0,-1,0,0,2,1|")) << givers;
    EXPECT_NE(givers.find(",2|"), std::string::npos) << givers;
}

// A prize taken at sea and delivered: the Merchant's prize ship waits at the one free island
// (not at Tortuga, where the game starts again after the offer); laid alongside there
// (driver tooling in place of the helm), she is beaten in the boarding fight and captured,
// sailed to Tortuga and handed over, and the Merchant pays.
TEST(SideQuestsRun, TheMerchantPaysForAPrizeTakenAtSeaAndDelivered) {
    constexpr int island = 231;
    const campaign::TempFolder root("galeborn-sidequests-prize");
    const fs::path data = root / "data";
    fs::create_directories(data);
    const std::string options = SideQuestAssets(root.path(), "captureShipAndDeliver");
    const fs::path assets = root / "assets";
    OneFreeIsland(assets, island);
    UnlockAndTakeAMission(data, options, "captureShipAndDeliver");
    if (HasFatalFailure()) return;
    Parcel prize{MerchantRecord(data)};
    ASSERT_GT(prize.record.size(), 20u);
    EXPECT_EQ(prize.Part(7), std::to_string(island));
    EXPECT_EQ(prize.Destination(), "170") << "delivered where it was taken";
    const int reward = std::stoi(prize.Part(11));
    const int goldBefore = std::stoi(campaign::StoredRecord(data).at(4));

    boarding::AddAlongsideTooling(assets, 3, 12, 0, -1, island);
    std::string fight = "click MUI_Camera/Boarding/FightButton\n"
                        "waitfor Ship_UI_Fight: boarding fight started by the player 60\n";
    // The sabres whenever they are ready, and any message in between closed.
    for (int i = 0; i < 500; ++i)
        fight += "clickif MUI_Camera/Boarding/FightScreen/Weapon0\nwait 2\nclickif " + dialogue + "ButtonClose\nwait 2\n";
    fight += "waitfor Ship_UI_Fight: boarding fight won 600\nwait 1s\nclick MUI_Camera/Boarding/BoardButton\nwait 2\n"
             "click MUI_Camera/Boarding/AbordageScreen/Capture\nwaitfor Ship_UI_Abordage: captured ship 60\n"
             "click MUI_Camera/Boarding/AbordageScreen/Close\n";
    const campaign::GameRun run = campaign::Play(
        data,
        "reject Ship_UI_Fight: boarding fight lost\nreject SideQuests - ship to capture waiting in area 170\n"
        "reject SideQuests - encounter of\nwaitfor Scene loaded: sea 600\nwait 30\n" + CloseDialogue() +
            SailTo(island, "Island_") + "waitfor SceneAlongside: ship 600\nwait 6s\n" + fight +
            "waitfor SideQuests - mission done: captureShipAndDeliver 600\nwait 200\n" + CloseDialogue() + SailTo(170) +
            "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/DockTown\nwait 70\n" + CloseDialogue() + exit,
        900, options);
    ASSERT_EQ(run.code, 0) << run.out;
    prize = Parcel{MerchantRecord(data)};
    EXPECT_EQ(prize.Part(2), "1") << "the prize delivered";
    EXPECT_EQ(prize.Part(6), "0") << "handed in";
    EXPECT_EQ(std::stoi(campaign::StoredRecord(data).at(4)), goldBefore + reward) << run.out;
}

}  // namespace

// The sea loot through the game executable: a campaign at sea whose scene carries the
// tooling that, once the player's ship has sailed out and slowed down, lays a wreck, a
// floating crate and a survivor beside it. The ship searches the wreck and picks up the
// crate and the survivor by itself (the script only closes the bosun's messages), and the
// record saved on the way to the main menu holds the gold and the goods they gave.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "CampaignRun.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t goldField = 4, firstRecordField = 24;

TEST(SeaLootRun, TheShipSearchesAWreckAndPicksUpACrateAndASurvivor) {
    const campaign::TempFolder root("galeborn-loot-run");
    const fs::path data = root / "data";
    fs::create_directories(data);
    const std::string options = campaign::TutorialOnlyAssets(root.path());
    {
        const fs::path sea = root / "assets" / "Scenes" / "sea.scene.json";
        std::ifstream in(sea);
        nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
        in.close();
        ASSERT_TRUE(scene.is_object());
        scene["objects"].push_back({{"name", "SceneLoot"}, {"components", {{{"type", "SceneLoot"}, {"delay", 40}}}}});
        std::ofstream(sea, std::ios::trunc) << scene.dump(1);
    }
    // Out of the town under full sail, then the sails down; the bosun's messages closed.
    std::string script = "waitfor Scene loaded: sea 600\nwait 20\nkeydown W\nwait 60\nkeyup W\nwait 15s\n"
                         "keydown S\nwait 200\nkeyup S\n";
    const std::string dialogue = "MUI_Camera/Window_Quest/";
    for (int i = 0; i < 12; ++i)
        script += "wait 5s\nclickif " + dialogue + "ButtonNext\nwait 2\nclickif " + dialogue + "ButtonClose\n";
    script += "send ShipControl ExitGame\nwaitfor Scene loaded: mainmenu 600\n";
    // Seed 1 draws a good for the crate that the start ship's hold has room for (on some
    // seeds the heaviest good does not fit, and the crate then adds nothing).
    const campaign::GameRun run = campaign::Play(data, script, 400, options + " --seed 1");
    ASSERT_EQ(run.code, 0) << run.out.substr(0, 4000);

    static const std::regex line(R"(SceneLoot: ([a-z ,]+?), gold (\d+), goods((?: \d+:\d+)*))");
    std::map<std::string, std::pair<int, std::string>> seen;
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), line), end; it != end; ++it)
        seen[(*it)[1].str()] = {std::stoi((*it)[2].str()), (*it)[3].str()};
    ASSERT_TRUE(seen.count("laid a wreck, a crate and a survivor")) << run.out;
    for (const char* taken : {"wreck searched", "crate taken", "survivor taken"})
        ASSERT_TRUE(seen.count(taken)) << taken << "\n" << run.out;
    const int start = seen["laid a wreck, a crate and a survivor"].first;
    const int wreck = seen["wreck searched"].first - start;
    EXPECT_GE(wreck, 22) << "the wreck's gold";
    const auto& crate = seen["crate taken"];
    ASSERT_FALSE(crate.second.empty()) << "the crate's goods are in the hold\n" << run.out;
    const int last = std::max(crate.first, seen["survivor taken"].first);

    const auto saved = campaign::StoredRecord(data);
    ASSERT_GT(saved.size(), firstRecordField);
    EXPECT_EQ(saved[goldField], std::to_string(last));
    // The active ship's record: after its captains (the first field with '|') come the
    // hold's size and the amounts of the goods in order.
    const auto ship = StringUtil::Split(saved[firstRecordField], ',');
    size_t captains = 0;
    while (captains < ship.size() && ship[captains].find('|') == std::string::npos) ++captains;
    std::smatch m;
    const std::string goods = crate.second;
    ASSERT_TRUE(std::regex_search(goods, m, std::regex(R"((\d+):(\d+))")));
    const size_t good = std::stoul(m[1].str());
    ASSERT_LT(captains + 2 + good, ship.size()) << saved[firstRecordField];
    EXPECT_EQ(ship[captains + 2 + good], m[2].str()) << saved[firstRecordField];
}

}  // namespace

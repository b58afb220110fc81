#pragma once
// What the runs in a town the player owns share: where the stored record keeps the
// conquered towns, a quest line that grants a town with its buildings, plans and gold, and
// the buildings-screen steps that pull down the start town's lumbermill and build a new
// one to level 2.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace owned {

constexpr int startTown = 235;

// The conquered towns' list in the record's fields: after the ship and building records
// (their count in field 23), the treasure-map and the premium-map lists (each a count,
// then its fields).
inline size_t ConqueredTownsField(const std::vector<std::string>& record) {
    size_t at = 24 + std::stoul(record.at(23));
    at += 1 + std::stoul(record.at(at));
    at += 1 + std::stoul(record.at(at));
    return at;
}

// One property and one item of a quest project.
inline std::string Property(const char* id, const char* type, const std::string& value) {
    return "    <property><template_id>" + std::string(id) + "</template_id><template_type>" + type +
           "</template_type><value>" + value + "</value></property>\n";
}

inline std::string Item(const char* action, int uid, const std::string& properties) {
    return "  <item><template_id>" + std::string(action) + "</template_id><uid>" + std::to_string(uid) +
           "</uid><name>grant " + std::to_string(uid) + "</name>\n" + properties + "  </item>\n";
}

inline std::string GrantTown(int uid) {
    return Item("QAction_AddTown", uid, Property("TargetLocation", "typeInt", std::to_string(startTown)));
}

inline std::string GrantBuilding(int uid, const char* type, int level) {
    return Item("QAction_AddBuildingToTown", uid,
                Property("TargetLocation", "typeInt", std::to_string(startTown)) +
                    Property("BuildingType", "typeEnum", type) +
                    Property("BuildingLevel", "typeInt", std::to_string(level)));
}

inline std::string GrantPlans(int uid, int id, int percent) {
    return Item("QAction_AddShipPlans", uid,
                Property("Id", "typeInt", std::to_string(id)) + Property("Percent", "typeInt", std::to_string(percent)));
}

inline std::string GrantGold(int uid, int gold) {
    return Item("QAction_AddGold", uid, Property("Gold", "typeInt", std::to_string(gold)));
}

// A quest project of the given items.
inline std::string QuestLine(const std::string& items) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project>\n  <template_file>#TEMPLATE#</template_file>\n" +
           items + "</project>\n";
}

// A copy of the game's assets under `root` whose quest line is `questLine`.
inline std::filesystem::path AssetsWithQuestLine(const std::filesystem::path& root, const std::string& questLine) {
    const std::filesystem::path assets = root / "assets";
    std::filesystem::copy(GALEBORN_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "Quests" / "Quests.xml", std::ios::trunc) << questLine;
    return assets;
}

// At sea once the quest line has granted everything up to `lastUid`: anchored in the town,
// at the port root.
inline std::string AnchorAfterGrantsScript(int lastUid) {
    return "waitfor Scene loaded: sea 600\n"
           "waitfor QuestsManager: the campaign is finished after uid=" + std::to_string(lastUid) + " 600\n"
           "wait 5s\n"
           "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/Anchor\n"
           "waitfor Camera view: town\n"
           "wait 5\n";
}

// From the port root, on the buildings screen: the town's own lumbermill comes down (after
// a yes, without a refund), a new one is built (300 gold) and raised to level 2 (200 gold);
// back at the port root.
inline std::string RebuildLumbermillScript() {
    const std::string grid = "MUI_Camera/HUD/Port/Buildings/Grid/";
    const std::string window = "MUI_Camera/HUD/Port/Buildings/Building/";
    return "click MUI_Camera/HUD/Port/Harbour/Buildings\n"
           "wait 5\n"
           "click " + grid + "Lumbermill\n"
           "wait 5\n"
           "click " + window + "Demolish\n"
           "wait 10\n"
           "click MUI_Camera/Mission_UI/MessageBox/ButtonYes\n"
           "waitfor Buildings: Lumbermill demolished 60\n"
           "wait 5\n"
           "click " + grid + "Lumbermill\n"
           "wait 5\n"
           "click " + window + "Build\n"
           "waitfor Buildings: Lumbermill built in area 235 for 300 60\n"
           "wait 5\n"
           "click " + grid + "Lumbermill\n"
           "wait 5\n"
           "click " + window + "Build\n"
           "waitfor Buildings: Lumbermill upgraded to level 2 in area 235 for 200 60\n"
           "wait 5\n"
           "click MUI_Camera/HUD/Port/Buildings/Close\n"
           "wait 5\n";
}

// From the port root: three days waited in port, anchored again in the reloaded scene.
inline std::string WaitThreeDaysScript() {
    return "click MUI_Camera/HUD/Port/Harbour/SkipDay\n"
           "wait 5\n"
           "click MUI_Camera/HUD/Port/SkipDay/Skip3\n"
           "waitfor Skip days: 3 120\n"
           "waitfor Map: open in area 235 on day 3, 900\n"
           "wait 8s\n"
           "clickif MUI_Camera/HUD/Port/Sailing/NearbyLocations/Anchor\n"
           "wait 3s\n";
}

}  // namespace owned

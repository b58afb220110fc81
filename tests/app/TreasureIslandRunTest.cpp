// The treasure island through the executable: the scene lays out its island (the log
// shows the grid), the player closes the start window, turns the camera by dragging to
// choose each walk, sends the sailor along the route from the landing cell to the
// treasure, digs at its end and is paid between 300 and 2499 coins; then the game fades
// back to the sea. The route is read off the logged grid by a search of our own.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

#include "CampaignRun.h"

namespace {

namespace fs = std::filesystem;

struct Grid {
    int size = 0;
    std::vector<std::string> cells;  // [z][x]: one char a cell, '.' for empty ground
    bool Walkable(int x, int z) const {
        if (x < 0 || z < 0 || x >= size || z >= size) return false;
        const char c = cells[static_cast<size_t>(z)][static_cast<size_t>(x)];
        return c == '.' || c == 'o' || c == 'S' || c == 'E' || c == 'x';
    }
};

// The grid of the log's "Map" block: a row per line (z), empty ground printed as ". ".
Grid ParseGrid(const std::string& out) {
    Grid g;
    const size_t at = out.find("Map\n");
    if (at == std::string::npos) return g;
    std::istringstream in(out.substr(at + 4));
    std::string line;
    while (std::getline(in, line)) {
        std::string row;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '.') {
                row += '.';
                ++i;  // its blank
            } else {
                row += line[i];
            }
        }
        if (g.size == 0) g.size = static_cast<int>(row.size());
        if (static_cast<int>(row.size()) != g.size) break;
        g.cells.push_back(row);
        if (static_cast<int>(g.cells.size()) == g.size) break;
    }
    return g;
}

// Directions as the game indexes them: +z, -z, +x, -x; the camera's yaw for each.
constexpr std::array<std::array<int, 2>, 4> dirs{{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}};
constexpr std::array<int, 4> yawFor{0, 180, 90, 270};

// The shortest sequence of walks (each until the cell before a blocked one) from S to E.
std::vector<int> Route(const Grid& g) {
    int sx = -1, sz = -1, ex = -1, ez = -1;
    for (int z = 0; z < g.size; ++z)
        for (int x = 0; x < g.size; ++x) {
            const char c = g.cells[static_cast<size_t>(z)][static_cast<size_t>(x)];
            if (c == 'S') sx = x, sz = z;
            if (c == 'E') ex = x, ez = z;
        }
    std::map<std::pair<int, int>, std::pair<std::pair<int, int>, int>> from;
    std::queue<std::pair<int, int>> todo;
    todo.push({sx, sz});
    from[{sx, sz}] = {{-1, -1}, -1};
    while (!todo.empty()) {
        const auto [x, z] = todo.front();
        todo.pop();
        if (x == ex && z == ez) break;
        for (int d = 0; d < 4; ++d) {
            int nx = x, nz = z;
            while (g.Walkable(nx + dirs[d][0], nz + dirs[d][1])) nx += dirs[d][0], nz += dirs[d][1];
            if ((nx != x || nz != z) && !from.count({nx, nz})) {
                from[{nx, nz}] = {{x, z}, d};
                todo.push({nx, nz});
            }
        }
    }
    std::vector<int> route;
    if (!from.count({ex, ez})) return route;
    for (std::pair<int, int> c{ex, ez}; from[c].second >= 0; c = from[c].first) route.insert(route.begin(), from[c].second);
    return route;
}

// From the island's start window: close it, walk the route (turning the camera by drags
// to choose each walk), dig at its end, wait for the find and leave for the sea. The
// sailor first faces +x and the camera looks along +z; a drag across the 720-pixel-high
// screen turns the camera by 150 degrees a screen height, and the camera then sends the
// sailor the axis nearest its view.
std::string WalkAndDig(const std::vector<int>& route) {
    std::string script = "click UI/WindowStart/OK\nwait 10\n";
    int camYaw = 0, sailorDir = 2;
    for (int d : route) {
        if (d != sailorDir) {
            int turn = ((yawFor[static_cast<size_t>(d)] - camYaw) % 360 + 360) % 360;
            if (turn > 180) turn -= 360;
            if (turn == 0) turn = 2;  // the camera already looks that way: a nudge sends it
            const int px = turn * 720 / 150;
            const int from = px > 0 ? 100 : 1180;
            script += "drag " + std::to_string(from) + ",500 " + std::to_string(from + px) + ",500\nwait 5\n";
            camYaw += turn;
            sailorDir = d;
        }
        script += "click UI/Controls/Walk\nwait 900\n";
    }
    return script + "click UI/Controls/Dig\nwaitfor TreasureIsland: found 300\nwait 30\nclick UI/WindowFound/OK\n"
                    "waitfor Scene loaded: sea 900\n";
}

// The gold of the find that the run logged, or -1.
int FoundGold(const std::string& out) {
    const size_t at = out.find("TreasureIsland: found ");
    return at == std::string::npos ? -1 : std::stoi(out.substr(at + 22));
}

campaign::GameRun PlayIsland(const fs::path& data, const std::string& script, int seconds) {
    const fs::path scriptFile = data.parent_path() / "island-script.txt";
    std::ofstream(scriptFile) << script;
    return campaign::Run("GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) + " --headless --data-dir " +
                         data.string() + " --scene TreasureIsland --seconds " + std::to_string(seconds) +
                         " --seed 7 --script " + scriptFile.string() + " 2>&1");
}

TEST(TreasureIslandRun, TheSailorWalksTheRouteDigsAndIsPaid) {
    const campaign::TempFolder root("galeborn-treasure");
    const fs::path data = root / "data";
    fs::create_directories(data);

    // First the island as this seed lays it out.
    const campaign::GameRun look = PlayIsland(data, "waitfor Scene loaded: TreasureIsland 900\nwait 5\n", 30);
    ASSERT_EQ(look.code, 0) << look.out;
    const Grid grid = ParseGrid(look.out);
    ASSERT_GE(grid.size, 16) << look.out;
    const std::vector<int> route = Route(grid);
    ASSERT_FALSE(route.empty()) << look.out;

    const std::string script = "waitfor Scene loaded: TreasureIsland 900\nwait 10\n" + WalkAndDig(route);
    const campaign::GameRun run = PlayIsland(data, script, 60 + 16 * static_cast<int>(route.size()));
    EXPECT_EQ(run.code, 0) << script << "\n" << run.out;
    const int gold = FoundGold(run.out);
    EXPECT_GE(gold, 300) << run.out;
    EXPECT_LT(gold, 2500);
}

// A player at sea reaches a treasure island as the game offers it: a campaign stored
// beside the island of area 231 (north-north-east of the start town), with that island's
// treasure map, shows the nearby-locations window's dig button; a tap lands on the island,
// the sailor walks the route, digs at its end and is paid. The island's area draws after
// reading the wall clock, so both runs set it: the first lands and logs the grid, the
// second, from a copy of the same stored campaign, plays the route read off it.
TEST(TreasureIslandRun, APlayerAtSeaBesideAMappedIslandLandsThroughTheNearbyLocationsWindowAndDigs) {
    const campaign::TempFolder root("galeborn-treasure-sea");
    const fs::path data = root / "data", look = root / "look";
    fs::create_directories(data);
    // Every run on the same day of the clock: the cloud screens greet a later day first.
    const std::string clock = "--clock 2026-06-01T12:00:00";
    const campaign::GameRun first = campaign::Play(data, campaign::voyageScript, 60, clock);
    ASSERT_EQ(first.code, 0) << first.out;
    std::vector<std::string> f = campaign::StoredRecord(data);
    ASSERT_GT(f.size(), 25u);
    // The map position (fields 9 and 10) 0.05 map units (1000 scene units) south of the
    // island, the area (5) the island's; after the record lines (their count at 23) the
    // treasure-map areas, an empty list stored as its count 0.
    f[5] = "231";
    f[9] = "-2.05";
    f[10] = "7.05";
    const size_t lines = static_cast<size_t>(std::stoi(f[23]));
    const size_t maps = 24 + lines;
    ASSERT_LT(maps, f.size());
    ASSERT_EQ(f[maps], "0") << "a new campaign has no treasure map";
    f[maps] = "1;231";
    std::string record;
    for (size_t i = 0; i < f.size(); ++i) record += (i ? ";" : "") + f[i];
    {
        PrefsStore store(data / "prefs.sqlite");
        ASSERT_TRUE(store.Open());
        store.SetString("SaveGame", record);
        ASSERT_TRUE(store.Save());
    }
    fs::copy(data, look, fs::copy_options::recursive);
    // The bosun tells of the newly seen place (his dialogue hides the HUD until closed).
    const std::string bosun = "clickif MUI_Camera/Window_Quest/ButtonNext\nwait 2\n"
                              "clickif MUI_Camera/Window_Quest/ButtonClose\nwait 2s\n";
    const std::string landing = "waitfor Scene loaded: sea 600\nwait 5s\n" + bosun + bosun +
                                "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/Dig\n"
                                "waitfor Scene loaded: TreasureIsland 900\nwait 10\n";
    const campaign::GameRun seen = campaign::Play(look, landing, 90, clock);
    ASSERT_EQ(seen.code, 0) << seen.out;
    EXPECT_NE(seen.out.find("OpenWorld: area 231 loaded"), std::string::npos) << seen.out;
    const Grid grid = ParseGrid(seen.out);
    ASSERT_GE(grid.size, 16) << seen.out;
    const std::vector<int> route = Route(grid);
    ASSERT_FALSE(route.empty()) << seen.out;

    const campaign::GameRun run =
        campaign::Play(data, landing + WalkAndDig(route), 120 + 16 * static_cast<int>(route.size()), clock);
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(ParseGrid(run.out).cells, grid.cells) << "the same island";
    const int gold = FoundGold(run.out);
    EXPECT_GE(gold, 300) << run.out;
    EXPECT_LT(gold, 2500);
}

}  // namespace

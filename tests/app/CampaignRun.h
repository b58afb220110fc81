#pragma once
// Runs the game executable on a real data folder as a player would: from the main menu on
// to the sea, a script of inputs, and the exit code, output and stored record it leaves.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/PrefsStore.h"
#include "platform/text/StringUtil.h"

namespace campaign {

namespace fs = std::filesystem;

struct GameRun {
    int code = -1;
    std::string out;
};

// Runs a shell command line (the game with its options) and keeps its exit code (-1 when
// it did not exit normally or could not be started) and everything it wrote.
inline GameRun Run(const std::string& cmd) {
    GameRun run;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return run;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) run.out.append(buf.data(), n);
    const int status = ::pclose(p);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// `extraOptions` go on the command line after the others (for example "--assets DIR").
inline GameRun Play(const fs::path& dataDir, const std::string& script, int seconds = 60,
                    const std::string& extraOptions = "") {
    const fs::path scriptFile = dataDir.parent_path() / ("script-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(scriptFile) << script;
    // The configuration download goes to a closed port on loopback, never out.
    const std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) + " --headless --data-dir " +
                            dataDir.string() + " --scene sea --seconds " + std::to_string(seconds) +
                            " --seed 7 --script " + scriptFile.string() + " " + extraOptions +
                            " 2>&1";
    GameRun run = Run(cmd);
    fs::remove(scriptFile);
    return run;
}

// The text stored under `key` in the folder's preferences.
inline std::string StoredText(const fs::path& dataDir, const std::string& key = "SaveGame") {
    PrefsStore store(dataDir / "prefs.sqlite");
    if (!store.Open()) return {};
    return store.GetString(key);
}

// From the sea at the start town: anchor through the nearby-locations window and wait for
// the camera's view of the town.
inline constexpr const char* anchorScript =
    "waitfor Scene loaded: sea 600\n"
    "wait 5s\n"
    "click MUI_Camera/HUD/Port/Sailing/NearbyLocations/Anchor\n"
    "waitfor Camera view: town\n"
    "wait 5\n";
// From the port root: weigh anchor, then back to the main menu (which saves) and quit.
inline constexpr const char* leaveScript =
    "click MUI_Camera/HUD/Port/Harbour/SetSail\n"
    "waitfor Camera view: orbit\n"
    "wait 2s\n"
    "send ShipControl ExitGame\n"
    "waitfor Scene loaded: mainmenu 600\n"
    "quit\n";

// A first visit of a new campaign: anchored in the start town and off again, which leaves
// the campaign stored in the folder for the next run.
inline GameRun FirstVisit(const fs::path& dataDir) {
    return Play(dataDir, std::string(anchorScript) + leaveScript, 120, "");
}

// Pages and closes whatever dialogue is open: the texts open the window with a fade of one
// second (60 frames), and close it with one; the buttons show once the fade in is over, and
// the darkened backdrop takes every click until the fade out is over.
inline std::string CloseDialogue() {
    const std::string dialogue = "MUI_Camera/Window_Quest/";
    return "wait 70\nclickif " + dialogue + "ButtonNext\nwait 2\nclickif " + dialogue + "ButtonNext\nwait 2\nclickif " +
           dialogue + "ButtonClose\nwait 70\n";
}

// A voyage over the chart to the area's place (`kind` "Town_" or "Island_", on screen once
// the chart is centred), until the sea of the area is loaded. The click takes a few frames
// (a log line of an earlier selection would pass a waitfor).
inline std::string SailOverChart(int area, const char* kind = "Town_") {
    const std::string a = std::to_string(area);
    return "click MUI_Camera/HUD/MapButton\nwait 40\n"
           "click Map_UI/Scroll/Chart/" + std::string(kind) + a + "\nwait 5\nwaitfor Map: selected area " + a + " 10\n"
           "click Map_UI/Description/Button_SetSailPivot\nwait 2\nclickif Map_UI/Description/Button_SetSailPivot\n"
           "waitfor Map: loading the sea for area " + a + " 100\nwaitfor Scene loaded: sea 300\n";
}

// The game's log file in the folder.
inline std::string ReadLog(const fs::path& dataDir) {
    std::ifstream in(dataDir / "galeborn.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<std::string> StoredRecord(const fs::path& dataDir) {
    return StringUtil::Split(StoredText(dataDir), ';');
}

// Stores the record's fields as the folder's save record, as a reward or a fight between
// two runs would leave it; false when the store cannot be written.
inline bool StoreRecord(const fs::path& dataDir, const std::vector<std::string>& record) {
    PrefsStore store(dataDir / "prefs.sqlite");
    if (!store.Open()) return false;
    store.SetString("SaveGame", StringUtil::Join(record, ";"));
    return store.Save();
}

// The quest record among the save record's fields; empty without one.
inline std::string QuestRecord(const std::vector<std::string>& record) {
    for (const std::string& f : record)
        if (StringUtil::StartsWith(f, "!#@QUESTS%^!,")) return f;
    return {};
}

// Plays about 45 s of game time at sea, then leaves through the ship controls' exit, which
// saves before the main menu loads.
inline const char* const voyageScript =
    "waitfor Scene loaded: sea 600\n"
    "wait 45s\n"
    "send ShipControl ExitGame\n"
    "waitfor Scene loaded: mainmenu 600\n";

// The open-sea course out of the start town for a run at the game's top speed: full sail
// heading east, the rudder held left for 170 frames (the course settles near 34 degrees
// east of north, clear of the land east and south of the town), then the speed key twice
// (x3, x5). Then `legs` legs that tack between north and east, as a captain would to keep
// clear of the reefs, ships and loot that the sea puts ahead of the ship (the wind blows
// from the west): a turn by rudder taps of 6 frames, 12 apart (1.5 s of game time each at
// x5, some 9 degrees a tap), first left towards north, then 77 degrees right and left in
// turn; the north legs last `northSeconds` and the east legs `eastSeconds` of game time.
// The rest of each leg passes in five waits, after each of which an open dialogue of the
// bosun (which hides the HUD until it is closed) is paged and closed.
inline std::string TackingVoyage(int legs, double northSeconds, double eastSeconds) {
    std::string script =
        "waitfor Scene loaded: sea 600\n"
        "wait 20\n"
        "keydown W\nwait 60\nkeyup W\n"
        "keydown A\nwait 170\nkeyup A\n"
        "key O\nwait 2\nkey O\nwait 2\n";
    const std::string dialogue = "MUI_Camera/Window_Quest/";
    for (int leg = 0; leg < legs; ++leg) {
        const int taps = leg == 0 ? 5 : 9;
        const bool north = leg % 2 == 0;
        const char* key = north ? "A" : "D";
        for (int t = 0; t < taps; ++t)
            script += std::string("keydown ") + key + "\nwait 6\nkeyup " + key + "\nwait 12\n";
        const double rest = ((north ? northSeconds : eastSeconds) - taps * 1.5) / 5;
        for (int i = 0; i < 5; ++i)
            script += "wait " + std::to_string(rest) + "s\nclickif " + dialogue + "ButtonNext\nwait 2\nclickif " +
                      dialogue + "ButtonClose\n";
    }
    return script;
}

// Takes the components of these types off the area templates under `assets`.
inline void DropAreaComponents(const fs::path& assets, const std::vector<std::string>& types) {
    using nlohmann::json;
    for (const auto& entry : fs::directory_iterator(assets / "Area")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        json doc = json::parse(in, nullptr, false);
        in.close();
        if (doc.is_discarded() || !doc.contains("object")) continue;
        bool changed = false;
        std::function<void(json&)> walk = [&](json& o) {
            if (o.contains("components")) {
                json& c = o["components"];
                const size_t before = c.size();
                c.erase(std::remove_if(c.begin(), c.end(),
                                       [&](const json& k) {
                                           return std::find(types.begin(), types.end(), k.value("type", "")) !=
                                                  types.end();
                                       }),
                        c.end());
                changed = changed || c.size() != before;
            }
            if (o.contains("children"))
                for (json& child : o["children"]) walk(child);
        };
        walk(doc["object"]);
        if (changed) std::ofstream(entry.path(), std::ios::trunc) << doc.dump(1);
    }
}

// A copy of the game's assets under `dir` whose quest line ends with the tutorial (its
// first top-level item), without the forts' guns (each draws from the global generator
// every few seconds, which moves the traffic, and so the tuned courses) and without the
// towns' watch of an attack (its news at every enemy town holds the steering while it
// shows), and the option that runs the game on it. The quest line's later dialogues hold game time while they show, which
// the waits of game time of a long voyage cannot pass; the voyages that test the open
// world sail without them.
inline std::string TutorialOnlyAssets(const fs::path& dir) {
    const fs::path assets = dir / "assets";
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    DropAreaComponents(assets, {"CannonFort", "Mission_AttackTown"});
    const fs::path quests = assets / "Quests" / "Quests.xml";
    std::ifstream in(quests);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const size_t first = xml.find("\n  <item>");
    const size_t second = first == std::string::npos ? first : xml.find("\n  <item>", first + 1);
    if (second != std::string::npos) xml = xml.substr(0, second + 1) + "</project>\n";
    std::ofstream(quests, std::ios::trunc) << xml;
    // The voyages steer blind by a fixed pattern of taps: they sail in a steady wind, so the
    // copy's sea scene has no weather object to turn it.
    const fs::path sea = assets / "Scenes" / "sea.scene.json";
    std::ifstream seaIn(sea);
    nlohmann::json scene = nlohmann::json::parse(seaIn, nullptr, false);
    seaIn.close();
    if (scene.is_object() && scene.contains("objects")) {
        auto& objects = scene["objects"];
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i].value("name", "") == "Weather") {
                objects.erase(i);
                break;
            }
        std::ofstream(sea, std::ios::trunc) << scene.dump(1);
    }
    return "--assets " + assets.string();
}

// A fresh folder under the temporary folder, removed with the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : path_(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

}  // namespace campaign

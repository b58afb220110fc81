#pragma once
// Runs the game executable headless on one of the test scenes (tests/data/Scenes), copied
// beside a copy of the game's assets, with a script of inputs; the log lines of the driver
// tooling (SceneFleet, SceneWatch, ...) are in the run's output.
#include <fstream>
#include <string>

#include "CampaignRun.h"

namespace campaign {

inline GameRun RunTestScene(const std::string& scene, const std::string& script, int seed = 5) {
    namespace fs = std::filesystem;
    const TempFolder root("galeborn-" + scene);
    const fs::path assets = root / "assets", data = root / "data", file = root / "script.txt";
    fs::create_directories(data);
    fs::copy(GALEBORN_ASSETS_DIR, assets, fs::copy_options::recursive);
    fs::copy_file(fs::path(GALEBORN_TEST_DATA_DIR) / "Scenes" / (scene + ".scene.json"),
                  assets / "Scenes" / (scene + ".scene.json"));
    std::ofstream(file) << script;
    const std::string cmd = "GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) + " --data-dir " +
                            data.string() + " --assets " + assets.string() + " --headless --scene " + scene +
                            " --seed " + std::to_string(seed) + " --script " + file.string() + " 2>&1";
    return Run(cmd);
}

}  // namespace campaign

// The widget toolkit in src/ui sees only the engine layer (src/platform), src/frame and
// itself; the widgets that know the game live in src/ui/game. Every quoted include of a
// toolkit file outside those folders is a fault.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/QuotedIncludes.h"

namespace fs = std::filesystem;

namespace {

bool AllowedInToolkit(const std::string& path) {
    if (path.rfind("ui/game/", 0) == 0) return false;
    for (const char* folder : {"platform/", "frame/", "ui/"})
        if (path.rfind(folder, 0) == 0) return true;
    return false;
}

// "file: include" for each quoted include of the sources directly in `folder` (not in its
// subfolders) that the toolkit may not have.
std::vector<std::string> ForeignIncludes(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
        for (const std::string& include : QuotedIncludes(p))
            if (!AllowedInToolkit(include)) found.push_back(p.filename().string() + ": " + include);
    }
    return found;
}

}  // namespace

TEST(ToolkitIncludes, TheToolkitIncludesOnlyTheEngineLayerTheFrameAndItself) {
    const fs::path ui = SourceRoot() / "ui";
    ASSERT_TRUE(fs::is_directory(ui / "game")) << ui;
    // A fair share of the toolkit is there to be read (the check must not pass on an empty folder).
    ASSERT_GT(std::distance(fs::directory_iterator(ui), fs::directory_iterator()), 50);
    const std::vector<std::string> foreign = ForeignIncludes(ui);
    std::string list;
    for (const std::string& f : foreign) list += "\n  " + f;
    EXPECT_TRUE(foreign.empty()) << "src/ui files that include the game (they belong in src/ui/game):" << list;
}

TEST(ToolkitIncludes, FindsGameIncludesAndTheGameWidgetsButNotTheLayersBelow) {
    const fs::path dir = fs::temp_directory_path() / ("toolkit_includes_" + std::to_string(::getpid()));
    fs::create_directories(dir / "game");
    {
        std::ofstream(dir / "Good.cpp") << "#include \"ui/Good.h\"\n#include \"platform/core/Component.h\"\n"
                                           "#include \"frame/Trl.h\"\n#include <string>\n";
        std::ofstream(dir / "Bad.h") << "#pragma once\n  #  include \"state/Player.h\"\n";
        std::ofstream(dir / "Widget.cpp") << "#include \"ui/game/IngameUI.h\"\n#include \"Local.h\"\n";
        std::ofstream(dir / "Notes.txt") << "#include \"ships/Ship.h\"\n";
        std::ofstream(dir / "game" / "Hud.cpp") << "#include \"ships/Ship.h\"\n";
    }
    std::vector<std::string> found = ForeignIncludes(dir);
    std::sort(found.begin(), found.end());
    fs::remove_all(dir);
    EXPECT_EQ(found, (std::vector<std::string>{"Bad.h: state/Player.h", "Widget.cpp: Local.h",
                                               "Widget.cpp: ui/game/IngameUI.h"}));
}

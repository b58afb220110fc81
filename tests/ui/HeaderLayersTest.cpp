// The game's headers stay layered: a header of one game folder (src/<folder>, its subfolders
// included; src/platform and src/net are the layers below the game) includes of another
// game folder only enumerations ("state/eParty.h"), value types and the few headers named
// below. A value type is a header that includes nothing of the game but enumerations and
// derives from nothing, so it can bring no other folder along. The knot between the game
// folders then stays in the .cpp files, where the singletons are called.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/QuotedIncludes.h"

namespace fs = std::filesystem;

namespace {

struct Exception {
    const char* header;
    const char* include;
    const char* reason;
};

// The headers that include more of another folder, each with its reason. A pair that no
// longer occurs fails the test too, so the list only shrinks.
constexpr Exception exceptions[] = {
    {"online/CloudSave_setup_LineBreak.h", "ui/MUI_setup_LineBreak.h",
     "the cloud scene's wrapping text is the toolkit's widget under another name: its base class"},
    {"multiplayer/ChatScreenKeyboard.h", "ui/MUI_ScreenKeyboard.h",
     "the chat screens are the toolkit's on-screen keyboard with chat lines: its base class"},
    {"screens/ScreenWidgets.h", "ui/MUI_Slider.h",
     "a template over the screen type that binds a toolkit slider to the screen's callback"},
    {"quests/QuestEnumNames.h", "state/Party.h",
     "the quest project names parties by the party table's own names, in tables made at start"},
};

std::string FolderOf(const std::string& include) {
    const size_t slash = include.find('/');
    return slash == std::string::npos ? std::string() : include.substr(0, slash);
}

bool IsEnumeration(const std::string& include) {
    static const std::regex name(R"(e[A-Z]\w*\.h)");
    return std::regex_match(fs::path(include).filename().string(), name);
}

bool IsGameFolder(const std::string& folder) {
    return !folder.empty() && folder != "platform" && folder != "net";
}

// Whether the header under `src` is a value type (see the head of the file).
bool IsValueType(const fs::path& src, const std::string& include) {
    const fs::path file = src / include;
    if (!fs::is_regular_file(file)) return false;
    for (const std::string& inner : QuotedIncludes(file))
        if (IsGameFolder(FolderOf(inner)) && !IsEnumeration(inner)) return false;
    static const std::regex derived(R"(^\s*(class|struct)\s+\w+(\s+final)?\s*:[^:])");
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (std::regex_search(line, derived)) return false;
    return true;
}

// "header -> include" for every include of a game header (path relative to `src`) that
// the layering does not allow, the listed exceptions aside.
std::vector<std::string> UnlayeredIncludes(const fs::path& src, const std::set<std::string>& allowed) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        const std::string header = fs::relative(entry.path(), src).generic_string();
        const std::string own = FolderOf(header);
        if (!IsGameFolder(own)) continue;
        for (const std::string& include : QuotedIncludes(entry.path())) {
            const std::string folder = FolderOf(include);
            if (!IsGameFolder(folder) || folder == own || IsEnumeration(include)) continue;
            const std::string pair = header + " -> " + include;
            if (!allowed.count(pair) && !IsValueType(src, include)) found.push_back(pair);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string Lines(const std::vector<std::string>& list) {
    std::string text;
    for (const std::string& line : list) text += "\n  " + line;
    return text;
}

}  // namespace

TEST(HeaderLayers, GameHeadersIncludeOfOtherFoldersOnlyEnumerationsValueTypesAndTheListed) {
    const fs::path src = SourceRoot();
    ASSERT_TRUE(fs::is_regular_file(src / "state/Player.h")) << src;
    std::set<std::string> allowed;
    for (const Exception& e : exceptions) allowed.insert(std::string(e.header) + " -> " + e.include);
    const std::vector<std::string> found = UnlayeredIncludes(src, allowed);
    EXPECT_TRUE(found.empty()) << "game headers that include another game folder (forward-declare, move the "
                                  "code into the .cpp, or list it here with its reason):"
                               << Lines(found);

    std::vector<std::string> stale;
    for (const Exception& e : exceptions) {
        const std::vector<std::string> includes = QuotedIncludes(src / e.header);
        if (std::find(includes.begin(), includes.end(), e.include) == includes.end())
            stale.push_back(std::string(e.header) + " -> " + e.include);
    }
    EXPECT_TRUE(stale.empty()) << "listed exceptions that no longer occur (drop them from the list):" << Lines(stale);
}

TEST(HeaderLayers, FindsHeavyIncludesButNotEnumerationsValueTypesOrTheLayersBelow) {
    const fs::path src = fs::temp_directory_path() / ("header_layers_" + std::to_string(::getpid()));
    for (const char* folder : {"ships", "state", "world", "platform/core", "net"}) fs::create_directories(src / folder);
    {
        std::ofstream(src / "ships/Ship.h") << "#pragma once\n#include \"ships/ShipAI.h\"\n#include \"state/eParty.h\"\n"
                                               "#include \"state/Value.h\"\n#include \"platform/core/Component.h\"\n"
                                               "#include \"net/NetSession.h\"\n#include \"state/Heavy.h\"\n"
                                               "  #  include \"world/Map.h\"\n#include <string>\n";
        std::ofstream(src / "ships/Listed.h") << "#include \"state/Heavy.h\"\n";
        std::ofstream(src / "ships/Ship.cpp") << "#include \"world/Map.h\"\n";
        std::ofstream(src / "state/eParty.h") << "#pragma once\nenum class eParty : int { num };\n";
        std::ofstream(src / "state/Value.h") << "#pragma once\n#include \"state/eParty.h\"\n"
                                                "#include \"platform/core/Ref.h\"\nstruct Value {\n  eParty p;\n};\n";
        std::ofstream(src / "state/Heavy.h") << "#pragma once\n#include \"platform/core/Component.h\"\n"
                                                "class Heavy : public Component {};\n";
        std::ofstream(src / "world/Map.h") << "#pragma once\n#include \"ships/Ship.h\"\nclass Map {};\n";
        std::ofstream(src / "platform/core/Component.h") << "#include \"ships/Ship.h\"\n";
    }
    const std::vector<std::string> found = UnlayeredIncludes(src, {"ships/Listed.h -> state/Heavy.h"});
    fs::remove_all(src);
    EXPECT_EQ(found, (std::vector<std::string>{"ships/Ship.h -> state/Heavy.h", "ships/Ship.h -> world/Map.h",
                                               "world/Map.h -> ships/Ship.h"}));
}

// The game speaks of an enumeration's members by name: an int form goes through ToInt
// (platform/core/ToInt.h), and a number an enumeration names (a party, a marker, a sail's
// look in the repaint screen) is taken from it, never written again. Each rule is a
// pattern over the game's sources; a line that matches is a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Rule {
    const char* name;
    std::regex pattern;
    // The enumeration's own header, where the int forms are given once; none for a rule
    // that holds everywhere.
    const char* ownHeader = nullptr;
};

const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules = {
        {"a cast of an enumeration member to a number (use ToInt)",
         std::regex(R"(static_cast<\s*(unsigned\s+)?(int|long|short|char|u?int\d+_t|(std::)?size_t)\s*>\s*\(\s*(\w+::)*e[A-Z]\w*::\w+\s*\))")},
        {"a C cast of an enumeration member to a number (use ToInt)",
         std::regex(R"(\(\s*(unsigned\s+)?(int|long|short|u?int\d+_t|(std::)?size_t)\s*\)\s*\(?\s*(\w+::)*e[A-Z]\w*::\w+)")},
        {"a party compared with a bare number (eParty.h names them: playerParty, noParty, ...)",
         std::regex(R"(\bparty\w*(\(\))?\s*(==|!=|<=|>=)\s*\d+\b|\b\d+\s*(==|!=|<=|>=)\s*(\w+(->|\.))?party\b)", std::regex::icase)},
        {"a copy of a marker number (eParticleSelection.h names them)",
         std::regex(R"(constexpr\s+\w+\s+\w+\s*=\s*(static_cast<\w+>|ToInt)\s*\(\s*eParticleSelection::)"),
         "state/eParticleSelection.h"},
        {"a sail's repaint look as a number (eSailCustomizing)",
         std::regex(R"((SetCustomizingState\s*\(\s*\d|customizingState\s*(==|!=|=)\s*\d))")},
    };
    return rules;
}

// "file:line: text" for each line of the sources under `root` that breaks a rule, with the
// rule's name; the conversion's own header is where the one cast lives.
std::vector<std::string> Faults(const fs::path& root) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
        const fs::path relative = fs::relative(p, root);
        if (relative == fs::path("platform/core/ToInt.h")) continue;
        // The networking library stands alone, with numbers of its own protocols.
        if (relative.begin()->string() == "net") continue;
        std::ifstream in(p);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            for (const Rule& r : Rules())
                if ((!r.ownHeader || relative != fs::path(r.ownHeader)) && std::regex_search(line, r.pattern))
                    found.push_back(relative.string() + ":" + std::to_string(n) + ": " + r.name + "\n    " + line);
    }
    return found;
}

std::string Listed(const std::vector<std::string>& faults) {
    std::string list;
    for (const std::string& f : faults) list += "\n  " + f;
    return list;
}

}  // namespace

TEST(EnumVocabulary, TheGameNamesEnumerationMembersAndTakesTheirNumbersFromThem) {
    const fs::path src = fs::path(GALEBORN_ASSETS_DIR).parent_path() / "src";
    ASSERT_TRUE(fs::is_regular_file(src / "platform/core/ToInt.h")) << src;
    const std::vector<std::string> faults = Faults(src);
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// Each rule finds what it is for and lets the named forms pass.
TEST(EnumVocabulary, TheRulesFindTheRedefinedNumbersAndPassTheNamedOnes) {
    const fs::path dir = fs::temp_directory_path() / ("enum_vocabulary_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir / "platform/core");
    fs::create_directories(dir / "state");
    struct Case {
        const char* line;
        bool fault;
    };
    const Case cases[] = {
        {"int a = static_cast<int>(eCaptain::Soveen);", true},
        {"int32_t a = static_cast<int32_t>(eParty::whiteFlag);", true},
        {"size_t i = static_cast<size_t>(eCargo::rum);", true},
        {"int a = (int)eAI::attack;", true},
        {"if (partyBeforeWhiteFlag == 52) return;", true},
        {"return p >= 1 && party <= 12;", true},
        {"if (s->party != 0) return;", true},
        {"constexpr int none = static_cast<int>(eParticleSelection::num);", true},
        {"constexpr int siege = ToInt(eParticleSelection::baseUnderSiege);", true},
        {"sail->SetCustomizingState(2);", true},
        {"if (customizingState == 1) return;", true},
        {"int a = ToInt(eCaptain::Soveen);", false},
        {"if (partyBeforeWhiteFlag == noParty) return;", false},
        {"return IsTownNation(party);", false},
        {"if (s->party != playerParty) return;", false},
        {"float f = static_cast<float>(count);", false},
        {"sail->SetCustomizingState(eSailCustomizing::enlarged);", false},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "Probe.cpp") << c.line << "\n";
        EXPECT_EQ(!Faults(dir).empty(), c.fault) << c.line;
    }
    // The conversion's own cast is allowed where it lives.
    std::ofstream(dir / "Probe.cpp") << "\n";
    std::ofstream(dir / "platform/core/ToInt.h") << "return static_cast<int>(eX::y);\n";
    std::ofstream(dir / "state/eParticleSelection.h") << "inline constexpr int noMarker = ToInt(eParticleSelection::num);\n";
    EXPECT_TRUE(Faults(dir).empty());
    fs::remove_all(dir);
}

// The game speaks of an enumeration's members by name: an int form goes through ToInt
// (platform/core/ToInt.h), and a number an enumeration names (a party, a marker, a sail's
// look in the repaint screen) is taken from it, never written again; and a constant is
// named in camelCase like every other name. Each rule is a pattern over the game's
// sources; a line that matches is a fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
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
        {"a constant named with a k prefix (constants are camelCase)",
         std::regex(R"(\b(constexpr|const)\b[^;=(){}]*[\s,*&]k[A-Z]\w*\s*(=|\{|\[))")},
    };
    return rules;
}

// ---- Casts of names of an enumeration's type ----
// A parameter, local or member declared with an enumeration's type and cast to a number.
// What a bare name is, the nearest declaration before the cast says (else the file's own
// header); a member reached through `.` or `->` is one the headers declare with an
// enumeration's type only (a member name some header also gives a number's type is left
// alone, as a text search cannot tell which one is meant).

struct Declaration {
    std::ptrdiff_t at;
    std::string name;
    bool enumTyped;
};

std::string Text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sources the rules read: the game's headers and files, not the networking library
// (which stands alone, with numbers of its own protocols) nor the conversion's own header.
std::vector<fs::path> Sources(const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
        const fs::path relative = fs::relative(p, root);
        if (relative == fs::path("platform/core/ToInt.h") || relative.begin()->string() == "net") continue;
        files.push_back(p);
    }
    return files;
}

std::vector<Declaration> Declarations(const std::string& text, const std::set<std::string>& enums) {
    static const std::regex declaration(R"(\b((?:\w+::)*(\w+))\s*[&*]?\s+(\w+)\s*(?=[=;,)\[{]))");
    static const std::regex number("int|long|short|char|unsigned|bool|float|double|size_t|u?int\\d+_t|auto");
    std::vector<Declaration> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration); it != std::sregex_iterator(); ++it) {
        const std::string type = (*it)[2];
        if (enums.count(type))
            found.push_back({it->position(), (*it)[3], true});
        else if (std::regex_match(type, number))
            found.push_back({it->position(), (*it)[3], false});
    }
    return found;
}

// The header that declares a file's class: its own stem's, or the family's ("Ship_UI_Fight"
// for "Ship_UI_Fight_Boarding.cpp").
std::vector<fs::path> OwnHeaders(const fs::path& p) {
    std::vector<fs::path> headers;
    fs::path own = p;
    own.replace_extension(".h");
    if (own != p) headers.push_back(own);
    const std::string stem = p.stem().string();
    if (const size_t cut = stem.rfind('_'); cut != std::string::npos && cut > 0)
        headers.push_back(p.parent_path() / (stem.substr(0, cut) + ".h"));
    return headers;
}

// "file:line: text" for each cast of a name of an enumeration's type to a number.
std::vector<std::string> CastsOfEnumTypedNames(const fs::path& root, const std::vector<fs::path>& files) {
    static const std::regex enumeration(R"(\benum\s+(?:class|struct)\s+(e[A-Z]\w*))");
    static const std::regex cast(
        R"(static_cast<\s*(?:unsigned\s+)?(?:int|long|short|char|u?int\d+_t|(?:std::)?size_t)\s*>\s*\(\s*((?:\w+(?:\.|->))*)(\w+)\s*\))");
    std::map<fs::path, std::string> texts;
    std::set<std::string> enums;
    for (const fs::path& p : files) {
        texts[p] = Text(p);
        if (p.extension() != ".h") continue;
        for (auto it = std::sregex_iterator(texts[p].begin(), texts[p].end(), enumeration); it != std::sregex_iterator(); ++it)
            enums.insert((*it)[1]);
    }
    std::set<std::string> enumMembers, numberMembers;
    for (const auto& [p, text] : texts)
        if (p.extension() == ".h")
            for (const Declaration& d : Declarations(text, enums)) (d.enumTyped ? enumMembers : numberMembers).insert(d.name);
    std::vector<std::string> found;
    for (const auto& [p, text] : texts) {
        const std::vector<Declaration> own = Declarations(text, enums);
        std::vector<Declaration> header;
        for (const fs::path& h : OwnHeaders(p))
            if (texts.count(h)) {
                const std::vector<Declaration> more = Declarations(texts[h], enums);
                header.insert(header.end(), more.begin(), more.end());
            }
        for (auto it = std::sregex_iterator(text.begin(), text.end(), cast); it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[2];
            bool enumTyped = false;
            if ((*it)[1].length() > 0) {
                enumTyped = enumMembers.count(name) && !numberMembers.count(name);
            } else {
                const Declaration* nearest = nullptr;
                for (const Declaration& d : own)
                    if (d.name == name && d.at < it->position()) nearest = &d;
                for (const Declaration& d : header)
                    if (!nearest && d.name == name) enumTyped = d.enumTyped;
                if (nearest) enumTyped = nearest->enumTyped;
            }
            if (!enumTyped) continue;
            const auto line = 1 + std::count(text.begin(), text.begin() + it->position(), '\n');
            found.push_back(fs::relative(p, root).string() + ":" + std::to_string(line) +
                            ": a cast of a name of an enumeration's type to a number (use ToInt)\n    " + it->str());
        }
    }
    return found;
}

// "file:line: text" for each line of the sources under `root` that breaks a rule, with the
// rule's name; the conversion's own header is where the one cast lives.
std::vector<std::string> Faults(const fs::path& root) {
    const std::vector<fs::path> files = Sources(root);
    std::vector<std::string> found;
    for (const fs::path& p : files) {
        const fs::path relative = fs::relative(p, root);
        std::ifstream in(p);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            for (const Rule& r : Rules())
                if ((!r.ownHeader || relative != fs::path(r.ownHeader)) && std::regex_search(line, r.pattern))
                    found.push_back(relative.string() + ":" + std::to_string(n) + ": " + r.name + "\n    " + line);
    }
    const std::vector<std::string> casts = CastsOfEnumTypedNames(root, files);
    found.insert(found.end(), casts.begin(), casts.end());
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
    // An enumeration and a record that holds one, for the casts of names of its type.
    std::ofstream(dir / "state/eProbe.h") << "enum class eProbe : int { a, b };\n"
                                             "struct ProbeRecord { eProbe kind; int count; };\n";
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
        {"void F(eProbe p) { G(static_cast<int>(p)); }", true},
        {"constexpr float kStep = 0.5f;", true},
        {"static constexpr const char* const kNames[] = {\"a\"};", true},
        {"int K(const ProbeRecord& r) { return static_cast<int>(r.kind); }", true},
        {"size_t L(const ProbeRecord* r) { return static_cast<size_t>(r->kind); }", true},
        {"int a = ToInt(eCaptain::Soveen);", false},
        {"if (partyBeforeWhiteFlag == noParty) return;", false},
        {"return IsTownNation(party);", false},
        {"if (s->party != playerParty) return;", false},
        {"float f = static_cast<float>(count);", false},
        {"constexpr float step = 0.5f, kindsCount = 3;", false},
        {"sail->SetCustomizingState(eSailCustomizing::enlarged);", false},
        {"void F(eProbe p) { G(ToInt(p)); }", false},
        {"size_t H(int p) { return static_cast<size_t>(p); }", false},
        {"size_t L(const ProbeRecord& r) { return static_cast<size_t>(r.count); }", false},
        {"void F(eProbe p) {}\nsize_t G(int p) { return static_cast<size_t>(p); }", false},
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

// The translations the game ships: every language the shipped configuration offers has a
// text for every English text, with the same placeholders and the same speaker, so that a
// player who picks it never meets an English line or a format that drops a value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "frame/Trl.h"

namespace {

namespace fs = std::filesystem;

const fs::path localization = fs::path(GALEBORN_ASSETS_DIR) / "Localization";

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each text of `file` by its key: its keys as the game reads them, each with the rest of
// its "key = text" line.
std::map<std::string, std::string> Texts(const fs::path& file) {
    const std::string all = Read(file);
    Trl::ResetForTests();
    Trl::SetLanguageFromText(all, false);
    const std::vector<std::string> keys = Trl::GetTextsKeysWithPrefixAsList("");
    Trl::ResetForTests();
    std::map<std::string, std::string> lines;
    std::istringstream in(all);
    for (std::string line; std::getline(in, line);) {
        const std::size_t eq = line.find(" = ");
        if (eq != std::string::npos) lines[line.substr(0, eq)] = line.substr(eq + 3);
    }
    std::map<std::string, std::string> texts;
    for (const std::string& key : keys) texts[key] = lines[key];
    return texts;
}

// What a translation must keep of a text: its placeholders and its leading speaker tag.
std::multiset<std::string> Kept(const std::string& text) {
    static const std::regex marks(R"(\{[0-9]+\}|^#\w+)");
    std::multiset<std::string> kept;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), marks); it != std::sregex_iterator(); ++it)
        kept.insert(it->str());
    return kept;
}

// The translation files the shipped configuration offers ("loc = FILE ...").
std::vector<std::string> Offered() {
    std::istringstream config(Read(localization / "GameConfig.txt"));
    std::vector<std::string> files;
    for (std::string line; std::getline(config, line);) {
        std::smatch m;
        if (std::regex_search(line, m, std::regex(R"(^loc\s*=\s*(\S+))"))) files.push_back(m[1]);
    }
    return files;
}

TEST(ShippedTranslationsTest, EveryOfferedLanguageHasEveryEnglishTextWithItsPlaceholders) {
    const std::vector<std::string> offered = Offered();
    ASSERT_GE(offered.size(), 2u) << "English and at least one translation";
    const auto english = Texts(localization / "locEN.txt");
    ASSERT_GT(english.size(), 100u);
    for (const std::string& file : offered) {
        if (file == "locEN.txt") continue;
        SCOPED_TRACE(file);
        ASSERT_TRUE(fs::exists(localization / file));
        const auto texts = Texts(localization / file);
        int missing = 0;
        for (const auto& [key, text] : english) {
            const auto it = texts.find(key);
            if (it == texts.end()) {
                if (++missing <= 10) ADD_FAILURE() << key << " has no translation";
                continue;
            }
            EXPECT_EQ(Kept(it->second), Kept(text)) << key << ": " << it->second;
        }
        EXPECT_EQ(missing, 0) << "English texts without a translation";
    }
}

}  // namespace

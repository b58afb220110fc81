#pragma once
// The quoted includes of a source file ("platform/core/Component.h", "Local.h"), in the order
// they appear; the include tests read the tree's layering from them.
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

inline std::vector<std::string> QuotedIncludes(const std::filesystem::path& file) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> found;
    std::ifstream in(file);
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, include)) found.push_back(m[1].str());
    return found;
}

// The source tree the tests were built from.
inline std::filesystem::path SourceRoot() { return std::filesystem::path(GALEBORN_ASSETS_DIR).parent_path() / "src"; }

#pragma once
// Reads a JSON document of the content (a scene, a template) from its file: its nesting is
// bounded as it is parsed, so that neither the parser nor the builders that walk it can be
// driven through the stack by a hostile file. Stateless; owned by the core area.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/text/JsonTree.h"

class JsonDocuments {
public:
    // Arrays and objects nested deeper than this are refused. A scene node takes two
    // levels (the node object and its "children" list); the content nests a few dozen.
    static constexpr std::size_t maxDepth = 128;

    // The parsed document; none, with the reason in `problem`, when the file cannot be read,
    // nests too deep or does not parse.
    static std::optional<nlohmann::json> Read(const std::filesystem::path& file, std::string& problem);
    // The same as a compact tree (what the scene and template builders read).
    static std::optional<JsonTree> ReadTree(const std::filesystem::path& file, std::string& problem);
};

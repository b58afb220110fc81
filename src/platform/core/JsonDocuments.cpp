#include "platform/core/JsonDocuments.h"

#include <fstream>
#include <sstream>

#include "platform/text/JsonDepth.h"

std::optional<nlohmann::json> JsonDocuments::Read(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        problem = "cannot be read";
        return std::nullopt;
    }
    const std::string bytes = text.str();
    if (!JsonDepth::Within(bytes, maxDepth)) {
        problem = "nests deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    auto doc = nlohmann::json::parse(bytes, nullptr, false);
    if (doc.is_discarded()) {
        problem = "does not parse";
        return std::nullopt;
    }
    return doc;
}

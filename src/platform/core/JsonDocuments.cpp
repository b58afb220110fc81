#include "platform/core/JsonDocuments.h"

#include <cstdio>
#include <memory>

#include "platform/text/JsonParser.h"

namespace {
// The whole file in one string, read straight into it at its size (the content reads
// many of these at start; no stream buffer and no second copy of the text).
bool ReadWhole(const std::filesystem::path& file, std::string& out) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!f) return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec) out.resize(static_cast<std::size_t>(size));
    std::size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), f.get());
    if (got != out.size()) return false;
    // A file that grew since its size was asked is read to its end.
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0;) out.append(buffer, n);
    return !std::ferror(f.get());
}
}  // namespace

namespace {
// The reason a parse refused the text, for the caller's line.
std::string Problem(JsonParser::Outcome outcome) {
    if (outcome == JsonParser::Outcome::TooDeep)
        return "nests deeper than " + std::to_string(JsonDocuments::maxDepth) + " levels";
    return "does not parse";
}
}  // namespace

std::optional<nlohmann::json> JsonDocuments::Read(const std::filesystem::path& file, std::string& problem) {
    std::string bytes;
    if (!ReadWhole(file, bytes)) {
        problem = "cannot be read";
        return std::nullopt;
    }
    nlohmann::json doc;
    if (const auto outcome = JsonParser::Parse(bytes, maxDepth, doc); outcome != JsonParser::Outcome::Parsed) {
        problem = Problem(outcome);
        return std::nullopt;
    }
    return doc;
}

std::optional<JsonTree> JsonDocuments::ReadTree(const std::filesystem::path& file, std::string& problem) {
    std::string bytes;
    if (!ReadWhole(file, bytes)) {
        problem = "cannot be read";
        return std::nullopt;
    }
    JsonTree doc;
    if (const auto outcome = JsonParser::Parse(std::move(bytes), maxDepth, doc);
        outcome != JsonParser::Outcome::Parsed) {
        problem = Problem(outcome);
        return std::nullopt;
    }
    return doc;
}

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

std::optional<nlohmann::json> JsonDocuments::Read(const std::filesystem::path& file, std::string& problem) {
    std::string bytes;
    if (!ReadWhole(file, bytes)) {
        problem = "cannot be read";
        return std::nullopt;
    }
    nlohmann::json doc;
    switch (JsonParser::Parse(bytes, maxDepth, doc)) {
        case JsonParser::Outcome::Parsed: break;
        case JsonParser::Outcome::TooDeep:
            problem = "nests deeper than " + std::to_string(maxDepth) + " levels";
            return std::nullopt;
        case JsonParser::Outcome::Malformed:
            problem = "does not parse";
            return std::nullopt;
    }
    return doc;
}

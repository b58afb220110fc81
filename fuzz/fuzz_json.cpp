// libFuzzer target for the reader of content documents: any bytes, read by our parser and by
// nlohmann's, into nlohmann's values and into our compact tree. Beyond memory and undefined-behaviour faults it checks that both accept the
// same texts and give the same document, and that the nesting bound is kept.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text/JsonParser.h"
#include "platform/text/JsonTree.h"

namespace {

constexpr std::size_t maxDepth = 64;

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

std::size_t Depth(const nlohmann::json& j) {
    std::size_t deepest = 0;
    if (j.is_structured())
        for (auto& item : j) deepest = std::max(deepest, Depth(item));
    return j.is_structured() ? deepest + 1 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json ours;
    const JsonParser::Outcome outcome = JsonParser::Parse(text, maxDepth, ours);
    const nlohmann::json theirs = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    // The compact tree reads the same texts into the same values.
    JsonTree tree;
    Check(JsonParser::Parse(std::string(text), maxDepth, tree) == outcome);
    Check(outcome == JsonParser::Outcome::Parsed ? tree.root().dump() == ours.dump() : tree.root().is_null());
    if (outcome == JsonParser::Outcome::Parsed) {
        Check(!theirs.is_discarded());
        Check(Depth(ours) <= maxDepth);
        // The same tree (dump writes whole numbers and floats apart, and -0.0 apart from 0.0).
        Check(ours.dump() == theirs.dump());
    } else {
        Check(ours.is_null());
        if (outcome == JsonParser::Outcome::Malformed) Check(theirs.is_discarded());
    }
    return 0;
}

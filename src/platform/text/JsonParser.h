#pragma once
// Reads JSON text into a nlohmann::json document or a compact JsonTree in one pass over the bytes, refusing
// arrays and objects nested past a bound as it meets them. It accepts exactly the texts that
// nlohmann::json::parse accepts (strict RFC 8259 with valid UTF-8, an optional byte-order
// mark, a NUL byte ending the text) and gives the same values (integers as signed when
// written with a minus, unsigned otherwise, floats when they do not fit; the last of
// repeated keys wins), several times faster: the content loads megabytes of it at start.
// Stateless; owned by the text area.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

class JsonTree;

class JsonParser {
public:
    enum class Outcome {
        Parsed,
        TooDeep,   // an array or object nests deeper than the bound
        Malformed  // not JSON
    };

    // Parses `text` into `out` (left null unless Parsed). With `maxDepth` 2, `[[1]]` is
    // read and `[[[1]]]` is too deep; a lone scalar has depth 0.
    static Outcome Parse(std::string_view text, std::size_t maxDepth, nlohmann::json& out);
    // The same into a tree, which keeps the text (its strings are views into it); the tree
    // is left empty (a null root) unless Parsed.
    static Outcome Parse(std::string text, std::size_t maxDepth, JsonTree& out);
};

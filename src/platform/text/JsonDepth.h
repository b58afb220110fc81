#pragma once
// The nesting depth of a JSON text, found by one pass over its bytes without parsing it, so
// that a document nested deeper than its reader allows is refused before a recursive parser
// or walker meets it. Stateless; owned by the text area.
#include <cstddef>
#include <string_view>

class JsonDepth {
public:
    // The deepest nesting of arrays and objects in `text` (0 for a lone scalar). Brackets
    // inside strings do not count. A text that is not JSON gives some number all the same:
    // the parser that follows refuses it.
    static std::size_t Of(std::string_view text);
    // True when `text` nests no deeper than `maxDepth`; stops scanning at the first level
    // beyond it.
    static bool Within(std::string_view text, std::size_t maxDepth);
};

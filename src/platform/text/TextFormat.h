#pragma once
// Composite formatting of game text: "{0}", "{1,5}", "{2,-8:F2}" items filled from an
// argument list, "{{" and "}}" for literal braces. Stateless; owned by the text area.
#include <span>
#include <string>
#include <string_view>

#include "platform/text/FormatArg.h"

class TextFormat {
public:
    // An item is '{', an index (decimal digits), optional white space, optionally ',' and
    // an alignment (optional '-', digits; white space allowed around it), optionally ':'
    // and a format up to the next '}', then '}'. Numbers are formatted by Invariant::Format,
    // text ignores the format. A positive alignment pads on the left to that many UTF-16
    // units, a negative one on the right.
    // Faults never stop the formatting and give one warning per call: an item whose index
    // has no argument is copied as it stands ("{3}" stays "{3}"); a '{' that starts no valid
    // item, and a lone '}', are copied as literal characters.
    template <class... Args>
    static std::string Format(std::string_view pattern, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return FormatList(pattern, {});
        } else {
            const FormatArg list[] = {FormatArg(args)...};
            return FormatList(pattern, list);
        }
    }
    // The same with an argument list built at run time.
    static std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);
};

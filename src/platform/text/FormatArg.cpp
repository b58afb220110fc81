#include "platform/text/FormatArg.h"

#include "platform/text/Invariant.h"

std::string FormatArg::toString(std::string_view format) const {
    return std::visit(
        [format](const auto& v) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                return v;
            } else {
                return Invariant::Format(v, format);
            }
        },
        value);
}

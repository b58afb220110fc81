#include "online/CloudSave_Utils.h"

#include "platform/text/StringUtil.h"

namespace {

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    // The prefixes here are ASCII, so comparing the same number of bytes is exact.
    return text.size() >= prefix.size() &&
           StringUtil::EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

std::string CloudSave_Utils::GetUrlWithSecureProtocol(std::string_view url) {
    if (StartsWithIgnoreCase(url, "https://")) return std::string(url);
    if (StartsWithIgnoreCase(url, "http://")) url.remove_prefix(7);
    return "https://" + std::string(url);
}

#include "online/CloudSave_Utils.h"

#include "platform/text/StringUtil.h"

std::string CloudSave_Utils::GetUrlWithSecureProtocol(std::string_view url) {
    if (StringUtil::StartsWithIgnoreCase(url, "https://")) return std::string(url);
    if (StringUtil::StartsWithIgnoreCase(url, "http://")) url.remove_prefix(7);
    return "https://" + std::string(url);
}

/*
 * Splits an address into scheme, host, port and target, refusing it at the first rule it breaks.
 * Parse() checks the characters of the whole text first, then cuts it from left to right, with the
 * helpers above it judging the host and the target's characters. Http::Start() uses only the
 * problem text, so that text must stay untouched when the address is accepted.
 */
#include "platform/http/HttpUrl.h"

#include <arpa/inet.h>

namespace {

constexpr std::size_t maxHostLength = 253;
constexpr std::size_t maxLabelLength = 63;

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The characters a path, query or fragment may hold as they stand: unreserved, sub-delims,
// ':', '@', '/' and '?' ('%' starts an escape, checked apart).
bool IsTargetChar(char c) {
    if (IsAlpha(c) || IsDigit(c)) return true;
    return std::string_view("-._~!$&'()*+,;=:@/?").find(c) != std::string_view::npos;
}

// A host name: dot-separated labels of letters, digits, '-' and '_', none empty or longer
// than 63 characters, none starting or ending with '-'; one final dot is allowed.
bool IsHostName(std::string_view host) {
    // The length is tested before the final dot is removed, so that dot counts towards the limit.
    if (host.empty() || host.size() > maxHostLength) return false;
    // Only one dot goes: "example.com." passes, while "." and "a.." leave an empty label and are
    // refused.
    if (host.back() == '.') host.remove_suffix(1);
    while (true) {
        const std::size_t dot = host.find('.');
        const std::string_view label = host.substr(0, dot);
        if (label.empty() || label.size() > maxLabelLength || label.front() == '-' || label.back() == '-')
            return false;
        for (char c : label)
            if (!IsAlpha(c) && !IsDigit(c) && c != '-' && c != '_') return false;
        if (dot == std::string_view::npos) return true;
        host.remove_prefix(dot + 1);
    }
}

bool IsIpv6(std::string_view text) {
    // INET6_ADDRSTRLEN counts the closing NUL, hence >= here.
    if (text.empty() || text.size() >= INET6_ADDRSTRLEN) return false;
    // inet_pton needs a NUL-terminated string, which a view into the address is not.
    const std::string copy(text);
    in6_addr address{};
    return inet_pton(AF_INET6, copy.c_str(), &address) == 1;
}

}  // namespace

std::optional<HttpUrl> HttpUrl::Parse(std::string_view text, std::string& problem) {
    auto refuse = [&problem](const char* why) {
        problem = std::string("Malformed URL (") + why + ")";
        return std::nullopt;
    };
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return refuse("control character");
        if (u >= 0x80) return refuse("character outside printable ASCII");
        if (c == ' ') return refuse("blank");
    }

    HttpUrl url;
    // Without a colon the whole text counts as the scheme and is refused below, before colon + 1
    // is used. "localhost:8080" has a well-formed scheme, "localhost", and so is refused as
    // unsupported rather than malformed.
    const std::size_t colon = text.find(':');
    const std::string_view scheme = text.substr(0, colon);
    bool schemeForm = colon != std::string_view::npos && !scheme.empty() && IsAlpha(scheme.front());
    for (char c : scheme)
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') schemeForm = false;
    if (!schemeForm) return refuse("no scheme");
    for (char c : scheme) url.scheme += Lower(c);
    if (url.scheme != "http" && url.scheme != "https") {
        problem = "Unsupported URL: only http and https URLs are accepted";
        return std::nullopt;
    }
    std::string_view rest = text.substr(colon + 1);
    if (!rest.starts_with("//")) return refuse("no host");
    rest.remove_prefix(2);

    const std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    rest = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    // Must come before the split at ':', which would take "user:pw@host" for the host "user" with
    // a port.
    if (authority.find('@') != std::string_view::npos) return refuse("user name or password before the host");

    std::string_view portText;
    bool hasPort = false;
    // An IPv6 address holds colons itself, so the port is looked for only after the bracket:
    // "[::1]:8080" gives host "::1" and port 8080.
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return refuse("bad IPv6 address");
        const std::string_view address = authority.substr(1, close - 1);
        if (!IsIpv6(address)) return refuse("bad IPv6 address");
        url.host = address;
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return refuse("bad host");
            hasPort = true;
            portText = after.substr(1);
        }
    } else {
        const std::size_t portColon = authority.find(':');
        const std::string_view host = authority.substr(0, portColon);
        if (!IsHostName(host)) return refuse(host.empty() ? "no host" : "bad host");
        url.host = host;
        if (portColon != std::string_view::npos) {
            // Set even when nothing follows the colon, so "example.com:" is refused as a bad port
            // instead of getting the default.
            hasPort = true;
            portText = authority.substr(portColon + 1);
        }
    }
    if (hasPort) {
        // Five digits give at most 99999, so the sum below cannot overflow an int; leading zeros
        // count as digits, so "00080" is 80 but "000080" is refused.
        if (portText.empty() || portText.size() > 5) return refuse("bad port");
        int port = 0;
        for (char c : portText) {
            if (!IsDigit(c)) return refuse("bad port");
            port = port * 10 + (c - '0');
        }
        if (port < 1 || port > 65535) return refuse("bad port");
        url.port = port;
    } else {
        url.port = url.scheme == "https" ? 443 : 80;
    }

    // Path, query and fragment; the fragment stays on this side.
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '%') {
            // Both digits must lie inside the text: in "/%4" i is 1 and the size 3, so it is
            // refused before rest[i + 2] is read.
            if (i + 2 >= rest.size() || !IsHex(rest[i + 1]) || !IsHex(rest[i + 2])) return refuse("bad escape");
            i += 2;
        } else if (c == '#') {
            // A second '#' is refused; the loop goes on, holding the fragment to the same
            // characters as the path.
            if (rest.find('#', i + 1) != std::string_view::npos) return refuse("bad character");
        } else if (!IsTargetChar(c)) {
            return refuse("bad character");
        }
    }
    const std::string_view target = rest.substr(0, rest.find('#'));
    // A request needs a path, so "" becomes "/" and "?q=1#top" becomes "/?q=1".
    url.target = target.empty() || target.front() != '/' ? "/" + std::string(target) : std::string(target);
    return url;
}

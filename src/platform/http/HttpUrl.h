#pragma once
// The addresses the HTTP client accepts, checked on the caller's thread before anything is
// sent: "http" or "https" (in any case), "://", a host (a name, an IPv4 address or an IPv6
// address in brackets), an optional port (1 to 65535), then an optional path, query and
// fragment of the characters an address may hold (percent escapes included). Anything else
// is refused: other schemes, a user name or password before the host, blanks and control
// characters, characters outside printable ASCII, malformed escapes.
#include <optional>
#include <string>
#include <string_view>

struct HttpUrl {
    std::string scheme;  // "http" or "https"
    std::string host;    // as written; an IPv6 address without its brackets
    int port = 0;        // as written, else 80 for http and 443 for https
    std::string target;  // the path and query sent ("/" when the address has none)

    // The address's parts; nullopt with `problem` set when it is refused. The problem starts
    // with "Unsupported URL" (another scheme) or "Malformed URL" and never holds the address,
    // which may carry secrets in its query.
    static std::optional<HttpUrl> Parse(std::string_view text, std::string& problem);
};

#pragma once
// The small HTTP/1.1 client the gateway exchanges need: one GET or POST to a plain
// http:// URL on an IPv4 address, with extra headers, a whole-exchange time-out, and the
// status and body of the answer (error answers included, since gateways report their
// errors in them). Blocking: it runs on the threads that discover and map the gateway.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Velmora {

struct NetHttpUrl {
    std::string host;  // as written (an IPv4 address for the gateways)
    int32_t port = 80;
    std::string path = "/";
    // Splits "http://host[:port][/path]"; false for another scheme or a malformed URL.
    static bool Parse(const std::string& url, NetHttpUrl& out);
};

struct NetHttpResult {
    bool completed = false;  // an answer with a status line was read
    int32_t status = 0;
    std::string body;
    std::string error;  // why it did not complete, or the HTTP status text on an error status
};

class NetHttpClient {
public:
    // Answers larger than this are refused (a description or a SOAP answer is a few KB).
    static constexpr size_t maxAnswerBytes = 256 * 1024;

    static NetHttpResult Request(const std::string& method, const std::string& url,
                                 const std::vector<std::pair<std::string, std::string>>& headers,
                                 const std::string& body, int32_t timeoutMs);
};

}  // namespace Velmora

#pragma once
// The small HTTP/1.1 client the gateway exchanges need: one GET or POST to a plain
// http:// URL on an IPv4 address, with extra headers, a whole-exchange time-out, and the
// status and body of the answer (error answers included, since gateways report their
// errors in them). Blocking: it runs on the threads that discover and map the gateway.
#include <chrono>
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
    using Clock = std::chrono::steady_clock;
    // Answers larger than this are refused (a description or a SOAP answer is a few KB).
    static constexpr size_t maxAnswerBytes = 256 * 1024;

    static NetHttpResult Request(const std::string& method, const std::string& url,
                                 const std::vector<std::pair<std::string, std::string>>& headers,
                                 const std::string& body, int32_t timeoutMs);
    // Reads a whole answer as received (status line, head and body, plain, with a length or
    // chunked) into result; on its own for the fuzz target.
    static void ParseAnswer(const std::string& answer, NetHttpResult& result);

private:
    // Where the head of an answer ends, and how its body is delimited (npos: not known yet,
    // or up to the end of the connection).
    struct AnswerHead {
        size_t end = std::string::npos;
        size_t contentLength = std::string::npos;
        bool chunked = false;
    };
    // The exchange's steps, each false with the reason in error when it fails.
    static bool Connect(const NetHttpUrl& target, Clock::time_point deadline, int& fd, std::string& error);
    static std::string RequestText(const std::string& method, const NetHttpUrl& target,
                                   const std::vector<std::pair<std::string, std::string>>& headers,
                                   const std::string& body);
    static bool SendRequest(int fd, const std::string& request, Clock::time_point deadline, std::string& error);
    static bool ReceiveAnswer(int fd, Clock::time_point deadline, std::string& answer, std::string& error);
    static AnswerHead ReadHead(const std::string& answer);
};

}  // namespace Velmora

// NetHttpClient: one HTTP exchange over a POSIX TCP socket with poll-bounded waits.
#include "net/NetHttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <system_error>

namespace Velmora {

namespace {

using Clock = NetHttpClient::Clock;

// What the answer's reader looks for: the blank line that ends the head, the two headers
// that tell where the body ends, and the status line's first characters and its code.
const std::string headEnd = "\r\n\r\n";
// The leading line break ties the match to the start of a header line, so a longer name that
// merely ends in "content-length:" does not match. Lower case, because ReadHead searches a
// lower-cased head.
const std::string contentLengthHeader = "\r\ncontent-length:";
const std::string chunkedHeader = "\r\ntransfer-encoding: chunked";
const std::string statusLinePrefix = "HTTP/";
constexpr size_t statusCodeDigits = 3;
constexpr int32_t errorStatus = 400;  // and above: the status text is the error
// One read of the answer.
constexpr size_t receiveChunkBytes = 4096;

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char may hold.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Closes the socket whatever way the exchange ends.
struct Socket {
    int fd = -1;
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

// Clamped to 0, since poll takes a negative time-out as "wait for ever"; a deadline already passed
// thus becomes a single check without waiting.
int MsLeft(Clock::time_point deadline) {
    return static_cast<int>(
        std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
}

// True means poll reported something, which may also be an error or a hang-up; the socket call
// that follows finds out which. A signal restarts the wait with only the time that is left, and
// false covers both the time-out and a failing poll.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd ready{fd, events, 0};
        const int n = ::poll(&ready, 1, MsLeft(deadline));
        if (n > 0) return true;
        if (n == 0 || errno != EINTR) return false;
    }
}

// The body of a chunked answer; false when it is malformed or incomplete.
bool Dechunk(const std::string& raw, std::string& out) {
    // Position of the next size line. For "4\r\nabcd\r\n0\r\n\r\n" the data starts at 3, "abcd" is
    // appended, and the next size line is at 3 + 4 + 2 = 9, where the 0 ends the body.
    size_t at = 0;
    for (;;) {
        const size_t eol = raw.find("\r\n", at);
        if (eol == std::string::npos) return false;
        size_t size = 0;
        const std::string line = raw.substr(at, eol - at);
        const auto [end, code] = std::from_chars(line.data(), line.data() + line.size(), size, 16);
        // Only the start of the line must be a hexadecimal number; anything after it, such as a
        // chunk extension, is ignored.
        if (code != std::errc() || end == line.data()) return false;
        at = eol + 2;
        if (size == 0) return true;
        // A size beyond what is left (however large the number) is no chunk of this answer.
        if (raw.size() - at < 2 || size > raw.size() - at - 2) return false;
        out.append(raw, at, size);
        at += size + 2;
    }
}

}  // namespace

bool NetHttpUrl::Parse(const std::string& url, NetHttpUrl& out) {
    const std::string scheme = "http://";
    if (Lower(url.substr(0, scheme.size())) != scheme) return false;
    const size_t hostStart = scheme.size();
    const size_t pathStart = url.find('/', hostStart);
    const std::string authority = url.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
    out.path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    const size_t colon = authority.rfind(':');
    out.port = 80;
    // Without a colon the count is npos, so the whole authority becomes the host.
    out.host = authority.substr(0, colon);
    if (colon != std::string::npos) {
        int32_t port = 0;
        const std::string digits = authority.substr(colon + 1);
        const auto [end, code] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // The number must fill the whole text after the colon and lie in 1 to 65535, so "host:",
        // "host:80x" and "host:0" are all refused.
        if (code != std::errc() || end != digits.data() + digits.size() || port <= 0 || port > 65535) return false;
        out.port = port;
    }
    if (out.host.empty()) return false;
    for (char c : out.path)
        if (static_cast<unsigned char>(c) < 0x21) return false;  // no spaces or line breaks in the request line
    return true;
}

NetHttpResult NetHttpClient::Request(const std::string& method, const std::string& url,
                                     const std::vector<std::pair<std::string, std::string>>& headers,
                                     const std::string& body, int32_t timeoutMs) {
    NetHttpResult result;
    NetHttpUrl target;
    if (!NetHttpUrl::Parse(url, target)) {
        result.error = "unsupported URL: " + url;
        return result;
    }
    // One deadline covers connecting, sending and receiving together, so a slow step leaves less
    // time for the next ones.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Closes the descriptor on each return below, including when Connect fails after opening it.
    Socket socket;
    if (!Connect(target, deadline, socket.fd, result.error)) return result;
    if (!SendRequest(socket.fd, RequestText(method, target, headers, body), deadline, result.error)) return result;
    std::string answer;
    if (!ReceiveAnswer(socket.fd, deadline, answer, result.error)) return result;
    ParseAnswer(answer, result);
    return result;
}

bool NetHttpClient::Connect(const NetHttpUrl& target, Clock::time_point deadline, int& fd, std::string& error) {
    in_addr address{};
    // Only numeric addresses are accepted, because a name lookup here could block beyond the
    // deadline.
    if (::inet_pton(AF_INET, target.host.c_str(), &address) != 1) {
        error = "not an IPv4 address: " + target.host;
        return false;
    }
    // Non-blocking, so connect, send and recv return at once and the waiting is done in WaitFor,
    // bounded by the deadline. The descriptor goes straight into the caller's variable, so the
    // caller closes it on the failures below as well.
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = "socket: " + std::system_category().message(errno);
        return false;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(target.port));
    to.sin_addr = address;
    // EINPROGRESS is the usual answer of a non-blocking connect; the connection then completes in
    // the background and the socket becomes writable.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS) {
        error = "connect: " + std::system_category().message(errno);
        return false;
    }
    if (!WaitFor(fd, POLLOUT, deadline)) {
        error = "connect timed out";
        return false;
    }
    // A failed connect also makes the socket writable, so SO_ERROR has to tell success from
    // failure.
    int code = 0;
    socklen_t length = sizeof code;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &code, &length);
    if (code != 0) {
        error = "connect: " + std::system_category().message(code);
        return false;
    }
    return true;
}

std::string NetHttpClient::RequestText(const std::string& method, const NetHttpUrl& target,
                                       const std::vector<std::pair<std::string, std::string>>& headers,
                                       const std::string& body) {
    // "Connection: close" makes the end of the connection mark the end of the answer, which
    // ReceiveAnswer depends on when no length is declared.
    std::string request = method + " " + target.path + " HTTP/1.1\r\nHost: " + target.host + ":" +
                          std::to_string(target.port) + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : headers) request += name + ": " + value + "\r\n";
    // A POST states its length even when the body is empty, as "Content-Length: 0", so the server
    // does not wait for one.
    if (!body.empty() || method == "POST") request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return request + "\r\n" + body;
}

bool NetHttpClient::SendRequest(int fd, const std::string& request, Clock::time_point deadline, std::string& error) {
    // send may take only part of the request, so the loop carries on from the first unsent byte.
    for (size_t sent = 0; sent < request.size();) {
        if (!WaitFor(fd, POLLOUT, deadline)) {
            error = "send timed out";
            return false;
        }
        // MSG_NOSIGNAL turns a connection closed by the peer into an EPIPE error instead of a
        // SIGPIPE, which would end the process by default.
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) {
            error = "send: " + std::system_category().message(errno);
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool NetHttpClient::ReceiveAnswer(int fd, Clock::time_point deadline, std::string& answer, std::string& error) {
    // Read until the peer closes (the request asked for it) or the declared length is in.
    AnswerHead head;
    for (;;) {
        // Stops early only when a length is known: a head of 120 bytes declaring 500 is complete
        // at 620. Chunked answers and those without a length are read until the peer closes.
        if (head.end != std::string::npos && head.contentLength != std::string::npos &&
            answer.size() >= head.end + head.contentLength)
            return true;
        if (!WaitFor(fd, POLLIN, deadline)) {
            error = "answer timed out";
            return false;
        }
        char buffer[receiveChunkBytes];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n < 0) {
            error = "recv: " + std::system_category().message(errno);
            return false;
        }
        // The peer has closed. Whether the answer is whole is left to ParseAnswer, which reports a
        // missing head or a short body.
        if (n == 0) return true;
        answer.append(buffer, static_cast<size_t>(n));
        if (answer.size() > maxAnswerBytes) {
            error = "answer too large";
            return false;
        }
        // Searched again after each read until the blank line is in, since the head may arrive in
        // pieces; after that the result is kept.
        if (head.end == std::string::npos) head = ReadHead(answer);
    }
}

NetHttpClient::AnswerHead NetHttpClient::ReadHead(const std::string& answer) {
    AnswerHead head;
    const size_t blank = answer.find(headEnd);
    if (blank == std::string::npos) return head;
    head.end = blank + headEnd.size();
    // Header names are case-insensitive, so a lower-cased copy of the head is searched; the body
    // is not touched.
    const std::string lower = Lower(answer.substr(0, blank));
    size_t at = lower.find(contentLengthHeader);
    if (at != std::string::npos) {
        at += contentLengthHeader.size();
        while (at < lower.size() && lower[at] == ' ') ++at;
        size_t value = 0;
        const auto [end, parsed] = std::from_chars(lower.data() + at, lower.data() + lower.size(), value);
        // A length that is not a number or does not fit stays npos, and the body then runs to the
        // end of the connection.
        if (parsed == std::errc() && end != lower.data() + at) head.contentLength = value;
    }
    head.chunked = lower.find(chunkedHeader) != std::string::npos;
    // Chunked framing overrides a declared length, as HTTP requires; otherwise ReceiveAnswer could
    // stop in the middle of the chunks.
    if (head.chunked) head.contentLength = std::string::npos;
    return head;
}

void NetHttpClient::ParseAnswer(const std::string& answer, NetHttpResult& result) {
    result.completed = false;
    result.status = 0;
    result.body.clear();
    const AnswerHead head = ReadHead(answer);
    if (head.end == std::string::npos) {
        result.error = "no answer header";
        return;
    }
    // Status line: "HTTP/1.x CODE text".
    const size_t space = answer.find(' ');
    // Also makes sure that three characters follow the first space, so the number below is read
    // within the answer. In "HTTP/1.1 404 Not Found" the space is at 8 and the code at 9 to 11.
    if (answer.compare(0, statusLinePrefix.size(), statusLinePrefix) != 0 || space == std::string::npos ||
        space + 1 + statusCodeDigits > answer.size()) {
        result.error = "malformed status line";
        return;
    }
    const char* code = answer.data() + space + 1;
    const auto [end, parsed] = std::from_chars(code, code + statusCodeDigits, result.status);
    if (parsed != std::errc()) {
        result.error = "malformed status line";
        return;
    }
    const std::string raw = answer.substr(head.end);
    if (head.chunked) {
        if (!Dechunk(raw, result.body)) {
            result.error = "malformed chunked answer";
            return;
        }
    } else {
        // Bytes beyond the declared length are dropped.
        result.body = head.contentLength == std::string::npos ? raw : raw.substr(0, head.contentLength);
        // The part that did arrive stays in the body, but completed remains false.
        if (head.contentLength != std::string::npos && raw.size() < head.contentLength) {
            result.error = "answer cut short";
            return;
        }
    }
    result.completed = true;
    if (result.status >= errorStatus) {
        const size_t eol = answer.find("\r\n");
        // Takes the rest of the status line with its code, for example "404 Not Found".
        result.error = answer.substr(space + 1, eol - space - 1);
    }
}

}  // namespace Velmora

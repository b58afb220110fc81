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

using Clock = std::chrono::steady_clock;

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

int MsLeft(Clock::time_point deadline) {
    return static_cast<int>(
        std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
}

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
    size_t at = 0;
    for (;;) {
        const size_t eol = raw.find("\r\n", at);
        if (eol == std::string::npos) return false;
        size_t size = 0;
        const std::string line = raw.substr(at, eol - at);
        const auto [end, code] = std::from_chars(line.data(), line.data() + line.size(), size, 16);
        if (code != std::errc() || end == line.data()) return false;
        at = eol + 2;
        if (size == 0) return true;
        if (raw.size() < at + size + 2) return false;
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
    out.host = authority.substr(0, colon);
    if (colon != std::string::npos) {
        int32_t port = 0;
        const std::string digits = authority.substr(colon + 1);
        const auto [end, code] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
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
    in_addr address{};
    if (::inet_pton(AF_INET, target.host.c_str(), &address) != 1) {
        result.error = "not an IPv4 address: " + target.host;
        return result;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    Socket socket;
    socket.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket.fd < 0) {
        result.error = "socket: " + std::system_category().message(errno);
        return result;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(target.port));
    to.sin_addr = address;
    if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS) {
        result.error = "connect: " + std::system_category().message(errno);
        return result;
    }
    if (!WaitFor(socket.fd, POLLOUT, deadline)) {
        result.error = "connect timed out";
        return result;
    }
    int code = 0;
    socklen_t length = sizeof code;
    ::getsockopt(socket.fd, SOL_SOCKET, SO_ERROR, &code, &length);
    if (code != 0) {
        result.error = "connect: " + std::system_category().message(code);
        return result;
    }

    std::string request = method + " " + target.path + " HTTP/1.1\r\nHost: " + target.host + ":" +
                          std::to_string(target.port) + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : headers) request += name + ": " + value + "\r\n";
    if (!body.empty() || method == "POST") request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += "\r\n" + body;
    for (size_t sent = 0; sent < request.size();) {
        if (!WaitFor(socket.fd, POLLOUT, deadline)) {
            result.error = "send timed out";
            return result;
        }
        const ssize_t n = ::send(socket.fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) {
            result.error = "send: " + std::system_category().message(errno);
            return result;
        }
        sent += static_cast<size_t>(n);
    }

    // Read until the peer closes (the request asked for it) or the declared length is in.
    std::string answer;
    size_t headerEnd = std::string::npos;
    size_t contentLength = std::string::npos;
    bool chunked = false;
    for (;;) {
        if (headerEnd != std::string::npos && contentLength != std::string::npos &&
            answer.size() >= headerEnd + contentLength)
            break;
        if (!WaitFor(socket.fd, POLLIN, deadline)) {
            result.error = "answer timed out";
            return result;
        }
        char buffer[4096];
        const ssize_t n = ::recv(socket.fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n < 0) {
            result.error = "recv: " + std::system_category().message(errno);
            return result;
        }
        if (n == 0) break;
        answer.append(buffer, static_cast<size_t>(n));
        if (answer.size() > maxAnswerBytes) {
            result.error = "answer too large";
            return result;
        }
        if (headerEnd == std::string::npos) {
            const size_t blank = answer.find("\r\n\r\n");
            if (blank == std::string::npos) continue;
            headerEnd = blank + 4;
            const std::string head = Lower(answer.substr(0, blank));
            size_t at = head.find("\r\ncontent-length:");
            if (at != std::string::npos) {
                at += 17;
                while (at < head.size() && head[at] == ' ') ++at;
                size_t value = 0;
                const auto [end, parsed] = std::from_chars(head.data() + at, head.data() + head.size(), value);
                if (parsed == std::errc() && end != head.data() + at) contentLength = value;
            }
            chunked = head.find("\r\ntransfer-encoding: chunked") != std::string::npos;
            if (chunked) contentLength = std::string::npos;
        }
    }
    if (headerEnd == std::string::npos) {
        result.error = "no answer header";
        return result;
    }
    // Status line: "HTTP/1.x CODE text".
    const size_t space = answer.find(' ');
    if (answer.compare(0, 5, "HTTP/") != 0 || space == std::string::npos || space + 4 > answer.size()) {
        result.error = "malformed status line";
        return result;
    }
    const auto [end, parsed] = std::from_chars(answer.data() + space + 1, answer.data() + space + 4, result.status);
    if (parsed != std::errc()) {
        result.error = "malformed status line";
        return result;
    }
    const std::string raw = answer.substr(headerEnd);
    if (chunked) {
        if (!Dechunk(raw, result.body)) {
            result.error = "malformed chunked answer";
            return result;
        }
    } else {
        result.body = contentLength == std::string::npos ? raw : raw.substr(0, contentLength);
        if (contentLength != std::string::npos && raw.size() < contentLength) {
            result.error = "answer cut short";
            return result;
        }
    }
    result.completed = true;
    if (result.status >= 400) {
        const size_t eol = answer.find("\r\n");
        result.error = answer.substr(space + 1, eol - space - 1);
    }
    return result;
}

}  // namespace Velmora

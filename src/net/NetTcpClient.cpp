// NetTcpClient: a non-blocking TCP client over POSIX sockets.
#include "net/NetTcpClient.h"

#include "net/NetHostLookup.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <system_error>

namespace Velmora {

namespace {

using Clock = std::chrono::steady_clock;

std::string ErrnoText(int code) { return std::system_category().message(code); }

}  // namespace

NetTcpClient::~NetTcpClient() { Close(); }

bool NetTcpClient::StartConnect(const std::string& host, int32_t toPort, int32_t connectTimeoutMs) {
    // Drops an earlier connection, lookup and unsent bytes, so one object can be used again. Close
    // leaves `error` alone, hence the separate clear.
    Close();
    error.clear();
    port = toPort;
    if (toPort <= 0 || toPort > 65535) {
        Fail("port out of range: " + std::to_string(toPort));
        return false;
    }
    if (host.empty()) {
        Fail("no host");
        return false;
    }
    state = State::Connecting;
    // One deadline covers the name lookup and the TCP connect together.
    connectDeadline = Clock::now() + std::chrono::milliseconds(connectTimeoutMs);
    in_addr numeric{};
    // A dotted IPv4 address needs no lookup and connects at once; any other text goes to the
    // resolver, and Poll begins the connect when that is done.
    if (::inet_pton(AF_INET, host.c_str(), &numeric) == 1) return BeginSocketConnect(numeric.s_addr);
    resolver = NetHostLookup::Start(host);
    return true;
}

bool NetTcpClient::BeginSocketConnect(uint32_t addressNetworkOrder) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Fail("socket: " + ErrnoText(errno));
        return false;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = addressNetworkOrder;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
        state = State::Connected;
        return true;
    }
    // EINPROGRESS is the normal outcome of a non-blocking connect: the state stays Connecting
    // until Poll sees the socket become writable.
    if (errno == EINPROGRESS) return true;
    Fail("connect: " + ErrnoText(errno));
    return false;
}

NetTcpClient::State NetTcpClient::Poll() {
    if (state != State::Connecting) return state;
    if (resolver) {
        if (resolver->Done()) {
            const std::string address = resolver->Address();
            const std::string lookupError = resolver->Error();
            // Address and error were copied out first, as the lookup is let go here.
            resolver.reset();
            in_addr found{};
            if (address.empty() || ::inet_pton(AF_INET, address.c_str(), &found) != 1) {
                Fail(lookupError);
                return state;
            }
            if (!BeginSocketConnect(found.s_addr)) return state;
            if (state != State::Connecting) return state;
        }
    }
    if (fd >= 0) {
        // The zero timeout keeps poll from waiting. A socket turns writable when its connect
        // succeeds and also when it fails, so SO_ERROR has to tell the two apart.
        pollfd ready{fd, POLLOUT, 0};
        if (::poll(&ready, 1, 0) > 0) {
            int code = 0;
            socklen_t length = sizeof code;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &code, &length) != 0) code = errno;
            if (code == 0) {
                state = State::Connected;
                return state;
            }
            Fail("connect: " + ErrnoText(code));
            return state;
        }
    }
    // Tested last, so a connect that has completed is accepted even when this call comes after the
    // deadline.
    if (Clock::now() >= connectDeadline) Fail("connect timed out");
    return state;
}

bool NetTcpClient::Write(const uint8_t* data, size_t length, int32_t writeTimeoutMs) {
    if (state != State::Connected) return false;
    if (!HasPendingWrite()) {
        pending.clear();
        pendingOffset = 0;
        // The stall clock restarts when the queue was empty; otherwise the idle time since an
        // earlier write would count against this one.
        lastProgress = Clock::now();
    }
    pending.insert(pending.end(), data, data + length);
    return Flush(writeTimeoutMs);
}

bool NetTcpClient::Flush(int32_t writeTimeoutMs) {
    if (state != State::Connected) return false;
    while (pendingOffset < pending.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
        // SIGPIPE that could end the process.
        const ssize_t n =
            ::send(fd, pending.data() + pendingOffset, pending.size() - pendingOffset, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            pendingOffset += static_cast<size_t>(n);
            lastProgress = Clock::now();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        Fail("send: " + ErrnoText(errno));
        return false;
    }
    if (!HasPendingWrite()) {
        pending.clear();
        pendingOffset = 0;
        return true;
    }
    // This limits the time without progress, not the whole transfer: each accepted byte range
    // renews lastProgress, so a slow peer does not time out.
    if (Clock::now() - lastProgress >= std::chrono::milliseconds(writeTimeoutMs)) {
        Fail("write timed out");
        return false;
    }
    return true;
}

size_t NetTcpClient::Read(std::vector<uint8_t>& out, size_t maxBytes) {
    if (state != State::Connected) return 0;
    size_t total = 0;
    uint8_t buffer[1024];
    while (total < maxBytes) {
        // With maxBytes 1500 the first request is for 1024 bytes and, if that is filled, the next
        // for 476.
        const size_t want = std::min(sizeof buffer, maxBytes - total);
        const ssize_t n = ::recv(fd, buffer, want, MSG_DONTWAIT);
        if (n > 0) {
            out.insert(out.end(), buffer, buffer + n);
            total += static_cast<size_t>(n);
            continue;
        }
        // Zero from recv means an orderly close. Bytes read earlier in this call are still
        // counted, and the descriptor stays open until Close.
        if (n == 0) {
            error = "closed by the peer";
            state = State::Closed;
            break;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        Fail("recv: " + ErrnoText(errno));
        break;
    }
    return total;
}

void NetTcpClient::Close() {
    resolver.reset();
    if (fd >= 0) ::close(fd);
    fd = -1;
    pending.clear();
    pendingOffset = 0;
    // A Failed state is kept, so the failure can still be seen after closing.
    if (state == State::Connecting || state == State::Connected) state = State::Closed;
}

// Unsent bytes stay queued, but Write and Flush refuse by state, and the next StartConnect clears
// them through Close.
void NetTcpClient::Fail(const std::string& text) {
    error = text;
    resolver.reset();
    if (fd >= 0) ::close(fd);
    fd = -1;
    state = State::Failed;
}

}  // namespace Velmora

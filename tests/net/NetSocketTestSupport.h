/*
 * Scoped helpers: LibraryLog and ConfigRestore save global NetConfig values when built and write
 * them back when destroyed, so they must outlive the library calls they cover. Log lines come in
 * through the global NetHooks callbacks and are kept under a mutex, because library threads may
 * log while the test thread queries. RawPeer goes straight to the socket calls, so a test sees and
 * sends exact datagrams. WaitFor ties these together: a test polls the log or a peer's records
 * until the expected state shows or a deadline passes.
 */
#pragma once
// Test helpers of the sockets, threads and UPnP tests: a capture of the library's log
// lines, a raw POSIX UDP peer on 127.0.0.1 that the tests control directly, a bounded wait,
// and the NetConfig values these tests change, restored when the helper goes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/NetConfig.h"
#include "net/NetHooks.h"

namespace NetSocketTest {

// Every line the library logs while alive (notices included), from any thread.
class LibraryLog {
public:
    LibraryLog() {
        savedLevel = Velmora::NetConfig::debugLevel;
        savedInternal = Velmora::NetConfig::debugInternalLog;
        Velmora::NetConfig::debugLevel = Velmora::DebugLevel::AllInternal;
        Velmora::NetConfig::debugInternalLog = true;
        // The hooks hold this object's address, so it has to stay in place and alive for as long
        // as they are installed.
        Velmora::NetHooks::writeLog = [this](const std::string& line) { Add(line, false); };
        Velmora::NetHooks::writeErrorLog = [this](const std::string& line) { Add(line, true); };
    }
    ~LibraryLog() {
        // The hooks are cleared, not set back to earlier ones. Use one LibraryLog at a time: the
        // end of a second would also stop the first from hearing anything.
        Velmora::NetHooks::writeLog = nullptr;
        Velmora::NetHooks::writeErrorLog = nullptr;
        Velmora::NetConfig::debugLevel = savedLevel;
        Velmora::NetConfig::debugInternalLog = savedInternal;
    }
    LibraryLog(const LibraryLog&) = delete;
    LibraryLog& operator=(const LibraryLog&) = delete;

    // Returns a copy, so the caller can go through it without the lock while other threads keep
    // logging.
    std::vector<std::string> Errors() const {
        std::lock_guard lock(mutex);
        return errors;
    }
    bool HasLineContaining(const std::string& part) const {
        std::lock_guard lock(mutex);
        for (const auto& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Every line, one per row, for failure messages.
    std::string Dump() const {
        std::lock_guard lock(mutex);
        std::string all;
        for (const auto& line : lines) all += line + "\n";
        return all;
    }
    int CountLinesContaining(const std::string& part) const {
        std::lock_guard lock(mutex);
        int count = 0;
        // Counts lines, not occurrences: a line that holds the part twice adds one.
        for (const auto& line : lines) count += line.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

private:
    void Add(const std::string& line, bool error) {
        // Error lines go into both lists, so the text searches find them too, while Errors() gives
        // them alone.
        std::lock_guard lock(mutex);
        lines.push_back(line);
        if (error) errors.push_back(line);
    }

    mutable std::mutex mutex;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    Velmora::DebugLevel savedLevel;
    bool savedInternal;
};

// The NetConfig fields the socket and UPnP tests change, put back at the end of a test.
class ConfigRestore {
public:
    ConfigRestore()
        : enableSimulator(Velmora::NetConfig::enableSimulator),
          pingMin(Velmora::NetConfig::simulatorPingMinMs),
          pingMax(Velmora::NetConfig::simulatorPingMaxMs),
          lossMin(Velmora::NetConfig::simulatorPacketLossMinPercent),
          lossMax(Velmora::NetConfig::simulatorPacketLossMaxPercent),
          packetsStats(Velmora::NetConfig::debugPacketsStats),
          discoverTimeout(Velmora::NetConfig::upnpDiscoverTimeoutMs),
          backgroundTimeout(Velmora::NetConfig::upnpDiscoverInBackgroundTimeoutMs) {}
    ~ConfigRestore() {
        Velmora::NetConfig::enableSimulator = enableSimulator;
        Velmora::NetConfig::simulatorPingMinMs = pingMin;
        Velmora::NetConfig::simulatorPingMaxMs = pingMax;
        Velmora::NetConfig::simulatorPacketLossMinPercent = lossMin;
        Velmora::NetConfig::simulatorPacketLossMaxPercent = lossMax;
        Velmora::NetConfig::debugPacketsStats = packetsStats;
        Velmora::NetConfig::upnpDiscoverTimeoutMs = discoverTimeout;
        Velmora::NetConfig::upnpDiscoverInBackgroundTimeoutMs = backgroundTimeout;
    }

private:
    bool enableSimulator;
    int32_t pingMin, pingMax, lossMin, lossMax;
    bool packetsStats;
    int32_t discoverTimeout, backgroundTimeout;
};

// Polls about every 2 ms on the calling thread. The condition is tested before the clock, so one
// that already holds succeeds even with a timeout of 0, and once more after the deadline, so a
// change during the last sleep still counts.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

struct RawDatagram {
    // The ip and port below are the sender's, ready to be used as the target of a reply.
    std::vector<uint8_t> data;
    std::string ip;
    int port = 0;
    std::string Text() const { return std::string(data.begin(), data.end()); }
};

// A plain POSIX UDP socket, independent of the code under test.
class RawPeer {
public:
    // Bound to ip:port (port 0: a free one).
    explicit RawPeer(const std::string& ip = "127.0.0.1", int port = 0, bool reuse = false) {
        fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        // The option has an effect on the bind only if it is set before it.
        if (reuse) {
            int on = 1;
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        ::inet_pton(AF_INET, ip.c_str(), &address.sin_addr);
        // A failed socket or bind does not throw; it leaves bound false, so check Bound() before
        // relying on the port.
        bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // Reads the address back, because with port 0 the kernel chooses the number during bind.
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        localPort = ntohs(address.sin_port);
    }
    ~RawPeer() {
        if (fd >= 0) ::close(fd);
    }
    // The object owns the descriptor; a copy would close it twice.
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    bool Bound() const { return bound; }
    int Port() const { return localPort; }

    bool SendTo(const std::string& ip, int port, const std::vector<uint8_t>& data) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        ::inet_pton(AF_INET, ip.c_str(), &address.sin_addr);
        // True means the kernel took the whole datagram, not that it was delivered.
        return ::sendto(fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address) ==
               static_cast<ssize_t>(data.size());
    }
    bool SendTo(const std::string& ip, int port, const std::string& text) {
        return SendTo(ip, port, std::vector<uint8_t>(text.begin(), text.end()));
    }

    // One datagram within timeoutMs, or none.
    std::optional<RawDatagram> Receive(int timeoutMs) {
        pollfd ready{fd, POLLIN, 0};
        // Both a timeout (0) and a poll error (-1) come back as none.
        if (::poll(&ready, 1, timeoutMs) <= 0) return std::nullopt;
        // Larger than the biggest UDP payload over IPv4, 65507 bytes, so no datagram is cut.
        std::vector<uint8_t> buffer(65536);
        sockaddr_in from{};
        socklen_t length = sizeof from;
        ssize_t n = ::recvfrom(fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        // An empty datagram gives n = 0 and is returned with empty data; a negative n is the
        // failure.
        if (n < 0) return std::nullopt;
        buffer.resize(static_cast<size_t>(n));
        char ip[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &from.sin_addr, ip, sizeof ip);
        return RawDatagram{std::move(buffer), ip, ntohs(from.sin_port)};
    }

private:
    int fd = -1;
    bool bound = false;
    int localPort = 0;
};

// A UDP port that was free a moment ago.
inline int FreePort() {
    // The probe closes its socket as the function returns, so the number is not reserved and the
    // caller should bind it soon.
    RawPeer probe;
    return probe.Port();
}

inline std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace NetSocketTest

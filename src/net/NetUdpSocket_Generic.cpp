#include "net/NetUdpSocket_Generic.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/sock_diag.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/udp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "net/NetConfig.h"
#include "net/NetDatagram.h"
#include "net/QorNet.h"

namespace Velmora {

namespace {

constexpr int maxDatagram = 65536;

std::string ErrnoText(int code) {
    return std::system_category().message(code);
}

void LogError(const std::string& text) {
    QorNet::InternalLogError(text);
}

// Parses dotted IPv4 text; the empty text is the any-address.
bool ParseAddress(const std::string& ip, in_addr& out, std::string* error) {
    if (ip.empty()) {
        out.s_addr = htonl(INADDR_ANY);
        return true;
    }
    if (inet_pton(AF_INET, ip.c_str(), &out) == 1) return true;
    if (error) *error = "not an IPv4 address: '" + ip + "'";
    return false;
}

bool MakeAddress(const NetEndPoint& endPoint, sockaddr_in& out, std::string* error) {
    out = {};
    out.sin_family = AF_INET;
    if (endPoint.GetPort() < 0 || endPoint.GetPort() > 65535) {
        if (error) *error = "port out of range: " + std::to_string(endPoint.GetPort());
        return false;
    }
    out.sin_port = htons(static_cast<uint16_t>(endPoint.GetPort()));
    return ParseAddress(endPoint.GetIP(), out.sin_addr, error);
}

NetEndPoint EndPointOf(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return NetEndPoint(text, ntohs(address.sin_port));
}

bool IsLoopback(const in_addr& address) {
    return (ntohl(address.s_addr) >> 24) == 127;
}

std::string AddressText(const in_addr& address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

// A draw from [min, max); a range that is empty or reversed gives min.
int DrawInRange(std::mt19937& rand, int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(rand);
}

// The text form of a sender's address, made again only when the address changes (the
// datagrams of a batch mostly come from the same peers).
class EndPointCache {
public:
    const NetEndPoint& Of(const sockaddr_in& address) {
        if (!valid || address.sin_addr.s_addr != last.sin_addr.s_addr || address.sin_port != last.sin_port) {
            last = address;
            endPoint = EndPointOf(address);
            valid = true;
        }
        return endPoint;
    }

private:
    sockaddr_in last{};
    NetEndPoint endPoint;
    bool valid = false;
};

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Joins or leaves (IP_ADD_MEMBERSHIP / IP_DROP_MEMBERSHIP) a multicast group on the
// interface at localAddress (empty: the system's default interface).
bool ChangeMembership(int fd, int option, const std::string& group, const std::string& localAddress,
                      const char* verb, std::string* error) {
    if (fd < 0) {
        SetError(error, "socket is closed");
        return false;
    }
    ip_mreq request{};
    if (group.empty()) {
        SetError(error, "not an IPv4 address: ''");
        return false;
    }
    if (!ParseAddress(group, request.imr_multiaddr, error)) return false;
    if (!ParseAddress(localAddress, request.imr_interface, error)) return false;
    if (::setsockopt(fd, IPPROTO_IP, option, &request, sizeof request) != 0) {
        SetError(error, std::string(verb) + " " + group + ": " + ErrnoText(errno));
        return false;
    }
    return true;
}

}  // namespace

// The asynchronous receive worker of one socket: one thread that waits for a receive to be
// begun, waits for a datagram (or the stop signal of Close), reads it and runs the
// completion callback outside every lock. The thread keeps the record alive; the socket's
// fd stays open until the thread has stopped (or, when Close runs inside a callback, until
// the thread can no longer reach it).
struct NetUdpSocket_Generic::Receiver {
    int fd = -1;
    int wakeRead = -1;
    int wakeWrite = -1;
    std::mutex mutex;
    std::condition_variable cv;
    bool stopping = false;
    std::shared_ptr<NetAsyncResult> pending;
    NetAsyncCallback callback;
    std::thread thread;

    ~Receiver() {
        if (wakeRead >= 0) ::close(wakeRead);
        if (wakeWrite >= 0) ::close(wakeWrite);
    }

    bool IsStopping() {
        std::lock_guard lock(mutex);
        return stopping;
    }

    // A pending receive is abandoned: its callback is not called. Waits for a callback that
    // is running on the worker, unless called from that callback.
    void Stop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            pending.reset();
            callback = nullptr;
        }
        cv.notify_all();
        char byte = 1;
        [[maybe_unused]] ssize_t written = ::write(wakeWrite, &byte, 1);
        if (!thread.joinable()) return;
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();
        else
            thread.join();
    }

    static void Run(std::shared_ptr<Receiver> self) {
        std::vector<uint8_t> buffer(maxDatagram);
        for (;;) {
            {
                std::unique_lock lock(self->mutex);
                self->cv.wait(lock, [&] { return self->stopping || self->pending; });
                if (self->stopping) return;
            }
            pollfd fds[2] = {{self->fd, POLLIN, 0}, {self->wakeRead, POLLIN, 0}};
            int ready = ::poll(fds, 2, -1);
            if (ready < 0 && errno == EINTR) continue;
            if (self->IsStopping()) return;

            std::vector<uint8_t> data;
            NetEndPoint sender;
            std::string error;
            if (ready < 0) {
                error = "poll: " + ErrnoText(errno);
            } else if (fds[0].revents & (POLLNVAL)) {
                error = "socket is closed";
            } else {
                sockaddr_in from{};
                socklen_t fromLength = sizeof from;
                ssize_t n = ::recvfrom(self->fd, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                       reinterpret_cast<sockaddr*>(&from), &fromLength);
                if (n < 0) {
                    int code = errno;
                    if (code == EAGAIN || code == EWOULDBLOCK || code == EINTR) continue;
                    // The peer's port was unreachable (reported after an earlier send): an
                    // empty datagram without error, as the blocking receive ignores it.
                    if (code != ECONNREFUSED)
                        error = "SocketException code=" + std::to_string(code) + " " + ErrnoText(code);
                } else {
                    data.assign(buffer.begin(), buffer.begin() + n);
                    sender = EndPointOf(from);
                }
            }

            std::shared_ptr<NetAsyncResult> result;
            NetAsyncCallback done;
            {
                std::lock_guard lock(self->mutex);
                if (self->stopping) return;
                result = std::move(self->pending);
                done = std::move(self->callback);
                self->pending.reset();
                self->callback = nullptr;
            }
            result->data = std::move(data);
            result->sender = std::move(sender);
            result->error = std::move(error);
            result->completed.store(true);
            // The callback runs on this worker thread: an exception leaving it would end
            // the process, so it is logged and the worker goes on.
            try {
                if (done) done(result);
            } catch (const std::exception& e) {
                QorNet::InternalLogError(std::string("NetUdpSocket.BeginReceive: callback exception ") + e.what());
            } catch (...) {
                QorNet::InternalLogError("NetUdpSocket.BeginReceive: callback exception");
            }
        }
    }
};

// The records of one batched system call: one message, two parts and one address per
// datagram, and for receiving the slots the datagrams are read into.
struct NetUdpSocket_Generic::Batch {
    mmsghdr messages[batchSize] = {};
    iovec parts[maxBatchParts] = {};
    sockaddr_in addresses[batchSize] = {};
    // Sending: per message, its first datagram, how many datagrams it carries and the
    // segment size it asks for.
    int32_t firstDatagram[batchSize] = {};
    int32_t datagramsIn[batchSize] = {};
    struct Control {
        alignas(cmsghdr) unsigned char bytes[CMSG_SPACE(sizeof(uint16_t))];
    } controls[batchSize] = {};
    // Receiving: the slots the messages are read into, each message's run length (what
    // the system put in its control data), and the senders; with coalesced runs, the
    // messages of the last call not yet handed out in full (from message `nextMessage`,
    // at byte `nextOffset` of it).
    std::vector<uint8_t> slots;
    int32_t slotSize = batchSlotSize;
    int32_t slotsCount = batchSize;
    struct ReceiveControl {
        alignas(cmsghdr) unsigned char bytes[CMSG_SPACE(sizeof(int))];
    } receiveControls[batchSize] = {};
    int32_t received = 0;
    int32_t nextMessage = 0;
    int32_t nextOffset = 0;
    EndPointCache senders;
};

NetUdpSocket_Generic::NetUdpSocket_Generic(int32_t port, bool enablebroadcast, bool notExclusive,
                                           std::string* error) {
    Open(NetEndPoint(port), enablebroadcast, notExclusive, error);
}

NetUdpSocket_Generic::NetUdpSocket_Generic(const NetEndPoint& endPoint, bool enablebroadcast, bool notExclusive,
                                           std::string* error) {
    Open(endPoint, enablebroadcast, notExclusive, error);
}

NetUdpSocket_Generic::~NetUdpSocket_Generic() {
    Close();
    if (wakeFd >= 0) ::close(wakeFd);
}

int NetUdpSocket_Generic::WakeDescriptor() {
    // Made on first use: only a socket that a thread waits on needs one.
    std::call_once(wakeOnce, [this] {
        wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (wakeFd < 0) LogError("NetUdpSocket: eventfd exception " + ErrnoText(errno) + " (waits are plain sleeps)");
    });
    return wakeFd;
}

bool NetUdpSocket_Generic::WaitForData(int32_t timeoutMs) {
    if (timeoutMs <= 0) return true;
    const int wakeFd = WakeDescriptor();
    pollfd fds[2] = {};
    nfds_t count = 0;
    if (wakeFd >= 0) fds[count++] = {wakeFd, POLLIN, 0};
    const int fd = socket;
    const bool onSocket = fd >= 0 && !NetConfig::enableSimulator;
    if (onSocket) fds[count++] = {fd, POLLIN, 0};
    if (count == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return true;
    }
    const int ready = ::poll(fds, count, timeoutMs);
    if (ready < 0 && errno != EINTR) {
        LogError("NetUdpSocket.WaitForData: poll exception " + ErrnoText(errno));
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return true;
    }
    if (wakeFd >= 0 && (fds[0].revents & POLLIN) != 0) {
        // Cleared before the caller's work, so a wake asked for during that work is kept.
        wakePending.store(false);
        uint64_t value = 0;
        if (::read(wakeFd, &value, sizeof value) < 0 && errno != EAGAIN)
            LogError("NetUdpSocket.WaitForData: wake read exception " + ErrnoText(errno));
    }
    // Only a wait that ran out on the socket itself knows that nothing is waiting there.
    return ready != 0 || !onSocket;
}

void NetUdpSocket_Generic::Wake() {
    const int wakeFd = WakeDescriptor();
    if (wakeFd < 0 || wakePending.exchange(true)) return;
    const uint64_t one = 1;
    if (::write(wakeFd, &one, sizeof one) < 0) {
        wakePending.store(false);
        LogError("NetUdpSocket.Wake: write exception " + ErrnoText(errno));
    }
}

void NetUdpSocket_Generic::Initialize() {
    getPrivateIPFun = &NetUdpSocket_Generic::GetPrivateIP_Generic;
    constructorFun1 = &NetUdpSocket_Generic::Constructor1;
    constructorFun2 = &NetUdpSocket_Generic::Constructor2;
}

std::shared_ptr<NetUdpSocket> NetUdpSocket_Generic::Constructor1(int32_t port, bool enableBroadcast,
                                                                 bool notExclusive, std::string* error) {
    auto socket = std::make_shared<NetUdpSocket_Generic>(port, enableBroadcast, notExclusive, error);
    if (!socket->IsOpen()) return nullptr;
    return socket;
}

std::shared_ptr<NetUdpSocket> NetUdpSocket_Generic::Constructor2(const NetEndPoint& endPoint, bool enableBroadcast,
                                                                 bool notExclusive, std::string* error) {
    auto socket = std::make_shared<NetUdpSocket_Generic>(endPoint, enableBroadcast, notExclusive, error);
    if (!socket->IsOpen()) return nullptr;
    return socket;
}

bool NetUdpSocket_Generic::Open(const NetEndPoint& local, bool enablebroadcast, bool notExclusive,
                                std::string* error) {
    sockaddr_in address{};
    if (!MakeAddress(local, address, error)) return false;
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        SetError(error, "socket: " + ErrnoText(errno));
        return false;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // POSIX has no exclusive-use switch on a socket, so of the three settings that share
    // an address only address reuse has something to do here.
    if (notExclusive) {
        int on = 1;
        if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0)
            LogError("NetUdpSocket: set ReuseAddress opt exception " + ErrnoText(errno));
    }
    if (enablebroadcast) {
        int on = 1;
        if (::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
            SetError(error, "set broadcast: " + ErrnoText(errno));
            ::close(fd);
            return false;
        }
    }
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        SetError(error, "bind " + local.ToString() + ": " + ErrnoText(errno));
        ::close(fd);
        return false;
    }
    socket = fd;
    receiveBuffer.resize(maxDatagram);
    return true;
}

std::string NetUdpSocket_Generic::GetPrivateIP_Generic() {
    // The host name first, as the system resolves it; on Debian it often resolves to
    // 127.0.1.1, and a loopback address must never be advertised to peers, so loopback
    // results (127.0.0.0/8) are passed over here and below.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) {
        LogError("NetUdpSocket: GetPrivateIP_Generic #1 exception " + ErrnoText(errno));
    } else if (host[0] != '\0') {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo* found = nullptr;
        int status = ::getaddrinfo(host, nullptr, &hints, &found);
        if (status != 0) {
            LogError(std::string("NetUdpSocket: GetPrivateIP_Generic #1 exception ") + ::gai_strerror(status));
        } else {
            std::string result;
            for (addrinfo* entry = found; entry; entry = entry->ai_next) {
                if (entry->ai_family != AF_INET || !entry->ai_addr) continue;
                const in_addr& address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr;
                if (IsLoopback(address)) continue;
                result = AddressText(address);
                break;
            }
            ::freeaddrinfo(found);
            if (!result.empty()) return result;
        }
    }

    // Then every interface in the order the system lists them, whatever its state.
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        LogError("NetUdpSocket: GetPrivateIP_Generic #2 exception " + ErrnoText(errno));
        return {};
    }
    std::string result;
    for (ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        const in_addr& address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
        if (IsLoopback(address)) continue;
        result = AddressText(address);
        break;
    }
    ::freeifaddrs(interfaces);
    return result;
}

std::string NetUdpSocket_Generic::GetDefaultGatewayIP() {
    return {};
}

bool NetUdpSocket_Generic::ConnectBroadcast(int32_t port, std::string* error) {
    if (socket < 0) {
        SetError(error, "socket is closed");
        return false;
    }
    sockaddr_in address{};
    if (!MakeAddress(NetEndPoint("255.255.255.255", port), address, error)) return false;
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        SetError(error, "connect 255.255.255.255:" + std::to_string(port) + ": " + ErrnoText(errno));
        return false;
    }
    return true;
}

bool NetUdpSocket_Generic::SetMulticastInterface(const std::string& address, std::string* error) {
    if (socket < 0) {
        SetError(error, "socket is closed");
        return false;
    }
    in_addr interface{};
    if (address.empty() || !ParseAddress(address, interface, error)) {
        if (address.empty()) SetError(error, "not an IPv4 address: ''");
        return false;
    }
    if (::setsockopt(socket, IPPROTO_IP, IP_MULTICAST_IF, &interface, sizeof interface) != 0) {
        SetError(error, "set multicast interface " + address + ": " + ErrnoText(errno));
        return false;
    }
    return true;
}

bool NetUdpSocket_Generic::JoinMulticastGroup(const std::string& multicastGroup, const std::string& localAddress,
                                              std::string* error) {
    if (!ChangeMembership(socket, IP_ADD_MEMBERSHIP, multicastGroup, localAddress, "join", error)) return false;
    joinedGroups[multicastGroup] = localAddress;
    return true;
}

bool NetUdpSocket_Generic::DropMulticastGroup(const std::string& multicastGroup, std::string* error) {
    // Leave on the interface the group was joined on: the kernel matches the membership by
    // interface, and the default one need not be the one that was joined.
    auto joined = joinedGroups.find(multicastGroup);
    const std::string interface = joined != joinedGroups.end() ? joined->second : std::string();
    if (!ChangeMembership(socket, IP_DROP_MEMBERSHIP, multicastGroup, interface, "drop", error)) return false;
    if (joined != joinedGroups.end()) joinedGroups.erase(joined);
    return true;
}

void NetUdpSocket_Generic::Close() {
    int fd = socket.exchange(-1);
    if (fd < 0) return;
    if (receiver) receiver->Stop();
    ::close(fd);
    simulatorReceivedPackets.reset();
    currReceiveSimulatorPacket.reset();
}

std::vector<uint8_t> NetUdpSocket_Generic::Receive(NetEndPoint& endPoint) {
    return Receive(endPoint, true);
}

std::vector<uint8_t> NetUdpSocket_Generic::Receive(NetEndPoint& endPoint, bool checkSimulator) {
    if (checkSimulator && NetConfig::enableSimulator) {
        if (!currReceiveSimulatorPacket) return {};
        QueuedPacket packet = std::move(*currReceiveSimulatorPacket);
        currReceiveSimulatorPacket.reset();
        endPoint = std::move(packet.endPoint);
        return std::move(packet.data);
    }
    int fd = socket;
    if (fd < 0) {
        LogError("NetUdpSocket: socket.Receive exception socket is closed");
        return {};
    }
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    ssize_t n;
    do {
        fromLength = sizeof from;
        n = ::recvfrom(fd, receiveBuffer.data(), receiveBuffer.size(), 0, reinterpret_cast<sockaddr*>(&from),
                       &fromLength);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        int code = errno;
        // The POSIX form of "the peer's port was unreachable" after an earlier send.
        if (code != ECONNREFUSED)
            LogError("NetUdpSocket: socket.Receive SocketException code=" + std::to_string(code) + " " +
                     ErrnoText(code));
        return {};
    }
    endPoint = EndPointOf(from);
    if (NetConfig::debugPacketsStats)
        CountTraffic(static_cast<int32_t>(n), statsReceivedBytesTotal, statsReceivedBytesCurr,
                     statsReceivedBytesPerSec, statsReceivedBytesLastTime);
    return std::vector<uint8_t>(receiveBuffer.begin(), receiveBuffer.begin() + n);
}

int32_t NetUdpSocket_Generic::Send(const std::vector<uint8_t>& data, int32_t length, const NetEndPoint& endPoint) {
    return SendTo(data, length, &endPoint);
}

int32_t NetUdpSocket_Generic::Send(const std::vector<uint8_t>& data, int32_t length) {
    return SendTo(data, length, nullptr);
}

int32_t NetUdpSocket_Generic::SendTo(const std::vector<uint8_t>& data, int32_t length, const NetEndPoint* endPoint) {
    if (NetConfig::debugPacketsStats)
        CountTraffic(length, statsSendBytesTotal, statsSendBytesCurr, statsSendBytesPerSec, statsSendBytesLastTime);
    int fd = socket;
    if (fd < 0) {
        LogError("NetUdpSocket: socket.Send endPoint exception socket is closed");
        return 0;
    }
    if (length < 0 || static_cast<size_t>(length) > data.size()) {
        LogError("NetUdpSocket: socket.Send endPoint exception length " + std::to_string(length) +
                 " outside the data of " + std::to_string(data.size()) + " bytes");
        return 0;
    }
    sockaddr_in address{};
    if (endPoint) {
        std::string error;
        if (!MakeAddress(*endPoint, address, &error)) {
            LogError("NetUdpSocket: socket.Send endPoint exception " + error);
            return 0;
        }
    }
    ssize_t sent;
    do {
        sent = endPoint ? ::sendto(fd, data.data(), static_cast<size_t>(length), 0,
                                   reinterpret_cast<sockaddr*>(&address), sizeof address)
                        : ::send(fd, data.data(), static_cast<size_t>(length), 0);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) {
        int code = errno;
        LogError("NetUdpSocket: socket.Send endPoint SocketException code=" + std::to_string(code) + " " +
                 ErrnoText(code));
        return 0;
    }
    return static_cast<int32_t>(sent);
}

int32_t NetUdpSocket_Generic::SendMany(const NetOutgoingDatagram* datagrams, int32_t count) {
    int fd = socket;
    if (fd < 0) {
        LogError("NetUdpSocket: socket.Send endPoint exception socket is closed");
        return 0;
    }
    if (!sendBatch) sendBatch = std::make_unique<Batch>();
    Batch& batch = *sendBatch;
    int32_t sent = 0;
    int32_t next = 0;
    while (next < count) {
        // One call's worth of messages. Consecutive datagrams of one size to one end point
        // share a message that the system cuts into them (UDP segmentation offload; the
        // last of a run may be shorter): the datagrams are the same, the work per datagram
        // much smaller. A datagram whose end point is not an address is logged and left
        // out, as Send would.
        int32_t messages = 0;
        int32_t partsUsed = 0;
        while (next < count && messages < batchSize && partsUsed + 2 <= maxBatchParts) {
            const NetOutgoingDatagram& d = datagrams[next];
            if (!d.endPoint) {
                ++next;
                continue;
            }
            sockaddr_in& address = batch.addresses[messages];
            if (messages > 0 && *d.endPoint == *datagrams[batch.firstDatagram[messages - 1]].endPoint) {
                address = batch.addresses[messages - 1];
            } else {
                std::string error;
                if (!MakeAddress(*d.endPoint, address, &error)) {
                    LogError("NetUdpSocket: socket.Send endPoint exception " + error);
                    ++next;
                    continue;
                }
            }
            const int32_t size = d.headLength + d.bodyLength;
            const int32_t firstPart = partsUsed;
            const auto addParts = [&](const NetOutgoingDatagram& g) {
                batch.parts[partsUsed++] = {const_cast<uint8_t*>(g.head), static_cast<size_t>(g.headLength)};
                if (g.bodyLength > 0)
                    batch.parts[partsUsed++] = {const_cast<uint8_t*>(g.body), static_cast<size_t>(g.bodyLength)};
            };
            batch.firstDatagram[messages] = next;
            addParts(d);
            ++next;
            int32_t group = 1;
            int64_t groupBytes = size;
            while (segmentationOffload && size > 0 && next < count && group < maxSegments &&
                   partsUsed + 2 <= maxBatchParts && groupBytes + size <= maxSegmentedBytes) {
                const NetOutgoingDatagram& e = datagrams[next];
                const int32_t eSize = e.headLength + e.bodyLength;
                if (!e.endPoint || !(*e.endPoint == *d.endPoint) || eSize > size || eSize == 0) break;
                addParts(e);
                ++next;
                ++group;
                groupBytes += eSize;
                if (eSize < size) break;  // a shorter one ends the run
            }
            batch.datagramsIn[messages] = group;
            msghdr& header = batch.messages[messages].msg_hdr;
            header = {};
            header.msg_name = &address;
            header.msg_namelen = sizeof address;
            header.msg_iov = &batch.parts[firstPart];
            header.msg_iovlen = static_cast<size_t>(partsUsed - firstPart);
            if (group > 1) {
                header.msg_control = batch.controls[messages].bytes;
                header.msg_controllen = sizeof batch.controls[messages].bytes;
                cmsghdr* control = CMSG_FIRSTHDR(&header);
                control->cmsg_level = SOL_UDP;
                control->cmsg_type = UDP_SEGMENT;
                control->cmsg_len = CMSG_LEN(sizeof(uint16_t));
                const auto segment = static_cast<uint16_t>(size);
                std::memcpy(CMSG_DATA(control), &segment, sizeof segment);
            }
            ++messages;
        }
        // The socket blocks, so a call ends early only at an error, which belongs to the
        // first message it did not send: that one is logged and skipped. A system that
        // cannot cut messages into datagrams says so on the first one that asks: from then
        // on this socket sends each datagram alone, starting again with that one.
        int32_t done = 0;
        bool restart = false;
        while (done < messages) {
            int n = ::sendmmsg(fd, batch.messages + done, static_cast<unsigned>(messages - done), 0);
            if (n < 0) {
                int code = errno;
                if (code == EINTR) continue;
                if (batch.datagramsIn[done] > 1 && (code == EIO || code == EINVAL || code == ENOPROTOOPT)) {
                    segmentationOffload = false;
                    next = batch.firstDatagram[done];
                    restart = true;
                    break;
                }
                LogError("NetUdpSocket: socket.Send endPoint SocketException code=" + std::to_string(code) + " " +
                         ErrnoText(code));
                ++done;
                continue;
            }
            for (int k = 0; k < n; ++k) {
                sent += batch.datagramsIn[done + k];
                if (NetConfig::debugPacketsStats) {
                    int64_t messageBytes = 0;
                    const msghdr& header = batch.messages[done + k].msg_hdr;
                    for (size_t part = 0; part < header.msg_iovlen; ++part) messageBytes += header.msg_iov[part].iov_len;
                    CountTraffic(static_cast<int32_t>(messageBytes), statsSendBytesTotal, statsSendBytesCurr,
                                 statsSendBytesPerSec, statsSendBytesLastTime);
                }
            }
            done += n;
        }
        if (restart) continue;
    }
    return sent;
}

int32_t NetUdpSocket_Generic::ReceiveMany(NetIncomingDatagram* out, int32_t max) {
    // The simulator delays and drops datagrams one by one as they are polled.
    if (NetConfig::enableSimulator) return NetUdpSocket::ReceiveMany(out, max);
    int fd = socket;
    if (fd < 0 || max <= 0) return 0;
    if (!receiveBatch) {
        receiveBatch = std::make_unique<Batch>();
        // Runs of equal datagrams that a peer sent as one cut message may stay one message
        // on the way in (receive offload): fewer, larger slots then, split here again.
        int on = 1;
        if (::setsockopt(fd, IPPROTO_UDP, UDP_GRO, &on, sizeof on) == 0) {
            receiveBatch->slotSize = coalescedSlotSize;
            receiveBatch->slotsCount = coalescedSlots;
        }
        receiveBatch->slots.resize(static_cast<size_t>(receiveBatch->slotsCount) *
                                   static_cast<size_t>(receiveBatch->slotSize));
    }
    Batch& batch = *receiveBatch;
    for (;;) {
        if (batch.nextMessage < batch.received) return HandOutReceived(out, max);
        const int32_t wanted = batch.slotsCount;
        for (int32_t i = 0; i < wanted; ++i) {
            batch.parts[i] = {batch.slots.data() + static_cast<size_t>(i) * static_cast<size_t>(batch.slotSize),
                              static_cast<size_t>(batch.slotSize)};
            msghdr& header = batch.messages[i].msg_hdr;
            header = {};
            header.msg_name = &batch.addresses[i];
            header.msg_namelen = sizeof batch.addresses[i];
            header.msg_iov = &batch.parts[i];
            header.msg_iovlen = 1;
            header.msg_control = batch.receiveControls[i].bytes;
            header.msg_controllen = sizeof batch.receiveControls[i].bytes;
        }
        int n = -1;
        // A pending "port unreachable" from an earlier send is reported by the call instead
        // of datagrams; it is ignored, as Receive ignores it, and the call made again.
        for (int attempt = 0; attempt < 8 && n < 0; ++attempt) {
            n = ::recvmmsg(fd, batch.messages, static_cast<unsigned>(wanted), MSG_DONTWAIT, nullptr);
            if (n >= 0) break;
            int code = errno;
            if (code == EAGAIN || code == EWOULDBLOCK) return 0;
            if (code == EINTR || code == ECONNREFUSED) continue;
            LogError("NetUdpSocket: socket.Receive SocketException code=" + std::to_string(code) + " " +
                     ErrnoText(code));
            return 0;
        }
        if (n <= 0) return 0;
        batch.received = n;
        batch.nextMessage = 0;
        batch.nextOffset = 0;
        const int32_t stored = HandOutReceived(out, max);
        // Only empty or oversized datagrams in a full batch: there may be more behind them.
        if (stored > 0 || n < wanted) return stored;
    }
}

int32_t NetUdpSocket_Generic::HandOutReceived(NetIncomingDatagram* out, int32_t max) {
    Batch& batch = *receiveBatch;
    int32_t stored = 0;
    int64_t bytes = 0;
    while (batch.nextMessage < batch.received && stored < max) {
        const int32_t i = batch.nextMessage;
        mmsghdr& message = batch.messages[i];
        const auto length = static_cast<int32_t>(message.msg_len);
        // The run's datagram length, when the system kept a run as one message.
        int32_t segment = 0;
        for (cmsghdr* c = CMSG_FIRSTHDR(&message.msg_hdr); c; c = CMSG_NXTHDR(&message.msg_hdr, c)) {
            if (c->cmsg_level == IPPROTO_UDP && c->cmsg_type == UDP_GRO) {
                int value = 0;
                std::memcpy(&value, CMSG_DATA(c), sizeof value);
                segment = value;
            }
        }
        const auto* base = static_cast<const uint8_t*>(batch.parts[i].iov_base);
        if (segment <= 0 || segment >= length) {
            // One datagram; one longer than a session ever sends is dropped, counted as far
            // as a plain slot would have read it.
            if (batch.nextOffset == 0) {
                if (length > batchSlotSize || (message.msg_hdr.msg_flags & MSG_TRUNC)) {
                    bytes += std::min(length, batchSlotSize);
                    LogError("NetUdpSocket: socket.Receive exception datagram longer than " +
                             std::to_string(batchSlotSize) + " bytes dropped");
                } else if (length > 0) {
                    bytes += length;
                    NetIncomingDatagram& d = out[stored++];
                    d.data = base;
                    d.length = length;
                    d.endPoint = batch.senders.Of(batch.addresses[i]);
                }
            }
            ++batch.nextMessage;
            batch.nextOffset = 0;
            continue;
        }
        // A run: datagrams of `segment` bytes, the last one possibly shorter.
        const NetEndPoint& from = batch.senders.Of(batch.addresses[i]);
        while (batch.nextOffset < length && stored < max) {
            const int32_t part = std::min(segment, length - batch.nextOffset);
            NetIncomingDatagram& d = out[stored++];
            d.data = base + batch.nextOffset;
            d.length = part;
            d.endPoint = from;
            bytes += part;
            batch.nextOffset += part;
        }
        if (batch.nextOffset >= length) {
            ++batch.nextMessage;
            batch.nextOffset = 0;
        }
    }
    if (NetConfig::debugPacketsStats && bytes > 0)
        CountTraffic(static_cast<int32_t>(bytes), statsReceivedBytesTotal, statsReceivedBytesCurr,
                     statsReceivedBytesPerSec, statsReceivedBytesLastTime);
    return stored;
}

void NetUdpSocket_Generic::RequestBuffers(int32_t bytes, int32_t& grantedReceive, int32_t& grantedSend) {
    grantedReceive = 0;
    grantedSend = 0;
    int fd = socket;
    if (fd < 0) return;
    // The system caps the request at its own limit (on Linux net.core.rmem_max and
    // wmem_max) and reports the size it keeps, which counts its bookkeeping too.
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) != 0)
        LogError("NetUdpSocket: set ReceiveBufferSize opt exception " + ErrnoText(errno));
    if (::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes) != 0)
        LogError("NetUdpSocket: set SendBufferSize opt exception " + ErrnoText(errno));
    socklen_t length = sizeof grantedReceive;
    if (::getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &grantedReceive, &length) != 0) grantedReceive = 0;
    length = sizeof grantedSend;
    if (::getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &grantedSend, &length) != 0) grantedSend = 0;
}

int64_t NetUdpSocket_Generic::GetReceiveDrops() {
    int fd = socket;
    if (fd < 0) return -1;
    uint32_t memory[SK_MEMINFO_VARS] = {};
    socklen_t length = sizeof memory;
    if (::getsockopt(fd, SOL_SOCKET, SO_MEMINFO, memory, &length) != 0 ||
        length < static_cast<socklen_t>((SK_MEMINFO_DROPS + 1) * sizeof(uint32_t)))
        return -1;
    return memory[SK_MEMINFO_DROPS];
}

std::shared_ptr<NetAsyncResult> NetUdpSocket_Generic::BeginReceive(NetAsyncCallback callback,
                                                                   std::shared_ptr<void> state, std::string* error) {
    if (!receiver) {
        int fd = socket;
        if (fd < 0) {
            SetError(error, "socket is closed");
            return nullptr;
        }
        auto made = std::make_shared<Receiver>();
        made->fd = fd;
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            SetError(error, "pipe: " + ErrnoText(errno));
            return nullptr;
        }
        made->wakeRead = pipeFds[0];
        made->wakeWrite = pipeFds[1];
        ::fcntl(made->wakeRead, F_SETFD, FD_CLOEXEC);
        ::fcntl(made->wakeWrite, F_SETFD, FD_CLOEXEC);
        try {
            made->thread = std::thread(&Receiver::Run, made);
        } catch (const std::system_error& e) {
            SetError(error, std::string("receive thread: ") + e.what());
            return nullptr;
        }
        receiver = std::move(made);
    }
    auto result = std::make_shared<NetAsyncResult>(std::move(state));
    {
        std::lock_guard lock(receiver->mutex);
        if (receiver->stopping) {
            SetError(error, "socket is closed");
            return nullptr;
        }
        if (receiver->pending) {
            SetError(error, "a receive is already pending on this socket");
            return nullptr;
        }
        receiver->pending = result;
        receiver->callback = std::move(callback);
    }
    receiver->cv.notify_all();
    return result;
}

std::vector<uint8_t> NetUdpSocket_Generic::EndReceive(const std::shared_ptr<NetAsyncResult>& handle,
                                                      NetEndPoint& remoteEndPoint, std::string* error) {
    if (!handle) {
        SetError(error, "no receive handle");
        return {};
    }
    if (!handle->completed.load()) {
        SetError(error, "the receive has not completed");
        return {};
    }
    if (handle->ended) {
        SetError(error, "the receive was already ended");
        return {};
    }
    handle->ended = true;
    if (!handle->error.empty()) {
        SetError(error, handle->error);
        return {};
    }
    remoteEndPoint = handle->sender;
    return std::move(handle->data);
}

int32_t NetUdpSocket_Generic::PlatformAvailable() {
    int fd = socket;
    // Bounded so that a flood of empty datagrams cannot hold the caller here.
    for (int attempt = 0; attempt < 64; ++attempt) {
        int queued = 0;
        if (::ioctl(fd, FIONREAD, &queued) != 0) return 0;
        if (queued > 0) return queued;
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 0) <= 0 || !(ready.revents & POLLIN)) return 0;
        if (::ioctl(fd, FIONREAD, &queued) != 0) return 0;
        if (queued > 0) return queued;
        // Readable with nothing to read: an empty datagram (or a pending error) heads the
        // queue. Callers skip empty datagrams anyway, so it is taken off here.
        ssize_t taken = ::recv(fd, receiveBuffer.data(), receiveBuffer.size(), MSG_DONTWAIT);
        if (taken > 0) return 0;  // not reached: the head was empty
    }
    return 0;
}

int32_t NetUdpSocket_Generic::GetAvailableData() {
    if (socket < 0) return 0;
    if (!NetConfig::enableSimulator) return PlatformAvailable();

    if (!simulatorRand) {
        auto seed = static_cast<std::mt19937::result_type>(
            std::chrono::system_clock::now().time_since_epoch().count());
        simulatorRand = std::make_unique<std::mt19937>(seed);
    }
    if (!simulatorReceivedPackets) simulatorReceivedPackets = std::make_unique<std::deque<QueuedPacket>>();

    if (PlatformAvailable() > 0) {
        NetEndPoint sender;
        std::vector<uint8_t> data = Receive(sender, false);
        if (!data.empty()) {
            int a = DrawInRange(*simulatorRand, 0, 100);
            int loss = DrawInRange(*simulatorRand, NetConfig::simulatorPacketLossMinPercent,
                                   NetConfig::simulatorPacketLossMaxPercent);
            if (loss < a) {
                int delay = DrawInRange(*simulatorRand, NetConfig::simulatorPingMinMs, NetConfig::simulatorPingMaxMs);
                simulatorReceivedPackets->push_back({std::move(data), std::move(sender), NowMs() + delay});
            }
        }
    }
    if (!currReceiveSimulatorPacket) {
        int64_t now = NowMs();
        for (auto it = simulatorReceivedPackets->begin(); it != simulatorReceivedPackets->end(); ++it) {
            if (it->receiveTime <= now) {
                currReceiveSimulatorPacket = std::move(*it);
                simulatorReceivedPackets->erase(it);
                break;
            }
        }
    }
    return currReceiveSimulatorPacket ? static_cast<int32_t>(currReceiveSimulatorPacket->data.size()) : 0;
}

}  // namespace Velmora

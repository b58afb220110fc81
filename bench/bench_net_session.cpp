// Whole-process benchmark of the session library on 127.0.0.1, next to ENet doing the same
// work: a stream of 200-byte reliable ordered messages with a fixed number in flight, then
// a series of 1 MB reliable transfers, each with 0 % and 10 % loss of received datagrams.
// Prints messages per second with their p50/p99 latency, MB/s of the transfers, bytes on
// the wire per payload byte, the datagrams each socket's system buffer dropped, CPU time,
// the ratios ours / ENet and whether the goals of the library are met. Every message and
// transfer is checked on arrival (order, length, content); the process exits non-zero when
// anything arrived wrong or not at all (a missed goal is reported, not a failure).
//
// Usage: bench_net_session [--seconds S] [--window W] [--only ours|ENet] [--idle]
//   S: length of each 0 % message run (default 10; the 10 % runs last 3 S, since their
//      figures swing more; CI uses a fraction of a second as a smoke test);
//   W: messages in flight, instead of the fixed window of each loss rate (by hand);
//   --only: run one library (profiling by hand); --idle: only the idle session, for S seconds.
//
// How it is measured, the same way for both libraries:
// - Two peers in this process, each with its own UDP socket on 127.0.0.1. Ours: a host and a
//   client session, hand-built players, each with its own socket thread (whole ticks every
//   NetConfig::socketThreadSleepMs, woken between them by traffic); the main thread is the game thread, which sends and
//   drains the game-thread queue every millisecond. ENet: a server host serviced by its own
//   thread and a client host serviced by the main thread, which also sends.
// - Loss: each datagram a peer receives is dropped with probability 10 %, drawn from a seeded
//   generator per peer, at the point where the library takes it off its socket (ours: a
//   socket wrapper around the library's UDP socket; ENet: the host's intercept callback,
//   which consumes the datagram). The library's own simulator is not used: it delays and
//   drops datagrams one by one as they are polled, which would measure the simulator rather
//   than the protocol, and ENet has nothing like it.
// - Message rate: closed loop, at most W messages sent and not yet delivered, W fixed per
//   loss rate (windowSize) and the same for both libraries, so that rate and latency are
//   measured together under the same load. After a short warm-up (the round-trip estimates
//   start cautious in both libraries) the measured run lasts S seconds (3 S at 10 %).
//   Rate = messages sent in the run / its length; all of them must then arrive, in order
//   and intact, before the run counts.
// - Transfers: on a pair of their own, after the same warm-up, transferCounts[loss] transfers of
//   1 MB one after the other; MB/s = all bytes / the sum of their times; p50/p99 of the
//   single transfer times.
// - Wire bytes: UDP payload bytes sent by both peers (data, acknowledgements, resends,
//   pings), from the sockets' own counters (ours: NetUdpSocket's process-wide send counter;
//   ENet: each host's totalSentData), over the run and its drain; divided by the payload.
// - Kernel drops: datagrams each peer's socket dropped on arrival for want of buffer room,
//   from the socket's own counter (SO_MEMINFO), over the run and its drain: sender/receiver.
// - Latency: from the send call to the hand-over to the application, for every message of
//   the run.
// - CPU: getrusage(RUSAGE_SELF), user + system, over the run (all threads of the process).
// - Idle: a connected pair of our sessions with no traffic, the main thread asleep: the CPU
//   time of the process per second and session.
// - Loopback limit: before the runs, one thread sends 512-byte datagrams (our largest) with
//   sendmmsg as fast as it can to a socket on 127.0.0.1 that another thread drains with
//   recvmmsg; the datagrams received per second are what the system itself moves here.
#include <enet/enet.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "net/NetAddress.h"
#include "net/NetConfig.h"
#include "net/NetDatagram.h"
#include "net/NetEndPoint.h"
#include "net/NetHooks.h"
#include "net/NetPlayer.h"
#include "net/NetSession.h"
#include "net/NetSessionInfo.h"
#include "net/NetUdpSocket.h"
#include "net/NetUdpSocket_Generic.h"
#include "net/QorNet.h"
#include "net/VelmoraInitialize.h"

namespace Velmora {

// Sets a session up the way creating or joining one does, without the servers around it
// (the session's friend hook, as the session tests use it).
struct NetSessionTestAccess {
    static void Open(NetSession& s, bool server, std::shared_ptr<NetUdpSocket> socket, int port, int16_t key) {
        s.isServer = server;
        s.isConnected = true;
        s.sessionKey = key;
        s.sessionInfo = std::make_unique<NetSessionInfo>();
        s.socket = std::move(socket);
        s.socketPort = port;
        s.RequestSocketBuffers();
        s.SetupInternalChannels();
    }
};

}  // namespace Velmora

namespace {

using Clock = std::chrono::steady_clock;
using Velmora::NetEndPoint;
using Velmora::NetPlayer;
using Velmora::NetSession;
using Velmora::NetUdpSocket;

constexpr int32_t messageSize = 200;
constexpr int32_t transferSize = 1024 * 1024;
constexpr int16_t benchSessionKey = 4321;
constexpr int16_t messageType = 7;
constexpr int16_t transferType = 8;

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A port on 127.0.0.1 that is free now (bound and released again).
int FreePort() {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Datagrams per second that the system moves from one socket to another on 127.0.0.1 with
// batched sends and receives (512 bytes each, for `seconds`); 0 when the sockets cannot be set up.
double LoopbackLimit(double seconds) {
    constexpr int batch = 64;
    constexpr size_t size = 512;
    const int port = FreePort();
    const int receiver = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int sender = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const int buffer = 4 * 1024 * 1024;
    ::setsockopt(receiver, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    if (receiver < 0 || sender < 0 || port == 0 ||
        ::bind(receiver, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (receiver >= 0) ::close(receiver);
        if (sender >= 0) ::close(sender);
        return 0;
    }
    std::atomic<bool> stop{false};
    std::atomic<uint64_t> received{0};
    std::thread drain([&] {
        std::vector<uint8_t> bytes(batch * 2048);
        mmsghdr messages[batch] = {};
        iovec vectors[batch];
        for (int i = 0; i < batch; ++i) {
            vectors[i] = {bytes.data() + i * 2048, 2048};
            messages[i].msg_hdr.msg_iov = &vectors[i];
            messages[i].msg_hdr.msg_iovlen = 1;
        }
        while (!stop) {
            pollfd fd{receiver, POLLIN, 0};
            if (::poll(&fd, 1, 10) <= 0) continue;
            const int n = ::recvmmsg(receiver, messages, batch, MSG_DONTWAIT, nullptr);
            if (n > 0) received += static_cast<uint64_t>(n);
        }
    });
    std::vector<uint8_t> payload(size, 0x5a);
    mmsghdr messages[batch] = {};
    iovec vectors[batch];
    for (int i = 0; i < batch; ++i) {
        vectors[i] = {payload.data(), size};
        messages[i].msg_hdr.msg_iov = &vectors[i];
        messages[i].msg_hdr.msg_iovlen = 1;
        messages[i].msg_hdr.msg_name = &address;
        messages[i].msg_hdr.msg_namelen = sizeof address;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const uint64_t start = received.load();
    const auto t0 = Clock::now();
    const auto end = t0 + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) ::sendmmsg(sender, messages, batch, 0);
    const double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
    const uint64_t count = received.load() - start;
    stop = true;
    drain.join();
    ::close(receiver);
    ::close(sender);
    return static_cast<double>(count) / elapsed;
}

// The loss model of both libraries: each received datagram is dropped with the given
// probability, independently, once enabled (the connection set-up runs without loss).
// Used by the one thread that reads the peer's socket.
class DatagramDropper {
public:
    DatagramDropper(int percent, uint32_t seed) : lossPercent(percent), rand(seed) {}
    void Enable() { enabled = true; }
    bool Drop() {
        if (!enabled || lossPercent <= 0) return false;
        return std::uniform_int_distribution<int>(0, 99)(rand) < lossPercent;
    }

private:
    int lossPercent;
    std::mt19937 rand;
    std::atomic<bool> enabled{false};
};

// Our side of the loss model: the library's UDP socket with the dropper in front of its
// receive; a dropped datagram is read off the socket and forgotten, and reading goes on.
class LossySocket : public NetUdpSocket {
public:
    LossySocket(std::shared_ptr<NetUdpSocket> socket, DatagramDropper& dropper)
        : inner(std::move(socket)), drop(dropper) {}
    void Close() override { inner->Close(); }
    int32_t Send(const std::vector<uint8_t>& data, int32_t length, const NetEndPoint& endPoint) override {
        return inner->Send(data, length, endPoint);
    }
    int32_t Send(const std::vector<uint8_t>& data, int32_t length) override { return inner->Send(data, length); }
    int32_t SendMany(const Velmora::NetOutgoingDatagram* datagrams, int32_t count) override {
        return inner->SendMany(datagrams, count);
    }
    void RequestBuffers(int32_t bytes, int32_t& grantedReceive, int32_t& grantedSend) override {
        inner->RequestBuffers(bytes, grantedReceive, grantedSend);
    }
    int64_t GetReceiveDrops() override { return inner->GetReceiveDrops(); }
    // A wait that ends for a datagram the dropper then takes is a wake for nothing, as a
    // datagram lost on the way would not have woken the peer.
    bool WaitForData(int32_t timeoutMs) override { return inner->WaitForData(timeoutMs); }
    void Wake() override { inner->Wake(); }
    int32_t GetAvailableData() override {
        while (!pending) {
            if (inner->GetAvailableData() <= 0) return 0;
            NetEndPoint from;
            std::vector<uint8_t> data = inner->Receive(from);
            if (data.empty()) return 0;
            if (drop.Drop()) continue;
            pending = Datagram{std::move(data), std::move(from)};
        }
        return static_cast<int32_t>(pending->data.size());
    }
    std::vector<uint8_t> Receive(NetEndPoint& endPoint) override {
        if (!pending) return {};
        endPoint = std::move(pending->from);
        std::vector<uint8_t> data = std::move(pending->data);
        pending.reset();
        return data;
    }
    // The batch of the library's socket, less the datagrams the dropper takes.
    int32_t ReceiveMany(Velmora::NetIncomingDatagram* out, int32_t max) override {
        for (;;) {
            const int32_t received = inner->ReceiveMany(out, max);
            if (received <= 0) return 0;
            int32_t kept = 0;
            for (int32_t i = 0; i < received; ++i) {
                if (drop.Drop()) continue;
                if (kept != i) std::swap(out[kept], out[i]);
                ++kept;
            }
            if (kept > 0) return kept;
        }
    }

private:
    struct Datagram {
        std::vector<uint8_t> data;
        NetEndPoint from;
    };
    std::shared_ptr<NetUdpSocket> inner;
    DatagramDropper& drop;
    std::optional<Datagram> pending;
};

// ---- Payloads and what arrives ----

void FillMessage(std::vector<uint8_t>& out, uint32_t seq, int64_t sendNs) {
    out.resize(messageSize);
    std::memcpy(out.data(), &seq, sizeof seq);
    std::memcpy(out.data() + 4, &sendNs, sizeof sendNs);
    for (int32_t i = 12; i < messageSize; ++i)
        out[static_cast<size_t>(i)] = static_cast<uint8_t>(seq + static_cast<uint32_t>(i));
}

std::vector<uint8_t> TransferPayload() {
    std::vector<uint8_t> data(transferSize);
    std::mt19937 rand(20261227u);
    for (auto& b : data) b = static_cast<uint8_t>(rand());
    return data;
}

// What the receiving side saw: messages in order and intact, their latencies, the transfer.
// Written by the receiving thread only; the counters are read by the sender.
struct Receiver {
    std::atomic<uint32_t> delivered{0};  // messages received in order and intact
    std::atomic<bool> faulty{false};
    std::atomic<int64_t> transferArrivedNs{0};
    std::atomic<bool> transferOk{false};
    std::atomic<const std::vector<uint8_t>*> expectedTransfer{nullptr};
    std::atomic<int64_t> measureFromNs{INT64_MAX};  // set by the sender as the measured run starts
    std::vector<int64_t> latenciesNs;   // messages sent at or after measureFromNs

    void OnMessage(const uint8_t* data, size_t size) {
        const int64_t now = NowNs();
        uint32_t seq = 0;
        int64_t sent = 0;
        if (size != static_cast<size_t>(messageSize)) {
            faulty = true;
            return;
        }
        std::memcpy(&seq, data, sizeof seq);
        std::memcpy(&sent, data + 4, sizeof sent);
        bool intact = seq == delivered.load();
        for (int32_t i = 12; intact && i < messageSize; ++i)
            intact = data[i] == static_cast<uint8_t>(seq + static_cast<uint32_t>(i));
        if (!intact) {
            faulty = true;
            return;
        }
        if (sent >= measureFromNs) latenciesNs.push_back(now - sent);
        delivered.fetch_add(1);
    }
    void OnTransfer(const uint8_t* data, size_t size) {
        const int64_t now = NowNs();
        const std::vector<uint8_t>* expected = expectedTransfer.load();
        transferOk = expected && size == expected->size() && std::equal(expected->begin(), expected->end(), data);
        if (!transferOk) faulty = true;
        transferArrivedNs = now;
    }
};

struct Result {
    std::string library;
    std::string workload;
    int lossPercent = 0;
    int window = 0;
    uint64_t messages = 0;
    double seconds = 0;
    double payloadBytes = 0;
    double wireBytes = 0;
    double p50Ms = 0, p99Ms = 0;
    double cpuSeconds = 0;
    int64_t drops[2] = {-1, -1};  // kernel drops at the sender's and the receiver's socket
    bool ok = false;
    std::string failure;

    double Rate() const { return seconds > 0 ? static_cast<double>(messages) / seconds : 0; }
    double WirePerPayload() const { return payloadBytes > 0 ? wireBytes / payloadBytes : 0; }
    // CPU microseconds per message (per MB for the transfer).
    double CpuPerUnitUs() const {
        const double units = workload == "transfer" ? payloadBytes / (1024.0 * 1024.0) : static_cast<double>(messages);
        return units > 0 ? cpuSeconds * 1e6 / units : 0;
    }
};

void FillLatencies(Result& r, std::vector<int64_t>& samples) {
    if (samples.empty()) return;
    auto at = [&](double q) {
        const size_t k = std::min(samples.size() - 1, static_cast<size_t>(q * static_cast<double>(samples.size())));
        std::nth_element(samples.begin(), samples.begin() + static_cast<int64_t>(k), samples.end());
        return static_cast<double>(samples[k]) / 1e6;
    };
    r.p50Ms = at(0.50);
    r.p99Ms = at(0.99);
}

// ---- The two libraries behind one driver ----

// One connected pair of peers of a library. The driver runs on the main thread and calls
// Send / Pump; the receiving peer reports to `receiver`.
class Link {
public:
    virtual ~Link() = default;
    virtual const char* Name() const = 0;
    virtual void SendMessage(const std::vector<uint8_t>& message) = 0;
    virtual void SendTransfer(const std::vector<uint8_t>& data) = 0;
    // Lets the library and the application run for about a millisecond.
    virtual void Pump() = 0;
    // Restarts the wire counter; WireBytes reads the bytes sent by both peers since then.
    virtual void ResetWire() = 0;
    virtual double WireBytes() = 0;
    // The datagrams the system dropped so far at the sending peer's socket (0) or the
    // receiving peer's (1), from the socket's own counter; -1 when it cannot tell.
    virtual int64_t KernelDrops(int side) = 0;
    Receiver receiver;
};

// Ours: a host session (player 1) sends to a client session (player 2).
class VelmoraLink : public Link {
public:
    explicit VelmoraLink(int lossPercent) : dropHost(lossPercent, 11u), dropClient(lossPercent, 12u) {
        facade = std::make_unique<Velmora::QorNet>();
        Velmora::QorNet::instance = facade.get();
        const int portHost = FreePort();
        const int portClient = FreePort();
        host = std::make_unique<NetSession>();
        client = std::make_unique<NetSession>();
        sockets[0] = OpenSocket(portHost, dropHost);
        sockets[1] = OpenSocket(portClient, dropClient);
        Velmora::NetSessionTestAccess::Open(*host, true, sockets[0], portHost, benchSessionKey);
        Velmora::NetSessionTestAccess::Open(*client, false, sockets[1], portClient, benchSessionKey);
        host->AddPlayer(MakePlayer(*host, 1, true, true, 0));
        host->AddPlayer(MakePlayer(*host, 2, false, false, portClient));
        client->AddPlayer(MakePlayer(*client, 1, false, true, portHost));
        client->AddPlayer(MakePlayer(*client, 2, true, false, 0));
        facade->receivePacket.Add([this](NetSession*, int16_t, int8_t channel, int16_t type,
                                         const std::vector<uint8_t>& data) {
            if (channel != NetSession::channelIDCustomReliable) return;
            if (type == messageType) receiver.OnMessage(data.data(), data.size());
            else if (type == transferType) receiver.OnTransfer(data.data(), data.size());
        });
        host->StartSocketThread();
        client->StartSocketThread();
        dropHost.Enable();
        dropClient.Enable();
    }
    ~VelmoraLink() override {
        client.reset();
        host.reset();
        Velmora::QorNet::instance = nullptr;
        facade.reset();
    }
    bool Valid() const { return valid; }
    const char* Name() const override { return "ours"; }
    void SendMessage(const std::vector<uint8_t>& message) override { host->SendR(int16_t{2}, messageType, message); }
    void SendTransfer(const std::vector<uint8_t>& data) override { host->SendR(int16_t{2}, transferType, data); }
    void Pump() override {
        facade->StepGameThreadActions();
        SampleWire();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void ResetWire() override {
        wire = 0;
        lastCounter = static_cast<uint32_t>(NetUdpSocket::statsSendBytesTotal.load());
    }
    double WireBytes() override {
        SampleWire();
        return static_cast<double>(wire);
    }
    int64_t KernelDrops(int side) override { return sockets[side] ? sockets[side]->GetReceiveDrops() : -1; }

private:
    std::shared_ptr<NetUdpSocket> OpenSocket(int port, DatagramDropper& dropper) {
        std::string error;
        auto socket = Velmora::NetUdpSocket_Generic::Constructor2(NetEndPoint("127.0.0.1", port), false, false, &error);
        if (!socket) {
            std::fprintf(stderr, "bench_net_session: cannot open a socket on 127.0.0.1:%d: %s\n", port, error.c_str());
            valid = false;
            return nullptr;
        }
        return std::make_shared<LossySocket>(socket, dropper);
    }
    static std::shared_ptr<NetPlayer> MakePlayer(NetSession& s, int16_t id, bool local, bool server, int port) {
        auto p = std::make_shared<NetPlayer>(&s, id, local, server, "p" + std::to_string(id), 0u, 0u, "",
                                             std::vector<std::string>{});
        if (port != 0) p->InitConnectedAddress(std::make_shared<NetEndPoint>("127.0.0.1", port));
        return p;
    }
    // The counter is a process-wide 32-bit total; it is read often enough (every Pump) that
    // the unsigned difference between two readings never wraps.
    void SampleWire() {
        const auto now = static_cast<uint32_t>(NetUdpSocket::statsSendBytesTotal.load());
        wire += now - lastCounter;
        lastCounter = now;
    }

    DatagramDropper dropHost, dropClient;
    std::shared_ptr<NetUdpSocket> sockets[2];  // the host's (sender) and the client's
    std::unique_ptr<Velmora::QorNet> facade;
    std::unique_ptr<NetSession> host, client;
    bool valid = true;
    uint64_t wire = 0;
    uint32_t lastCounter = 0;
};

// ENet: the client host (main thread) sends to the server host (its own thread). Channel 0
// carries the messages, channel 1 the transfer, both reliable (and so ordered).
struct EnetDroppers {
    ENetHost* host[2] = {nullptr, nullptr};
    DatagramDropper* dropper[2] = {nullptr, nullptr};
};
EnetDroppers enetDroppers;  // filled before the hosts' threads run, read-only while they do

// The drop counter of a socket the benchmark does not own (ENet's), as
// NetUdpSocket_Generic::GetReceiveDrops reads it.
int64_t SocketDrops(int fd) {
    uint32_t memory[SK_MEMINFO_VARS] = {};
    socklen_t length = sizeof memory;
    if (::getsockopt(fd, SOL_SOCKET, SO_MEMINFO, memory, &length) != 0) return -1;
    return memory[SK_MEMINFO_DROPS];
}

int ENET_CALLBACK EnetIntercept(ENetHost* host, ENetEvent*) {
    for (int i = 0; i < 2; ++i)
        if (enetDroppers.host[i] == host) return enetDroppers.dropper[i]->Drop() ? 1 : 0;
    return 0;
}

class EnetLink : public Link {
public:
    explicit EnetLink(int lossPercent) : dropServer(lossPercent, 21u), dropClient(lossPercent, 22u) {
        ENetAddress serverAddress{};
        enet_address_set_host_ip(&serverAddress, "127.0.0.1");
        serverAddress.port = static_cast<enet_uint16>(FreePort());
        ENetAddress clientAddress = serverAddress;
        clientAddress.port = static_cast<enet_uint16>(FreePort());
        server = enet_host_create(&serverAddress, 1, 2, 0, 0);
        client = enet_host_create(&clientAddress, 1, 2, 0, 0);
        if (!server || !client) {
            std::fprintf(stderr, "bench_net_session: cannot create the ENet hosts on 127.0.0.1\n");
            return;
        }
        enetDroppers = {{server, client}, {&dropServer, &dropClient}};
        server->intercept = &EnetIntercept;
        client->intercept = &EnetIntercept;
        peer = enet_host_connect(client, &serverAddress, 2, 0);
        bool serverConnected = false, clientConnected = false;
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (peer && !(serverConnected && clientConnected) && Clock::now() < deadline) {
            ENetEvent event;
            while (enet_host_service(client, &event, 1) > 0)
                if (event.type == ENET_EVENT_TYPE_CONNECT) clientConnected = true;
            while (enet_host_service(server, &event, 1) > 0)
                if (event.type == ENET_EVENT_TYPE_CONNECT) serverConnected = true;
        }
        if (!(serverConnected && clientConnected)) {
            std::fprintf(stderr, "bench_net_session: the ENet hosts did not connect\n");
            return;
        }
        connected = true;
        dropServer.Enable();
        dropClient.Enable();
        serverThread = std::thread([this] { ServeLoop(); });
    }
    ~EnetLink() override {
        stop = true;
        if (serverThread.joinable()) serverThread.join();
        if (peer && connected) enet_peer_disconnect_now(peer, 0);
        if (client) enet_host_destroy(client);
        if (server) enet_host_destroy(server);
        enetDroppers = {};
    }
    bool Valid() const { return connected; }
    const char* Name() const override { return "ENet"; }
    void SendMessage(const std::vector<uint8_t>& message) override {
        enet_peer_send(peer, 0, enet_packet_create(message.data(), message.size(), ENET_PACKET_FLAG_RELIABLE));
    }
    void SendTransfer(const std::vector<uint8_t>& data) override {
        enet_peer_send(peer, 1, enet_packet_create(data.data(), data.size(), ENET_PACKET_FLAG_RELIABLE));
    }
    void Pump() override {
        ENetEvent event;
        while (enet_host_service(client, &event, 1) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
        clientWire += client->totalSentData;
        client->totalSentData = 0;
    }
    void ResetWire() override {
        clientWire = 0;
        const uint32_t request = resetRequest.fetch_add(1) + 1;
        const auto deadline = Clock::now() + std::chrono::seconds(2);
        while (resetDone.load() != request && Clock::now() < deadline) std::this_thread::yield();
    }
    double WireBytes() override {
        return static_cast<double>(clientWire) + static_cast<double>(serverWire.load());
    }
    int64_t KernelDrops(int side) override { return SocketDrops(side == 0 ? client->socket : server->socket); }

private:
    void ServeLoop() {
        uint64_t wire = 0;
        while (!stop) {
            const uint32_t request = resetRequest.load();
            if (request != resetDone.load()) {
                wire = 0;
                server->totalSentData = 0;
                resetDone = request;
            }
            ENetEvent event;
            while (enet_host_service(server, &event, 1) > 0) {
                if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
                if (event.channelID == 0)
                    receiver.OnMessage(event.packet->data, event.packet->dataLength);
                else
                    receiver.OnTransfer(event.packet->data, event.packet->dataLength);
                enet_packet_destroy(event.packet);
            }
            wire += server->totalSentData;
            server->totalSentData = 0;
            serverWire = wire;
        }
    }

    DatagramDropper dropServer, dropClient;
    ENetHost* server = nullptr;
    ENetHost* client = nullptr;
    ENetPeer* peer = nullptr;
    bool connected = false;
    std::thread serverThread;
    std::atomic<bool> stop{false};
    std::atomic<uint32_t> resetRequest{0}, resetDone{0};
    std::atomic<uint64_t> serverWire{0};
    uint64_t clientWire = 0;
};

// ---- The workloads ----

struct Options {
    double seconds = 10.0;
    uint32_t window = 0;        // 0: windowSize of the loss rate
    std::string only;           // empty: both libraries
    bool idleOnly = false;      // only the idle session (by hand)
};

// Messages in flight per loss rate (0 %, 10 %), the same for both libraries. At 0 % a window
// deep enough that neither library idles waiting for deliveries; at 10 % one that covers
// what our resends need: a lost fragment is sent again after at least 50 ms, at this rate of
// loss nearly every stretch of packets waits for one lost twice (about 110 ms), so a rate of
// some 50,000 messages per second needs several thousand in flight, which the receiver's
// bound (as many waiting packets as its byte cap allows) now takes.
constexpr uint32_t windowSize[2] = {4096, 8192};
// 1 MB transfers per loss rate: enough that the 10 % figure does not rest on a few resends.
constexpr int transferCounts[2] = {5, 15};
// Runs at 10 % loss last this many times as long as those at 0 %.
constexpr double lossyRunFactor = 3.0;

int LossIndex(int lossPercent) { return lossPercent == 0 ? 0 : 1; }

// Sends while fewer than `window` messages are outstanding, for `seconds`; returns the
// messages delivered meanwhile.
uint64_t RunWindow(Link& link, uint32_t& sent, uint32_t window, double seconds) {
    std::vector<uint8_t> message;
    const uint32_t before = link.receiver.delivered.load();
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end && !link.receiver.faulty) {
        while (sent - link.receiver.delivered.load() < window) {
            FillMessage(message, sent++, NowNs());
            link.SendMessage(message);
        }
        link.Pump();
    }
    return link.receiver.delivered.load() - before;
}

// Pumps until every sent message has arrived; false when that takes longer than timeout.
bool Drain(Link& link, uint32_t sent, double timeoutSeconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (link.receiver.delivered.load() != sent && !link.receiver.faulty && Clock::now() < end) link.Pump();
    return link.receiver.delivered.load() == sent && !link.receiver.faulty;
}

void StartDrops(Link& link, int64_t (&at)[2]) {
    for (int side = 0; side < 2; ++side) at[side] = link.KernelDrops(side);
}

void EndDrops(Link& link, const int64_t (&start)[2], Result& r) {
    for (int side = 0; side < 2; ++side) {
        const int64_t now = link.KernelDrops(side);
        r.drops[side] = now < 0 || start[side] < 0 ? -1 : now - start[side];
    }
}

// Both libraries start from a cautious round-trip estimate (hence long resend delays):
// light traffic first lets them measure the link.
bool WarmUp(Link& link, const Options& options, uint32_t& sent) {
    RunWindow(link, sent, 16, std::clamp(options.seconds / 10.0, 0.05, 1.0));
    return Drain(link, sent, 30.0);
}

Result MessageRate(Link& link, int lossPercent, const Options& options, uint32_t& sent) {
    Result r;
    r.library = link.Name();
    r.workload = "messages";
    r.lossPercent = lossPercent;
    const double drainTimeout = 30.0;
    const double seconds = options.seconds * (lossPercent > 0 ? lossyRunFactor : 1.0);
    if (!WarmUp(link, options, sent)) {
        r.failure = "messages of the warm-up did not all arrive in order";
        return r;
    }
    const uint32_t window = options.window > 0 ? options.window : windowSize[LossIndex(lossPercent)];
    r.window = static_cast<int>(window);
    const uint32_t first = sent;
    int64_t drops[2];
    StartDrops(link, drops);
    link.ResetWire();
    const double cpu0 = CpuSeconds();
    const auto t0 = Clock::now();
    link.receiver.measureFromNs = NowNs();
    RunWindow(link, sent, window, seconds);
    r.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    r.cpuSeconds = CpuSeconds() - cpu0;
    r.messages = sent - first;
    if (!Drain(link, sent, drainTimeout)) {
        r.failure = link.receiver.faulty ? "a message arrived changed or out of order"
                                         : "not every message arrived within the drain time";
        return r;
    }
    r.wireBytes = link.WireBytes();
    EndDrops(link, drops, r);
    r.payloadBytes = static_cast<double>(r.messages) * messageSize;
    FillLatencies(r, link.receiver.latenciesNs);
    link.receiver.latenciesNs.clear();
    link.receiver.measureFromNs = INT64_MAX;
    r.ok = true;
    return r;
}

Result Transfer(Link& link, int lossPercent, const std::vector<uint8_t>& payload) {
    Result r;
    r.library = link.Name();
    r.workload = "transfer";
    r.lossPercent = lossPercent;
    link.receiver.expectedTransfer = &payload;
    int64_t drops[2];
    StartDrops(link, drops);
    link.ResetWire();
    const double cpu0 = CpuSeconds();
    std::vector<int64_t> timesNs;
    for (int i = 0; i < transferCounts[LossIndex(lossPercent)]; ++i) {
        link.receiver.transferArrivedNs = 0;
        const int64_t sentNs = NowNs();
        link.SendTransfer(payload);
        const auto end = Clock::now() + std::chrono::seconds(60);
        while (link.receiver.transferArrivedNs.load() == 0 && Clock::now() < end) link.Pump();
        const int64_t arrived = link.receiver.transferArrivedNs.load();
        if (arrived == 0 || !link.receiver.transferOk) {
            r.failure = arrived == 0 ? "a transfer did not arrive within 60 s" : "a transfer arrived changed";
            return r;
        }
        timesNs.push_back(arrived - sentNs);
        r.seconds += static_cast<double>(arrived - sentNs) / 1e9;
        ++r.messages;
    }
    r.cpuSeconds = CpuSeconds() - cpu0;
    r.wireBytes = link.WireBytes();
    EndDrops(link, drops, r);
    r.payloadBytes = static_cast<double>(payload.size()) * static_cast<double>(r.messages);
    FillLatencies(r, timesNs);
    r.ok = true;
    return r;
}

// Each workload on a freshly connected pair, warmed up with light traffic: what a deep
// window of messages leaves behind (round-trip estimates, throttles) must not weigh on the
// transfers of either library.
template <typename L>
void RunLibrary(const char* name, int lossPercent, const Options& options, const std::vector<uint8_t>& payload,
                std::vector<Result>& results) {
    if (!options.only.empty() && options.only != name) return;
    for (const char* workload : {"messages", "transfer"}) {
        L link(lossPercent);
        uint32_t sent = 0;
        if (!link.Valid()) {
            Result r;
            r.library = link.Name();
            r.workload = "set-up";
            r.lossPercent = lossPercent;
            r.failure = "the peers could not be set up";
            results.push_back(r);
            return;
        }
        if (std::string(workload) == "messages") {
            results.push_back(MessageRate(link, lossPercent, options, sent));
        } else if (WarmUp(link, options, sent)) {
            results.push_back(Transfer(link, lossPercent, payload));
        } else {
            Result r;
            r.library = link.Name();
            r.workload = workload;
            r.lossPercent = lossPercent;
            r.failure = "messages of the warm-up did not all arrive in order";
            results.push_back(r);
        }
    }
}

// CPU milliseconds per second and session of a connected pair of our sessions that send
// nothing (their pings and keep-alives only), the main thread asleep meanwhile.
double IdleCpuMsPerSecond(double seconds) {
    VelmoraLink link(0);
    if (!link.Valid()) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double cpu0 = CpuSeconds();
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double elapsed = std::chrono::duration<double>(Clock::now() - t0).count();
    return (CpuSeconds() - cpu0) * 1000.0 / elapsed / 2.0;
}

void PrintResult(const Result& r) {
    if (!r.ok) {
        std::printf("%-5s %-9s %3d%%  FAILED: %s\n", r.library.c_str(), r.workload.c_str(), r.lossPercent,
                    r.failure.c_str());
        return;
    }
    const bool transfer = r.workload == "transfer";
    const std::string window = transfer ? "-" : std::to_string(r.window);
    char rate[32] = "-";
    if (!transfer) std::snprintf(rate, sizeof rate, "%.0f", r.Rate());
    const std::string drops = std::to_string(r.drops[0]) + "/" + std::to_string(r.drops[1]);
    std::printf("%-5s %-9s %3d%% %6s %10" PRIu64 " %12s %9.2f %8.3f %9.2f %9.2f %9s %8.3f %10.2f\n",
                r.library.c_str(), r.workload.c_str(), r.lossPercent, window.c_str(), r.messages, rate,
                r.payloadBytes / r.seconds / (1024.0 * 1024.0), r.WirePerPayload(), r.p50Ms, r.p99Ms, drops.c_str(),
                r.cpuSeconds, r.CpuPerUnitUs());
}

const Result* Find(const std::vector<Result>& results, const char* library, const std::string& workload, int loss) {
    for (const Result& r : results)
        if (r.library == library && r.workload == workload && r.lossPercent == loss && r.ok) return &r;
    return nullptr;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            char* end = nullptr;
            options.seconds = std::strtod(argv[++i], &end);
            if (!end || *end != '\0' || !(options.seconds > 0) || options.seconds > 600) return false;
        } else if (arg == "--window" && i + 1 < argc) {
            char* end = nullptr;
            const long window = std::strtol(argv[++i], &end, 10);
            if (!end || *end != '\0' || window < 1 || window > 65536) return false;
            options.window = static_cast<uint32_t>(window);
        } else if (arg == "--idle") {
            options.idleOnly = true;
        } else if (arg == "--only" && i + 1 < argc) {
            options.only = argv[++i];
            if (options.only != "ours" && options.only != "ENet") return false;
        } else {
            return false;
        }
    }
    return true;
}

// The library's goals, one line each: met or missed, with the figures. Beside ENet: the
// throughput ratios and the p99 margins per loss rate, no kernel drops at 0 % loss; alone:
// the CPU of an idle session, at most what it cost with a fixed 10 ms sleep per tick.
constexpr double wantRatio[2][2] = {{0.8, 0.8}, {1.0, 1.0}};  // [loss][messages, transfer]
constexpr double p99MarginMs[2] = {5.0, 20.0};
// The median of five rounds on the development machine with the fixed sleep (load 1 to 7).
constexpr double idleCpuMsPerSecondBefore = 6.2;

void PrintGoals(const std::vector<Result>& results, double idleCpuMsPerSecond) {
    std::printf("goals:\n");
    const auto line = [](const char* what, bool met, const std::string& figures) {
        std::printf("  %-44s %-6s %s\n", what, met ? "MET" : "MISSED", figures.c_str());
    };
    char text[160];
    for (int loss : {0, 10}) {
        const int li = LossIndex(loss);
        int wi = 0;
        for (const std::string workload : {"messages", "transfer"}) {
            const double want = wantRatio[li][wi++];
            const Result* ours = Find(results, "ours", workload, loss);
            const Result* enet = Find(results, "ENet", workload, loss);
            if (!ours || !enet || enet->Rate() <= 0) continue;
            const double ratio = ours->Rate() / enet->Rate();
            std::snprintf(text, sizeof text, "%s at %d %% loss >= %.1fx ENet", workload.c_str(), loss, want);
            std::string label = text;
            std::snprintf(text, sizeof text, "%.3fx", ratio);
            line(label.c_str(), ratio >= want, text);
            if (workload == "messages") {
                std::snprintf(text, sizeof text, "message p99 at %d %% loss <= ENet's + %.0f ms", loss,
                              p99MarginMs[li]);
                label = text;
                std::snprintf(text, sizeof text, "%.2f ms against %.2f ms", ours->p99Ms, enet->p99Ms);
                line(label.c_str(), ours->p99Ms <= enet->p99Ms + p99MarginMs[li], text);
            }
            if (loss == 0) {
                std::snprintf(text, sizeof text, "no kernel drops, %s at 0 %% loss", workload.c_str());
                label = text;
                std::snprintf(text, sizeof text, "sender %" PRId64 ", receiver %" PRId64, ours->drops[0],
                              ours->drops[1]);
                line(label.c_str(), ours->drops[0] == 0 && ours->drops[1] == 0, text);
            }
        }
    }
    if (idleCpuMsPerSecond >= 0) {
        std::snprintf(text, sizeof text, "%.3f ms/s against %.3f ms/s", idleCpuMsPerSecond, idleCpuMsPerSecondBefore);
        line("idle session CPU <= the fixed-sleep tick's", idleCpuMsPerSecond <= idleCpuMsPerSecondBefore, text);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--seconds S] [--window W] [--only ours|ENet] [--idle]   (0 < S <= 600, default 10)\n",
                     argv[0]);
        return 2;
    }
    if (enet_initialize() != 0) {
        std::fprintf(stderr, "bench_net_session: enet_initialize failed\n");
        return 1;
    }
    Velmora::VelmoraInitialize::Initialize();
    Velmora::NetConfig::debugPacketsStats = true;  // the sockets' byte counters
    std::atomic<int> libraryErrors{0};
    Velmora::NetHooks::writeErrorLog = [&libraryErrors](const std::string& line) {
        if (libraryErrors.fetch_add(1) < 10) std::fprintf(stderr, "velmora: %s\n", line.c_str());
    };

    if (options.idleOnly) {
        std::printf("idle session: %.3f ms of CPU per second\n", IdleCpuMsPerSecond(options.seconds));
        return 0;
    }
    const double loopback = options.only.empty() ? LoopbackLimit(std::clamp(options.seconds / 5.0, 0.2, 1.0)) : 0;
    const double idleCpu = options.only.empty() ? IdleCpuMsPerSecond(std::clamp(options.seconds / 2.0, 0.5, 3.0)) : -1;
    const std::vector<uint8_t> payload = TransferPayload();
    std::vector<Result> results;
    const int losses[] = {0, 10};
    for (int loss : losses) {
        RunLibrary<VelmoraLink>("ours", loss, options, payload, results);
        RunLibrary<EnetLink>("ENet", loss, options, payload, results);
    }

    std::printf("127.0.0.1, %.1f s per message run at 0 %% loss (x%.0f at 10 %%), %d-byte messages, %d-byte transfers, "
                "socket tick %d ms\n",
                options.seconds, lossyRunFactor, messageSize, transferSize, Velmora::NetConfig::socketThreadSleepMs);
    std::printf("%-5s %-9s %4s %6s %10s %12s %9s %8s %9s %9s %9s %8s %10s\n", "lib", "workload", "loss", "window",
                "msgs", "msgs/s", "MB/s", "wire/pl", "p50 ms", "p99 ms", "drops s/r", "cpu s", "cpu us/u");
    bool allOk = true;
    for (const Result& r : results) {
        PrintResult(r);
        allOk = allOk && r.ok;
    }
    std::printf("(msgs: messages, or 1 MB transfers; drops: datagrams dropped by the system at the sender's and\n"
                " the receiver's socket; u: one message, or one MB of payload)\n");
    std::printf("ratios ours / ENet (throughput: messages/s, or MB/s for the transfer):\n");
    for (const std::string workload : {"messages", "transfer"}) {
        for (int loss : losses) {
            const Result* ours = Find(results, "ours", workload, loss);
            const Result* enet = Find(results, "ENet", workload, loss);
            if (!ours || !enet) continue;
            auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
            std::printf("  %-9s %3d%%  throughput %.3f  wire/payload %.3f  p50 %.2f  p99 %.2f  cpu/u %.2f\n",
                        workload.c_str(), loss, ratio(ours->Rate(), enet->Rate()),
                        ratio(ours->WirePerPayload(), enet->WirePerPayload()), ratio(ours->p50Ms, enet->p50Ms),
                        ratio(ours->p99Ms, enet->p99Ms), ratio(ours->CpuPerUnitUs(), enet->CpuPerUnitUs()));
        }
    }
    if (loopback > 0) {
        std::printf("loopback limit: %.0f datagrams/s of 512 bytes with sendmmsg (%.1f MB/s)", loopback,
                    loopback * 512 / (1024.0 * 1024.0));
        const Result* ours = Find(results, "ours", "transfer", 0);
        const Result* enet = Find(results, "ENet", "transfer", 0);
        const auto share = [&](const Result* r) { return r && r->seconds > 0 ? r->payloadBytes / r->seconds / (loopback * 512) : 0.0; };
        std::printf("; 1 MB transfer at 0 %% loss: ours %.2f of it, ENet %.2f\n", share(ours), share(enet));
    }
    if (idleCpu >= 0) std::printf("idle session: %.3f ms of CPU per second\n", idleCpu);
    PrintGoals(results, idleCpu);
    if (libraryErrors.load() > 0) std::printf("library error lines: %d\n", libraryErrors.load());
    Velmora::NetHooks::writeErrorLog = nullptr;
    enet_deinitialize();
    std::printf("%s\n", allOk ? "bench_net_session: every run verified" : "bench_net_session: FAILED");
    return allOk ? 0 : 1;
}

#pragma once
// The library's one UDP socket implementation, over POSIX IPv4 datagram sockets: options
// at opening, multicast, blocking and asynchronous receive (a worker thread per socket,
// started by the first BeginReceive, that runs the completion callbacks), sending, and the
// receive-side simulator of latency and loss. Made through NetUdpSocket::CreateSocket once Initialize has installed its factories;
// used by one owning thread at a time (plus its receive worker).
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "net/NetEndPoint.h"
#include "net/NetUdpSocket.h"

namespace Velmora {

class NetUdpSocket_Generic : public NetUdpSocket {
public:
    // Opens the socket (see Open); when opening fails the object is closed and *error, when
    // given, holds the reason. The factories below turn that into none.
    NetUdpSocket_Generic(int32_t port, bool enablebroadcast, bool notExclusive, std::string* error = nullptr);
    NetUdpSocket_Generic(const NetEndPoint& endPoint, bool enablebroadcast, bool notExclusive,
                         std::string* error = nullptr);
    ~NetUdpSocket_Generic() override;
    NetUdpSocket_Generic(const NetUdpSocket_Generic&) = delete;
    NetUdpSocket_Generic& operator=(const NetUdpSocket_Generic&) = delete;

    // Installs GetPrivateIP_Generic, Constructor1 and Constructor2 as NetUdpSocket's factories.
    static void Initialize();
    static std::shared_ptr<NetUdpSocket> Constructor1(int32_t port, bool enableBroadcast, bool notExclusive,
                                                      std::string* error);
    static std::shared_ptr<NetUdpSocket> Constructor2(const NetEndPoint& endPoint, bool enableBroadcast,
                                                      bool notExclusive, std::string* error);
    // The device's private IPv4 address, never a loopback one; empty when there is none.
    static std::string GetPrivateIP_Generic();
    // Returns the empty string; nothing calls it.
    static std::string GetDefaultGatewayIP();

    bool ConnectBroadcast(int32_t port, std::string* error = nullptr) override;
    bool SetMulticastInterface(const std::string& address, std::string* error = nullptr) override;
    bool JoinMulticastGroup(const std::string& multicastGroup, const std::string& localAddress,
                            std::string* error = nullptr) override;
    bool DropMulticastGroup(const std::string& multicastGroup, std::string* error = nullptr) override;
    void Close() override;
    std::vector<uint8_t> Receive(NetEndPoint& endPoint) override;
    int32_t Send(const std::vector<uint8_t>& data, int32_t length, const NetEndPoint& endPoint) override;
    int32_t Send(const std::vector<uint8_t>& data, int32_t length) override;
    // One receive may be pending at a time; the callback may begin the next one. Close
    // abandons a pending receive (its callback is not called) and waits for a callback that
    // is running, unless it is called from inside that callback.
    std::shared_ptr<NetAsyncResult> BeginReceive(NetAsyncCallback callback, std::shared_ptr<void> state,
                                                 std::string* error = nullptr) override;
    std::vector<uint8_t> EndReceive(const std::shared_ptr<NetAsyncResult>& handle, NetEndPoint& remoteEndPoint,
                                    std::string* error = nullptr) override;
    int32_t GetAvailableData() override;
    // sendmmsg and recvmmsg, up to batchSize messages per system call; SendMany hands runs
    // of equal datagrams to one end point to the system as one message to cut (UDP
    // segmentation offload, where the system has it). With the simulator on, ReceiveMany
    // takes the simulator's one-by-one path. A datagram longer than batchSlotSize (no peer
    // of a session sends one) is dropped with an error line. ReceiveMany asks the system to
    // keep runs of equal datagrams as one message where it can (UDP receive offload), so a
    // socket read with it is read only with it: Receive would take a run as one datagram.
    int32_t SendMany(const NetOutgoingDatagram* datagrams, int32_t count) override;
    int32_t ReceiveMany(NetIncomingDatagram* out, int32_t max) override;
    void RequestBuffers(int32_t bytes, int32_t& grantedReceive, int32_t& grantedSend) override;
    int64_t GetReceiveDrops() override;
    // One poll on the socket and a wake-up descriptor (an eventfd); with the simulator on,
    // whose datagrams wait in this object rather than on the socket, on the latter only.
    // Wakes that come while one is pending are folded into it (no system call).
    bool WaitForData(int32_t timeoutMs) override;
    void Wake() override;

    static constexpr int32_t batchSize = 64;
    static constexpr int32_t batchSlotSize = 2048;
    // With receive offload: slots for whole runs (a run is below 64 KB), fewer of them.
    static constexpr int32_t coalescedSlotSize = 65536;
    static constexpr int32_t coalescedSlots = 16;
    static constexpr int32_t maxBatchParts = 1024;     // iovecs per call (the system's limit)
    static constexpr int32_t maxSegments = 64;         // datagrams per cut message
    static constexpr int32_t maxSegmentedBytes = 60000;  // bytes per cut message, below 64 KB

    struct QueuedPacket {
        std::vector<uint8_t> data;
        NetEndPoint endPoint;      // the sender
        int64_t receiveTime = 0;   // NowMs() at which it may be handed out
    };

private:
    struct Receiver;
    bool IsOpen() const { return socket >= 0; }  // the asynchronous receive worker, shared with its thread

    bool Open(const NetEndPoint& local, bool enablebroadcast, bool notExclusive, std::string* error);
    std::vector<uint8_t> Receive(NetEndPoint& endPoint, bool checkSimulator);
    int32_t SendTo(const std::vector<uint8_t>& data, int32_t length, const NetEndPoint* endPoint);
    // Bytes of the next datagram queued on the platform socket; empty datagrams at the head
    // of the queue are read and dropped so they cannot hide the ones behind them.
    int32_t PlatformAvailable();
    // Hands out up to max datagrams of the last batch call, runs split into their datagrams;
    // what does not fit waits for the next ReceiveMany.
    int32_t HandOutReceived(NetIncomingDatagram* out, int32_t max);

    std::unique_ptr<std::deque<QueuedPacket>> simulatorReceivedPackets;
    std::optional<QueuedPacket> currReceiveSimulatorPacket;
    std::unique_ptr<std::mt19937> simulatorRand;
    std::atomic<int> socket{-1};  // the platform socket; -1 after Close
    // The wake-up descriptor, made by the first wait or wake and kept to the destructor.
    int WakeDescriptor();
    std::once_flag wakeOnce;
    int wakeFd = -1;
    std::atomic<bool> wakePending{false};
    std::shared_ptr<Receiver> receiver;
    std::map<std::string, std::string> joinedGroups;  // group -> interface address it was joined on
    std::vector<uint8_t> receiveBuffer;
    // Scratch of the batched calls, made on first use and reused: the receive slots and
    // the system's message records of each direction.
    struct Batch;
    std::unique_ptr<Batch> receiveBatch;
    std::unique_ptr<Batch> sendBatch;
    bool segmentationOffload = true;  // until the system refuses it
};

}  // namespace Velmora

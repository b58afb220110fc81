#pragma once
// The library's UDP socket as every other part of it sees it: an abstract class whose
// instances come from factories held in static fields (installed at start-up by
// NetUdpSocket_Generic::Initialize), plus the private-address lookup and the process-wide
// traffic counters. The base class does nothing; its owners (sessions, queries, LAN and
// UPnP discovery) hold sockets through shared pointers and close them when done.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/NetAsyncResult.h"

namespace Velmora {

class NetEndPoint;
struct NetIncomingDatagram;
struct NetOutgoingDatagram;

class NetUdpSocket {
public:
    // Failures towards the caller (opening a socket, multicast options, asynchronous
    // receive) come back as false / none with the platform's error text in *error when
    // error is given. Receive and Send log their own errors.
    using ConstructorFun1 = std::function<std::shared_ptr<NetUdpSocket>(
        int32_t port, bool enableBroadcast, bool notExclusive, std::string* error)>;
    using ConstructorFun2 = std::function<std::shared_ptr<NetUdpSocket>(
        const NetEndPoint& endPoint, bool enableBroadcast, bool notExclusive, std::string* error)>;
    using GetPrivateIPFun = std::function<std::string()>;

    virtual ~NetUdpSocket() = default;

    virtual bool ConnectBroadcast(int32_t port, std::string* error = nullptr);
    virtual bool SetMulticastInterface(const std::string& address, std::string* error = nullptr);
    virtual bool JoinMulticastGroup(const std::string& multicastGroup, const std::string& localAddress,
                                    std::string* error = nullptr);
    virtual bool DropMulticastGroup(const std::string& multicastGroup, std::string* error = nullptr);
    virtual void Close();
    // One datagram, or an empty array when there is none or it failed.
    virtual std::vector<uint8_t> Receive(NetEndPoint& endPoint);
    // The first length bytes of data as one datagram; the byte count sent, 0 on failure.
    virtual int32_t Send(const std::vector<uint8_t>& data, int32_t length, const NetEndPoint& endPoint);
    virtual int32_t Send(const std::vector<uint8_t>& data, int32_t length);
    virtual std::shared_ptr<NetAsyncResult> BeginReceive(NetAsyncCallback callback, std::shared_ptr<void> state,
                                                         std::string* error = nullptr);
    virtual std::vector<uint8_t> EndReceive(const std::shared_ptr<NetAsyncResult>& handle,
                                            NetEndPoint& remoteEndPoint, std::string* error = nullptr);
    virtual int32_t GetAvailableData();
    int32_t Available() { return GetAvailableData(); }

    // Batched forms for a socket that moves many datagrams per tick. SendMany sends the
    // datagrams in order, each as Send would (failures logged the same way), and returns
    // how many went out. ReceiveMany takes up to max of the datagrams waiting now, without
    // blocking and skipping empty ones, and returns how many it stored in out, 0 only when
    // none is waiting; their bytes stay valid until the next receive. The base
    // forms go through Send, and through GetAvailableData and Receive, one datagram at a
    // time, so a socket that overrides only those behaves the same in batches.
    virtual int32_t SendMany(const NetOutgoingDatagram* datagrams, int32_t count);
    virtual int32_t ReceiveMany(NetIncomingDatagram* out, int32_t max);
    // Asks the system for receive and send buffers of `bytes` each and reports the sizes
    // it granted (as the system counts them; 0 where there is nothing to ask).
    virtual void RequestBuffers(int32_t bytes, int32_t& grantedReceive, int32_t& grantedSend);
    // The datagrams the system dropped on arrival at this socket for want of buffer room,
    // from the socket's own counter; -1 when it cannot tell.
    virtual int64_t GetReceiveDrops();
    // Waits up to timeoutMs for a datagram to be waiting on this socket or for Wake, and
    // returns at once when one of them already is; a socket thread waits here between its
    // ticks. False when the time ran out with no datagram waiting (true when it cannot
    // tell). Wake may be called from any thread and ends the current or the next wait. The
    // base forms sleep the whole time and do nothing, as a socket without a descriptor to
    // wait on has to.
    virtual bool WaitForData(int32_t timeoutMs);
    virtual void Wake();

    // Through the installed factories; none (with *error set) when opening fails or no
    // factory is installed.
    static std::shared_ptr<NetUdpSocket> CreateSocket(int32_t port, bool enablebroadcast, bool notExclusive,
                                                      std::string* error = nullptr);
    static std::shared_ptr<NetUdpSocket> CreateSocket(const NetEndPoint& endPoint, bool enablebroadcast,
                                                      bool notExclusive, std::string* error = nullptr);
    static std::string GetPrivateIP();

    // Milliseconds of the steady clock behind the counters' and the simulator's stamps.
    static int64_t NowMs();

    // Factories, none until installed; written at start-up before any library thread runs.
    static ConstructorFun1 constructorFun1;
    static ConstructorFun2 constructorFun2;
    static GetPrivateIPFun getPrivateIPFun;

    // Traffic counters shared by every socket, counted while NetConfig::debugPacketsStats
    // is on. Diagnostic only.
    static std::atomic<int32_t> statsReceivedBytesTotal;
    static std::atomic<int32_t> statsReceivedBytesPerSec;
    static std::atomic<int32_t> statsSendBytesTotal;
    static std::atomic<int32_t> statsSendBytesPerSec;
    static std::atomic<int32_t> statsReceivedBytesCurr;
    static std::atomic<int64_t> statsReceivedBytesLastTime;
    static std::atomic<int32_t> statsSendBytesCurr;
    static std::atomic<int64_t> statsSendBytesLastTime;

protected:
    // Adds length to a total and to the running one-second window, and rolls the window
    // into perSec once at least 1000 ms have passed since lastTime.
    static void CountTraffic(int32_t length, std::atomic<int32_t>& total, std::atomic<int32_t>& curr,
                             std::atomic<int32_t>& perSec, std::atomic<int64_t>& lastTime);
};

}  // namespace Velmora

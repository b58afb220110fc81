#pragma once
// One query to a master server, stepped by the facade's tasks thread: sends its request,
// resends it every resendQueryTimeMs until a valid reply arrives or the give-up time
// passes, checks every datagram that comes back (signature, protocol version, type and
// sender) and hands the outcome to the game thread. The session-list query, the public
// address discovery and the session registration specialise it. Held by the facade's
// tasks list (shared) and by whoever made it; the tasks thread drops it once destroyed.
//
// Bounds on what a server, or anyone who can send to the query's socket, can make it do:
// a datagram is looked at only when it comes from the server's end point (the subclass
// may widen this per reply type, see IsExpectedSender); one datagram is taken per step;
// a reply ends the waiting only when its type is the awaited one.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/MasterPacketType.h"
#include "net/NetByteStream.h"
#include "net/NetEndPoint.h"
#include "net/NetHostLookup.h"
#include "net/NetTask.h"

namespace Velmora {

class NetUdpSocket;

class NetMasterQuery : public NetTask, public std::enable_shared_from_this<NetMasterQuery> {
public:
    NetMasterQuery();
    // Closes a socket of its own that is still open.
    ~NetMasterQuery() override;
    NetMasterQuery(const NetMasterQuery&) = delete;
    NetMasterQuery& operator=(const NetMasterQuery&) = delete;

    // Starts the request on useSocket (someone else's, never closed here) or, without one,
    // on a socket of its own on any free port; a socket of its own from an earlier start is
    // closed by the next step. Registers the query with the facade's tasks (once while it
    // is registered). False, with the reason logged, when there is no facade, no server for
    // the type and no end point from an earlier start, or no socket.
    bool Create(std::shared_ptr<NetUdpSocket> useSocket, MasterPacketType packetType, const NetByteStream& data);
    bool Create(MasterPacketType packetType, const NetByteStream& data);
    // A new request in place on the running query (same socket and end points).
    void SendQuery(MasterPacketType packetType, const NetByteStream& data);
    // Both end the query: its next step closes its own socket and it leaves the tasks.
    virtual void CancelQuery();
    void Destroy();
    bool IsStopped() const { return stop.load(); }
    bool IsDestroyed() const { return destroyed.load(); }

    bool Step() override;
    std::string GetTaskName() const override { return "NetMasterQuery"; }

    // Where the request goes: the first server, the second one (none when not configured,
    // or while a server's name is being looked up).
    std::optional<NetEndPoint> GetMasterEndPoint() const;
    std::optional<NetEndPoint> GetMasterSecondEndPoint() const;

    // The reply each request waits for, and the servers it goes to (empty host: none).
    static MasterPacketType GetReplyPacket(MasterPacketType packetType);
    static void GetMasterAddress(MasterPacketType packetType, std::string& host, int32_t& port,
                                 std::string& secondHost, int32_t& secondPort);

protected:
    // Tasks thread.
    virtual bool IsValidReplyPacket(MasterPacketType type) { return type == replyPacketType; }
    // Whether a datagram of `type` may come from `from` (NoReply: the type is unknown, as
    // in a reply of another protocol version). Base: the server's end points only.
    virtual bool IsExpectedSender(MasterPacketType type, const NetEndPoint& from);
    virtual void StepTimeout(MasterPacketType replyType);
    virtual void StepReceiveReply(MasterPacketType replyType, std::shared_ptr<NetByteStream> data);
    virtual void StepReceiveInvalidProtocolVersion(int32_t versionDiff);
    // Game thread; the base ends the query.
    virtual void OnTimeout(MasterPacketType replyType);
    virtual void OnReceiveReply(MasterPacketType replyType, NetByteStream& data);
    virtual void OnReceiveInvalidProtocolVersion(int32_t versionDiff);

    bool StepSend();
    bool StepReceive();
    // Stop, then the destroy request: the query ends at its next step.
    void EndQuery();
    // A destroy was asked for or done.
    bool IsEnding() const { return destroyRequest.load() || destroyed.load(); }
    // Back to waiting for more replies (the address discovery).
    void ClearStop() { stop = false; }
    bool HasSecondEndPoint() const;
    bool IsMasterEndPoint(const NetEndPoint& from) const;
    MasterPacketType GetPacketType() const;
    // The give-up time becomes the earlier of itself and nowMs + delayMs.
    void ShortenTimeout(int32_t delayMs);

    float resendQueryTimeMs;

private:
    std::shared_ptr<NetUdpSocket> socket;  // guarded by mutex, as the fields below
    bool externalSocketUsed = false;
    std::vector<std::shared_ptr<NetUdpSocket>> retiredSockets;  // own sockets of earlier starts
    std::unique_ptr<NetByteStream> sendPacket;
    // A server given by a host name has no end point until its lookup has found the
    // address; nothing is sent while a lookup runs (the time-out still counts), and a name
    // that cannot be found leaves the query to time out. A found name is kept, so that the
    // next start to the same name and port reuses the address.
    struct ServerLookup {
        std::shared_ptr<NetHostLookup> lookup;
        int32_t port = 0;
        std::string foundHost;  // the name whose address the end point holds
    };
    void SetServer(const std::string& host, int32_t port, std::optional<NetEndPoint>& endPoint, ServerLookup& server);
    void TakeLookup(std::optional<NetEndPoint>& endPoint, ServerLookup& server);
    std::optional<NetEndPoint> masterEndPoint;
    std::optional<NetEndPoint> masterSecondEndPoint;
    ServerLookup masterLookup, secondLookup;
    int32_t timeoutTimeMs = 0;
    int32_t lastSendTimeMs = -1;
    MasterPacketType packetType = MasterPacketType::NoReply;
    MasterPacketType replyPacketType = MasterPacketType::NoReply;
    std::atomic<bool> stop{false};
    std::atomic<bool> destroyRequest{false};
    std::atomic<bool> destroyed{false};
    std::atomic<bool> inTasks{false};  // registered with the facade's tasks
    mutable std::mutex mutex;
};

}  // namespace Velmora

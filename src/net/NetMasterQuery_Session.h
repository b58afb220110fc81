#pragma once
// The registration of a hosted session on the sessions server (NetSession::NetMasterQuery_Session):
// one long-lived query on a socket of its own that registers the session, keeps its entry
// alive, updates its players count and unregisters it. Made and fed by its session; it
// reaches the session only on the game thread and only while the session lives, and never
// takes the session lock (the session takes the query's lock, never the other way round).
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "net/NetMasterQuery.h"
#include "net/NetSession.h"

namespace Velmora {

class NetSessionInfo;

class NetSession::NetMasterQuery_Session : public NetMasterQuery {
public:
    explicit NetMasterQuery_Session(NetSession& session);

    // Registers `info` (the session's own, or what the game's callback presents for it).
    // False when the query could not start; it then sends nothing and never ends.
    bool Start(const NetSessionInfo& info);
    // Registers again under a new id (the stored one is forgotten), on a fresh socket.
    void SendNewRegisterQuery(const NetSessionInfo& info);
    // The players count, unless the query is ending, not registered, or still registering
    // or unregistering. Also counts as a keep-alive.
    void SendChangedPlayersCountQuery(uint8_t playersCount);
    // Unregisters (with the players' accounts when the game is starting); ends the query at
    // once when it is not registered.
    void SendUnregisterQuery(bool startingGame, const std::vector<uint32_t>& accountIDs);
    bool IsUnregisterQueryFinished() const { return IsStopped(); }
    // The id the server gave; 0 while not registered.
    uint32_t GetMasterSessionID() const { return masterSessionID.load(); }

    // The keep-alive while registered and idle, then the base step.
    bool Step() override;
    std::string GetTaskName() const override { return "NetMasterQuery_Session"; }

protected:
    void OnTimeout(MasterPacketType replyType) override;
    void OnReceiveReply(MasterPacketType replyType, NetByteStream& data) override;
    void OnReceiveInvalidProtocolVersion(int32_t versionDiff) override;

private:
    static NetByteStream RegisterRequest(const NetSessionInfo& info);

    NetSession* session;
    std::weak_ptr<int> sessionAlive;  // the session's token: expired once it is gone
    std::atomic<uint32_t> masterSessionID{0};
    std::atomic<int32_t> lastKeepAliveTimeMs{0};
};

}  // namespace Velmora

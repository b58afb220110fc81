#pragma once
// The session-list query of the facade (QorNet::NetMasterQuery_GetSessions): asks the
// sessions server for the sessions of this game, protocol version and filter, page by page
// from the last master session id received, and raises the facade's events for each new
// session and once at the end. Made and fed by the facade on the game thread; the tasks
// thread only sends, receives and checks.
#include <cstdint>
#include <string>

#include "net/NatType.h"
#include "net/NetMasterQuery.h"
#include "net/QorNet.h"

namespace Velmora {

class QorNet::NetMasterQuery_GetSessions : public NetMasterQuery {
public:
    NetMasterQuery_GetSessions(QorNet& facade, std::string filterParams, NatType natType,
                               uint32_t lastReceivedMasterSessionID, uint32_t maxSessionsCount);
    // Sends the first page's request; false when it could not start (then no event comes).
    bool Start();

    uint32_t GetLastReceivedMasterSessionID() const { return lastReceivedMasterSessionID; }
    // Game thread: the facade lets go of the list (a new one, or the search stopped).
    void CancelQuery() override;
    std::string GetTaskName() const override { return "NetMasterQuery_GetSessions"; }

protected:
    void OnTimeout(MasterPacketType replyType) override;
    void OnReceiveReply(MasterPacketType replyType, NetByteStream& data) override;
    void OnReceiveInvalidProtocolVersion(int32_t versionDiff) override;

private:
    NetByteStream Request() const;
    // The end event, the end of the query, and the facade forgets it.
    void Finish(bool failed, bool haveMoreSessions, int32_t versionDiff);

    QorNet* facade;
    std::string filterParams;
    NatType natType;
    uint32_t lastReceivedMasterSessionID;
    uint8_t getMaxSessionsCount;
    bool receivedAnyReply = false;
    // The list was cancelled or has ended (game thread): replies and time-outs that were
    // already on their way to the game thread belong to no list any more.
    bool listEnded = false;
};

}  // namespace Velmora

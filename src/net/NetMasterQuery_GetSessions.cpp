/*
 * Fetches a session list page by page and turns it into events on the game thread.
 * lastReceivedMasterSessionID is the cursor and getMaxSessionsCount the number still wanted;
 * Request reads both, so sending it again after a page asks for the rest. OnReceiveReply advances
 * them and either starts the next page or calls Finish. Once Finish or CancelQuery has set
 * listEnded, later outcomes are ignored.
 */
#include "net/NetMasterQuery_GetSessions.h"

#include <utility>

#include "net/NetConfig.h"
#include "net/NetSessionInfo.h"
#include "net/NetText.h"

namespace Velmora {

using NetText::Num;

namespace {

constexpr int32_t requestReserveBytes = 1024;

}  // namespace

QorNet::NetMasterQuery_GetSessions::NetMasterQuery_GetSessions(QorNet& facade, std::string filterParams,
                                                               NatType natType, uint32_t lastReceivedMasterSessionID,
                                                               uint32_t maxSessionsCount)
    : facade(&facade),
      filterParams(std::move(filterParams)),
      natType(natType),
      lastReceivedMasterSessionID(lastReceivedMasterSessionID),
      getMaxSessionsCount(static_cast<uint8_t>(maxSessionsCount)) {}

NetByteStream QorNet::NetMasterQuery_GetSessions::Request() const {
    NetByteStream request(requestReserveBytes);
    request.Write(NetConfig::gameID, NetConfig::GetProtocolVersion(), filterParams, static_cast<uint8_t>(natType),
                  lastReceivedMasterSessionID, getMaxSessionsCount);
    return request;
}

bool QorNet::NetMasterQuery_GetSessions::Start() { return Create(MasterPacketType::GetSessions, Request()); }

void QorNet::NetMasterQuery_GetSessions::CancelQuery() {
    listEnded = true;
    NetMasterQuery::CancelQuery();
}

void QorNet::NetMasterQuery_GetSessions::OnReceiveReply(MasterPacketType, NetByteStream& data) {
    if (listEnded) return;
    const auto count = data.Read<uint8_t>();
    const bool haveMore = data.Read<uint8_t>() != 0;
    for (int i = 0; i < count; ++i) {
        // A short or damaged reply ends the reading at its first missing entry: a missing
        // stream, or one too short for the record it should hold.
        NetByteStream embedded = data.Read<NetByteStream>();
        if (embedded.GetLength() <= 0) break;
        NetSessionInfo info = embedded.Read<NetSessionInfo>();
        NetByteStream complete;
        complete.Write(info);
        // The record is written again to learn its full size: one that needs 80 bytes but came in
        // a stream of 60 was cut short, while a longer stream is accepted.
        if (complete.GetLength() > embedded.GetLength()) break;
        // Sessions repeated by the server (ids not above the last one) are dropped.
        if (info.masterServerSessionID <= lastReceivedMasterSessionID) continue;
        // Moves with each accepted entry, so repeats inside a page drop out too: with 4 as the
        // last id, a page of 5, 7, 7, 6 lets 5 and 7 through.
        lastReceivedMasterSessionID = info.masterServerSessionID;
        QorNet* target = facade;
        // info is captured by value because the call may run after this loop pass is over. The
        // instance is compared before target is used, as the facade may have gone by then.
        facade->RunOnGameThread([target, info] {
            if (QorNet::instance.load() == target && target->receivedMasterServerSession.HasHandlers())
                target->receivedMasterServerSession.Fire(info);
        });
    }
    receivedAnyReply = true;
    QorNet::InternalLog(DebugLevel::Notice, "NetMasterQuery_GetSessions: received sessionsCount=" + Num(count) +
                                                " lastID=" + Num(lastReceivedMasterSessionID) +
                                                " haveMoreSessions=" + NetText::Bool(haveMore));
    if (count < getMaxSessionsCount) {
        // count is what the server announced, including entries dropped above. With 50 wanted and
        // a page of 20, the next request asks for 30; the test above keeps the subtraction above
        // zero.
        getMaxSessionsCount = static_cast<uint8_t>(getMaxSessionsCount - count);
        // An empty page ends the list even with the flag: asking again from the same id
        // would only bring the same page back.
        if (haveMore && count > 0) {
            Create(MasterPacketType::GetSessions, Request());
            return;
        }
    } else {
        getMaxSessionsCount = 0;
    }
    Finish(false, haveMore, 0);
}

void QorNet::NetMasterQuery_GetSessions::OnTimeout(MasterPacketType) {
    if (listEnded) return;
    QorNet::InternalLog(DebugLevel::Notice, "NetMasterQuery_GetSessions: timeout");
    // A time-out after at least one page ends the list without failure, since that page was
    // already handled.
    Finish(!receivedAnyReply, false, 0);
}

void QorNet::NetMasterQuery_GetSessions::OnReceiveInvalidProtocolVersion(int32_t versionDiff) {
    if (listEnded) return;
    QorNet::InternalLog(DebugLevel::Notice, "NetMasterQuery_GetSessions: masterProtocolVersion different=" +
                                                Num(versionDiff));
    Finish(false, false, versionDiff);
}

void QorNet::NetMasterQuery_GetSessions::Finish(bool failed, bool haveMoreSessions, int32_t versionDiff) {
    listEnded = true;
    QorNet* target = facade;
    facade->RunOnGameThread([target, failed, haveMoreSessions, versionDiff] {
        if (QorNet::instance.load() == target && target->finishedReceiveMasterServerSessions.HasHandlers())
            target->finishedReceiveMasterServerSessions.Fire(failed, haveMoreSessions, versionDiff);
    });
    EndQuery();
    // The facade may hold a newer list by now, so its reference is dropped just when it is this
    // query. No member is used afterwards, as that reference helps to keep the query alive.
    if (facade->getSessionsQuery.get() == this) facade->getSessionsQuery.reset();
}

}  // namespace Velmora

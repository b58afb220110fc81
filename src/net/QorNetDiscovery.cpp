// QorNet: finding sessions: the LAN search and the session list from the sessions server,
// with the NAT discovery a list waits for when this network's NAT type is not known yet.
#include "net/NetConfig.h"
#include "net/NetLANDiscoveryParams.h"
#include "net/NetMasterQuery_GetSessions.h"
#include "net/NetSession.h"
#include "net/NetworkSessionLANDiscovery.h"
#include "net/QorNet.h"

namespace Velmora {

void QorNet::DiscoverSessionOnLAN(const NetLANDiscoveryParams& discoverParams, LANFilterCallback filterCallback,
                                  std::shared_ptr<void> filterParams) {
    VerifyValid();
    // An earlier search is destroyed before its pointer is overwritten, so the facade holds one
    // LAN search at a time.
    if (lanDiscovery) lanDiscovery->Destroy();
    lanDiscovery = std::make_shared<NetworkSessionLANDiscovery>(*this);
    lanDiscovery->StartDiscovery(discoverParams, std::move(filterCallback), std::move(filterParams));
}

void QorNet::StopSessionOnLANDiscovery() {
    if (lanDiscovery) lanDiscovery->StopDiscovery();
}

// Cancels a list query still held, stores the new parameters, then starts the query at once if the
// NAT type is known from before. Otherwise a discovery session is created and StepDiscovery starts
// the query when that session has ended.
void QorNet::GetMasterServerSessions(const std::string& filterParams, uint32_t lastReceivedMasterSessionID,
                                     uint8_t maxSessionsCount) {
    VerifyValid();
    if (getSessionsQuery) {
        getSessionsQuery->CancelQuery();
        getSessionsQuery.reset();
    }
    // The parameters go into members because the query may start many updates later, from
    // StepDiscovery. A repeated call during the discovery overwrites them, so the latest request
    // is the one sent.
    getSessionsFilterParams = filterParams;
    getSessionsLastReceivedMasterSessionID = lastReceivedMasterSessionID;
    getSessionsMaxSessionsCount = maxSessionsCount;
    NatType natType = NatType::Open;
    if (NetSession::GetPrevNatDiscovery(natType)) {
        InternalLog(DebugLevel::Notice, std::string("QorNet.GetMasterServerSessions: using previous natType=") +
                                            NatTypeName(natType));
        StartGetSessionsQuery(natType);
        return;
    }
    if (internalNatDiscoverySession) return;  // the list waits for it, with these parameters
    InternalLog(DebugLevel::Notice, "QorNet.GetMasterServerSessions: creating Nat Discovery sesssion");
    auto discovery = std::make_shared<NetSession>();
    if (!discovery->CreateNatDiscoveryInternalSession()) {
        // No port for it: the list goes ahead without knowing the translation.
        StartGetSessionsQuery(NatType::Open);
        return;
    }
    // Stored only after its creation succeeded, since StepDiscovery takes a stored session that is
    // destroyed as the signal to start the list query.
    internalNatDiscoverySession = std::move(discovery);
}

void QorNet::StopGettingMasterServerSessions() {
    if (getSessionsQuery) {
        getSessionsQuery->CancelQuery();
        getSessionsQuery.reset();
    }
    getSessionsLastReceivedMasterSessionID = 0;
    getSessionsMaxSessionsCount = 0;
    getSessionsFilterParams.clear();
    if (internalNatDiscoverySession) {
        // It ends by itself; until then it is kept.
        abandonedNatDiscoverySessions.push_back(std::move(internalNatDiscoverySession));
        internalNatDiscoverySession.reset();
    }
}

// Builds the query from the stored parameters and clears them only after it has started. Callers
// must therefore have set them before; the NAT type is the one value passed in.
void QorNet::StartGetSessionsQuery(NatType natType) {
    getSessionsQuery = std::make_shared<NetMasterQuery_GetSessions>(
        *this, getSessionsFilterParams, natType, getSessionsLastReceivedMasterSessionID, getSessionsMaxSessionsCount);
    getSessionsQuery->Start();
    getSessionsFilterParams.clear();
    getSessionsLastReceivedMasterSessionID = 0;
    getSessionsMaxSessionsCount = 0;
}

// Runs on every Update: drops abandoned sessions that have ended, ends a LAN search whose step
// returns false, and turns a finished NAT discovery into the waiting list query.
void QorNet::StepDiscovery() {
    std::erase_if(abandonedNatDiscoverySessions, [](const auto& session) { return session->IsDestroyed(); });
    if (lanDiscovery && !lanDiscovery->Step()) {
        lanDiscovery->Destroy();
        lanDiscovery.reset();
    }
    if (internalNatDiscoverySession && internalNatDiscoverySession->IsDestroyed()) {
        // Read before the reset below, which gives up the facade's hold on the session.
        const NatType natType = internalNatDiscoverySession->GetNatType();
        internalNatDiscoverySession.reset();
        StartGetSessionsQuery(natType);
    }
}

}  // namespace Velmora

/*
 * Keeps one participant's record: its identity, the end points used to reach it, the mean ping and
 * the time it was last heard from. An address passes through two stages: InitConnectingAddress
 * picks up to two candidates to try, and InitConnectedAddress drops them for the one that worked.
 * Destroy runs once, hands the record back to its session and then marks it destroyed; after that
 * the getters that call VerifyValid log an error but still return the stored value. The record
 * takes no lock of its own, so its callers have to hold the session's.
 */
#include "net/NetPlayer.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "net/DebugLevel.h"
#include "net/NetConfig.h"
#include "net/NetEndPoint.h"
#include "net/NetSession.h"
#include "net/QorNet.h"

namespace Velmora {

namespace {

// A null end point gives empty text, so the log lines below can be built before it is known
// whether there is one.
std::string EndPointText(const std::shared_ptr<NetEndPoint>& endPoint) {
    return endPoint ? endPoint->ToString() : std::string();
}

}  // namespace

NetPlayer::NetPlayer() = default;

NetPlayer::NetPlayer(NetSession* session, int16_t id, bool local, bool server, const std::string& name,
                     uint32_t playerAccountUID, uint32_t playerClanId, const std::string& playerClanTag,
                     const std::vector<std::string>& customParams)
    : session(session), playerID(id), isLocal(local), isServer(server) {
    SetParams(name, playerAccountUID, playerClanId, playerClanTag, customParams);
    lastReceiveTimeMs = QorNet::GetCurrentTimeInMs();
}

void NetPlayer::SetParams(const std::string& newName, uint32_t accountUID, uint32_t clanId,
                          const std::string& clanTag, const std::vector<std::string>& params) {
    name = newName;
    playerAccountUID = accountUID;
    playerClanId = clanId;
    playerClanTag = clanTag;
    customParams = params;
}

void NetPlayer::Copy(const NetPlayer& player) {
    if (this == &player) return;
    session = player.session;
    isDestroying = player.isDestroying;
    isDestroyed = player.isDestroyed;
    playerID = player.playerID;
    isLocal = player.isLocal;
    isServer = player.isServer;
    name = player.name;
    playerAccountUID = player.playerAccountUID;
    playerClanId = player.playerClanId;
    playerClanTag = player.playerClanTag;
    customParams = player.customParams;
    // The mean comes along without its samples, so the copy starts a new mean at its next probe: a
    // copied ping of 80 followed by a probe of 120 gives 120, not 100.
    currentRTT = player.currentRTT;
    connectingAddress.Copy(player.connectingAddress);
    connectedEndPoint = player.connectedEndPoint;
    connectingEndPoint1 = player.connectingEndPoint1;
    connectingEndPoint2 = player.connectingEndPoint2;
    lastReceiveTimeMs = player.lastReceiveTimeMs;
    playersConnectedDirectly = player.playersConnectedDirectly;
    connectedDirectlyWithAll = player.connectedDirectlyWithAll;
}

bool NetPlayer::IsServer() const {
    VerifyValid();
    return isServer;
}

bool NetPlayer::IsClient() const {
    VerifyValid();
    return !isServer;
}

bool NetPlayer::IsLocal() const {
    VerifyValid();
    return isLocal;
}

bool NetPlayer::IsRemote() const {
    VerifyValid();
    return !isLocal;
}

int32_t NetPlayer::GetRTT() const {
    VerifyValid();
    return currentRTT;
}

int32_t NetPlayer::GetLastReceiveTimeMs() const {
    VerifyValid();
    return lastReceiveTimeMs;
}

std::shared_ptr<NetEndPoint> NetPlayer::GetConnectedEndPoint() const {
    VerifyValid();
    return connectedEndPoint;
}

std::shared_ptr<NetEndPoint> NetPlayer::GetConnectingEndPoint1() const {
    VerifyValid();
    return connectingEndPoint1;
}

std::shared_ptr<NetEndPoint> NetPlayer::GetConnectingEndPoint2() const {
    VerifyValid();
    return connectingEndPoint2;
}

// Tests isDestroyed and not isDestroying, so the session can still use the getters without a log
// line while Destroy is removing the player.
void NetPlayer::VerifyValid() const {
    if (isDestroyed) QorNet::InternalLogError("NetPlayer.VerifyValid: not valid");
}

void NetPlayer::InitLocalAddress(std::shared_ptr<NetAddress> address) { localAddress = std::move(address); }

void NetPlayer::InitConnectingAddress(const NetAddress& address) {
    VerifyValid();
    QorNet::InternalLog(DebugLevel::Notice, "NetPlayer.InitConnectingAddress: id=" + std::to_string(playerID) +
                                                " address=" + address.ToString());
    // The argument may be this record's own address, as GetConnectingAddress returns it by
    // reference; then there is nothing to copy and just the end points are chosen again.
    if (&address != &connectingAddress) connectingAddress.Copy(address);
    const NetAddress& a = connectingAddress;
    if (!a.publicIP.empty()) {
        connectingEndPoint1 = std::make_shared<NetEndPoint>(a.publicIP, a.publicPort);
        // A difference in the IP or in the port is enough. The same IP with ports 7000 and 7001
        // gives two end points; equal pairs give one, so a join packet is not sent twice to the
        // same place.
        const bool privateDiffers = a.privateIP != a.publicIP || a.privatePort != a.publicPort;
        if (!a.privateIP.empty() && privateDiffers) {
            connectingEndPoint2 = std::make_shared<NetEndPoint>(a.privateIP, a.privatePort);
        } else {
            connectingEndPoint2.reset();
        }
    } else {
        // Without a public IP the private address takes the first slot, because the session looks
        // at the second end point only when the first one is set.
        if (!a.privateIP.empty()) {
            connectingEndPoint1 = std::make_shared<NetEndPoint>(a.privateIP, a.privatePort);
        } else {
            connectingEndPoint1.reset();
        }
        connectingEndPoint2.reset();
    }
}

void NetPlayer::InitConnectingAddress(std::shared_ptr<NetEndPoint> endPoint) {
    VerifyValid();
    QorNet::InternalLog(DebugLevel::Notice, "NetworkingPlayer.InitConnectingAddress: id=" +
                                                std::to_string(playerID) + " endPoint=" + EndPointText(endPoint));
    // Replaces the first end point but never creates one. Once InitConnectedAddress has cleared
    // it, a late redirect therefore has no effect on the route in use.
    if (connectingEndPoint1) connectingEndPoint1 = std::move(endPoint);
}

void NetPlayer::InitConnectedAddress(std::shared_ptr<NetEndPoint> endPoint) {
    VerifyValid();
    QorNet::InternalLog(DebugLevel::Notice, "NetworkingPlayer.InitConnectedAddress: id=" + std::to_string(playerID) +
                                                " endPoint=" + EndPointText(endPoint));
    connectingEndPoint1.reset();
    connectingEndPoint2.reset();
    connectedEndPoint = std::move(endPoint);
}

void NetPlayer::InitConnectedPlayerID(int16_t id) {
    VerifyValid();
    QorNet::InternalLog(DebugLevel::Notice, "NetworkingPlayer.InitConnectedPlayerID: id=" + std::to_string(id));
    playerID = id;
}

void NetPlayer::AddPlayerConnectedDirectly(int16_t id) {
    VerifyValid();
    // Ids are kept unique here, which is why OnRemovedPlayer can stop after erasing a single
    // match.
    if (std::find(playersConnectedDirectly.begin(), playersConnectedDirectly.end(), id) !=
        playersConnectedDirectly.end()) {
        return;
    }
    playersConnectedDirectly.push_back(id);
    QorNet::InternalLog(DebugLevel::Notice, "NetworkingPlayer.AddPlayerConnectedDirectly: id=" + std::to_string(id));
}

bool NetPlayer::IsPlayerConnectedDirectly(int16_t id) const {
    VerifyValid();
    return std::find(playersConnectedDirectly.begin(), playersConnectedDirectly.end(), id) !=
           playersConnectedDirectly.end();
}

void NetPlayer::SetIsConnectedDirectlyWithAll(bool value) { connectedDirectlyWithAll = value; }

void NetPlayer::OnRemovedPlayer(int16_t id) {
    const auto it = std::find(playersConnectedDirectly.begin(), playersConnectedDirectly.end(), id);
    if (it != playersConnectedDirectly.end()) playersConnectedDirectly.erase(it);
}

// Compares instead of setting, so one call with the same id on every record both marks the new
// host and clears the mark of the old one.
void NetPlayer::OnHostMigrated(int16_t newHostID) { isServer = newHostID == playerID; }

void NetPlayer::InitDeserialized(NetSession* owner) {
    session = owner;
    if (session) lastReceiveTimeMs = session->GetCurrentThreadTimeInMs();
}

void NetPlayer::OnReceivedPacket() {
    VerifyValid();
    if (session) lastReceiveTimeMs = session->GetCurrentThreadTimeInMs();
}

void NetPlayer::Destroy(SessionDestroyCause cause) {
    if (isDestroying) return;
    // Set before the session is called, so a second Destroy reached from inside RemovePlayer
    // returns at once.
    isDestroying = true;
    QorNet::InternalLog(DebugLevel::Notice, "NetPlayer.Destroy: playerID=" + std::to_string(playerID) +
                                                " cause=" + SessionDestroyCauseName(cause));
    connectedEndPoint.reset();
    connectingEndPoint1.reset();
    connectingEndPoint2.reset();
    if (session) session->RemovePlayer(*this, cause);
    isDestroyed = true;
}

void NetPlayer::AddRTTProbe(int32_t rtt) {
    VerifyValid();
    rttProbes.push_back(rtt);
    // Trimmed after the push. With a limit of 3 and the samples 50, 60 and 70, a probe of 100
    // pushes out 50, and the mean is 230 / 3 = 76, rounded towards zero.
    if (static_cast<int64_t>(rttProbes.size()) > NetConfig::playerRTTProbesCount) rttProbes.pop_front();
    // Summed in 64 bits: ten samples of any int32 cannot overflow it.
    const int64_t sum = std::accumulate(rttProbes.begin(), rttProbes.end(), int64_t{0});
    // The list can be empty here only when the limit is zero or less, since the new sample was
    // then dropped again; the test avoids a division by zero.
    currentRTT = rttProbes.empty() ? 0 : static_cast<int32_t>(sum / static_cast<int64_t>(rttProbes.size()));
    QorNet::InternalLog(DebugLevel::AllInternal, "NetPlayer RTT=" + std::to_string(currentRTT));
}

// This order is the wire layout for both directions, so a change to it must reach both peers
// together. The local mark is left out because it holds for one peer's view only.
void NetPlayer::Serialize() {
    Serialized(playerID);
    Serialized(isServer);
    Serialized(name);
    Serialized(playerAccountUID);
    Serialized(playerClanId);
    Serialized(playerClanTag);
    Serialized(customParams);
    Serialized(connectingAddress);
}

}  // namespace Velmora

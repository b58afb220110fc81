#pragma once
// One participant of a session: its id, host mark, name, account and clan, custom
// parameters, the address it is reached through and the end points tried while
// connecting, its ping time and the players it reaches directly. Owned by its session,
// which changes it under the session's lock; only the identity part travels on the wire.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "net/NetAddress.h"
#include "net/NetSerializable.h"
#include "net/SessionDestroyCause.h"

namespace Velmora {

class NetEndPoint;
class NetSession;

class NetPlayer : public NetSerializable {
public:
    // The defaults (a record about to be read from a stream): id 0, ping 200 ms, a default
    // connecting address, no session.
    NetPlayer();
    // The defaults, then these values (SetParams), last receive time = the library clock.
    NetPlayer(NetSession* session, int16_t id, bool local, bool server, const std::string& name,
              uint32_t playerAccountUID, uint32_t playerClanId, const std::string& playerClanTag,
              const std::vector<std::string>& customParams);
    // A player has an identity: duplicate one with Copy.
    NetPlayer(const NetPlayer&) = delete;
    NetPlayer& operator=(const NetPlayer&) = delete;
    NetPlayer(NetPlayer&&) = default;
    NetPlayer& operator=(NetPlayer&&) = default;

    void SetParams(const std::string& name, uint32_t playerAccountUID, uint32_t playerClanId,
                   const std::string& playerClanTag, const std::vector<std::string>& customParams);
    // Copies everything except the ping samples and the local address; end points are
    // shared, the connecting address is copied into this record's own.
    void Copy(const NetPlayer& player);

    int16_t GetPlayerID() const { return playerID; }
    const std::string& GetName() const { return name; }
    uint32_t GetPlayerAccountUID() const { return playerAccountUID; }
    uint32_t GetPlayerClanId() const { return playerClanId; }
    const std::string& GetPlayerClanTag() const { return playerClanTag; }
    const std::vector<std::string>& GetCustomParams() const { return customParams; }
    const std::shared_ptr<NetAddress>& GetLocalAddress() const { return localAddress; }
    NetAddress& GetConnectingAddress() { return connectingAddress; }
    const NetAddress& GetConnectingAddress() const { return connectingAddress; }
    bool IsDestroying() const { return isDestroying; }
    bool IsDestroyed() const { return isDestroyed; }
    bool IsConnectedDirectlyWithAll() const { return connectedDirectlyWithAll; }

    // These check VerifyValid first.
    bool IsServer() const;
    bool IsClient() const;
    bool IsLocal() const;
    bool IsRemote() const;
    int32_t GetRTT() const;
    int32_t GetLastReceiveTimeMs() const;
    std::shared_ptr<NetEndPoint> GetConnectedEndPoint() const;
    std::shared_ptr<NetEndPoint> GetConnectingEndPoint1() const;
    std::shared_ptr<NetEndPoint> GetConnectingEndPoint2() const;

    // Logs "NetPlayer.VerifyValid: not valid" when the player is destroyed; callers go on.
    void VerifyValid() const;

    // The local player's own address (shared with the session).
    void InitLocalAddress(std::shared_ptr<NetAddress> address);
    // Takes `address` as the connecting address and chooses the end points to try: the
    // public address first, the private one second when it differs.
    void InitConnectingAddress(const NetAddress& address);
    // While the player is still being connected, the first end point becomes `endPoint`.
    void InitConnectingAddress(std::shared_ptr<NetEndPoint> endPoint);
    // The player is connected through `endPoint`; the connecting end points are dropped.
    void InitConnectedAddress(std::shared_ptr<NetEndPoint> endPoint);
    void InitConnectedPlayerID(int16_t playerID);

    void AddPlayerConnectedDirectly(int16_t playerID);
    bool IsPlayerConnectedDirectly(int16_t playerID) const;
    void SetIsConnectedDirectlyWithAll(bool value);
    void OnRemovedPlayer(int16_t playerID);
    void OnHostMigrated(int16_t newHostID);

    // After reading the record from a stream: belongs to `session`, last heard now (the
    // session's tick time).
    void InitDeserialized(NetSession* owner);
    // A fragment from this player arrived: last heard at the session's tick time.
    void OnReceivedPacket();
    // Removes the player from its session with `cause` (once): the end points go, the
    // session drops the record and tells the game. With the session lock held.
    void Destroy(SessionDestroyCause cause);

    // Adds a ping sample (keeping the latest NetConfig::playerRTTProbesCount) and sets the
    // ping time to their mean.
    void AddRTTProbe(int32_t rtt);

protected:
    void Serialize() override;

private:
    NetSession* session = nullptr;  // not owned: the session outlives its player records
    bool isDestroying = false;
    bool isDestroyed = false;
    int16_t playerID = 0;
    bool isLocal = false;
    bool isServer = false;
    std::string name;
    uint32_t playerAccountUID = 0;
    uint32_t playerClanId = 0;
    std::string playerClanTag;
    std::vector<std::string> customParams;
    int32_t currentRTT = 200;
    std::deque<int32_t> rttProbes;  // oldest first
    std::shared_ptr<NetAddress> localAddress;
    NetAddress connectingAddress;
    std::shared_ptr<NetEndPoint> connectedEndPoint;
    std::shared_ptr<NetEndPoint> connectingEndPoint1;
    std::shared_ptr<NetEndPoint> connectingEndPoint2;
    int32_t lastReceiveTimeMs = 0;
    std::vector<int16_t> playersConnectedDirectly;
    bool connectedDirectlyWithAll = false;
};

}  // namespace Velmora

#pragma once
// A delivery channel of a session (NetSession::NetChannel): numbers packets per target,
// cuts them into fragments of at most 480 bytes, sends and, when reliable, resends them
// until acknowledged, reassembles what arrives and hands complete packets to the session
// in the order its kind demands. Owned by its session; used only under the session lock.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "net/NetByteStream.h"
#include "net/NetSession.h"
#include "net/NetworkChannelType.h"
#include "net/PacketType.h"

namespace Velmora {

class NetSession::NetChannel {
public:
    static constexpr int32_t maxPacketSize = NetSession::maxPacketSize;
    static constexpr int32_t maxPacketDataSize = NetSession::maxPacketDataSize;
    // Bounds on what a sender can make this peer hold (hostile or lossy input): the size of
    // one packet (also the largest payload Send accepts, far below the 32,767-fragment
    // limit of the wire), and the packets and bytes kept per sender while waiting for
    // missing fragments or for earlier packets.
    static constexpr int32_t maxReceivePacketSize = 4 * 1024 * 1024;
    static constexpr int32_t maxPendingPacketsPerSender = 512;
    static constexpr int64_t maxPendingBytesPerSender = 8 * 1024 * 1024;

    NetChannel(NetSession& session, int8_t id, NetworkChannelType type, int32_t priority);

    int8_t GetChannelID() const { return channelID; }
    NetworkChannelType GetChannelType() const { return channelType; }
    int32_t GetPriority() const { return channelPriority; }

    // Queues one packet for the listed players; the payload is copied.
    void Send(const std::vector<int16_t>& playersID, PacketType packetType, const uint8_t* data, int32_t size);
    void StepSend();
    void ReceiveFragment(int16_t fromPlayerID, uint32_t packetNum, PacketType packetType, int32_t packetSize,
                         int16_t fragmentNum, int16_t fragmentsCount, const std::vector<uint8_t>& fragmentData);
    void ReceiveAck(int16_t fromPlayerID, uint32_t packetNum, int16_t fragmentNum);
    void StepReceive();
    void OnRemovedPlayer(int16_t playerID);
    void OnHostMigrated(int16_t newHostID);
    bool HaveSessionPacketInSendQueue(int16_t packetType) const;
    void Destroy();

private:
    friend struct NetSessionTestAccess;

    struct PlayerSendFragmentInfo {
        bool acked = false;
        int32_t lastSendTimeMs = 0;
        int32_t sendsCnt = 0;  // 0: never sent
    };
    struct SendPacketFragment {
        std::vector<uint8_t> dataFragment;
        bool done = false;  // bytes and send information released
        std::vector<PlayerSendFragmentInfo> playerSendInfo;  // parallel to playerPacketNum
    };
    struct SendPlayerPacketNum {
        int16_t playerID = 0;
        uint32_t packetNum = 0;
    };
    struct SendPacket {
        int32_t createTimeMs = 0;
        std::vector<SendPlayerPacketNum> playerPacketNum;
        PacketType packetType;
        int32_t dataSize = 0;
        std::vector<SendPacketFragment> fragments;
    };
    struct ReceivedPacket {
        uint32_t packetNum = 0;
        PacketType packetType;
        int32_t dataSize = 0;
        std::vector<bool> fragmentReceived;
        int32_t missingFragments = 0;
        std::vector<uint8_t> data;
    };
    struct ReceivedPlayerPackets {
        bool isValid = true;
        int16_t playerID = 0;
        uint32_t lastReceivedPacketNum = 0;
        std::vector<ReceivedPacket> packets;  // ascending packet number
        int64_t pendingBytes = 0;             // sum of the packets' dataSize
    };

    bool StepSendPacket(SendPacket& packet);
    void SendAck(int16_t toPlayerID, uint32_t packetNum, int16_t fragmentNum, PacketType ackedType);

    NetSession& session;
    int8_t channelID;
    NetworkChannelType channelType;
    int32_t channelPriority;
    std::map<int16_t, uint32_t> nextSendPacketsNum;
    std::list<SendPacket> packetsToSend;  // stable while a step appends to it
    std::map<int16_t, std::shared_ptr<ReceivedPlayerPackets>> receivedPackets;
    bool recentChangedReceivedPackets = false;
    NetByteStream streamWrite;
};

}  // namespace Velmora

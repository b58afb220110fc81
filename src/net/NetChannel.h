#pragma once
// A delivery channel of a session (NetSession::NetChannel): numbers packets per target,
// cuts them into fragments of at most 480 bytes, sends and, when reliable, resends them
// until acknowledged, reassembles what arrives and hands complete packets to the session
// in the order its kind demands. Owned by its session; used only under the session lock.
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "net/NetByteStream.h"
#include "net/NetSession.h"
#include "net/NetworkChannelType.h"
#include "net/PacketType.h"

namespace Velmora {

class NetPlayer;

class NetSession::NetChannel {
public:
    static constexpr int32_t maxPacketSize = NetSession::maxPacketSize;
    static constexpr int32_t maxPacketDataSize = NetSession::maxPacketDataSize;
    // Bounds on what a sender can make this peer hold (hostile or lossy input), bytes first:
    // the size of one packet (also the largest payload Send accepts, far below the
    // 32,767-fragment limit of the wire); the payload bytes kept per sender, all packets
    // counted; and the packets kept per sender that wait for missing fragments or for
    // earlier packets, as many as the byte cap allows at receivedPacketRecordBytes (about
    // what one kept packet's record and buffer cost besides its payload) each, so that a
    // window of thousands of small packets fits behind a loss. Complete packets that the
    // next receive step delivers do not count there: they leave at once, and counting them
    // would cap the window of a fast link. So a sender holds at most 8 MB of payload and
    // 8 MB of records per channel; only the two reliable channels keep packets from one
    // step to the next, so no peer holds more than 32 MB for one sender.
    static constexpr int32_t maxReceivePacketSize = 4 * 1024 * 1024;
    static constexpr int64_t maxPendingBytesPerSender = 8 * 1024 * 1024;
    static constexpr int32_t receivedPacketRecordBytes = 128;
    static constexpr int32_t maxPendingPacketsPerSender =
        static_cast<int32_t>(maxPendingBytesPerSender / receivedPacketRecordBytes);

    NetChannel(NetSession& session, int8_t id, NetworkChannelType type, int32_t priority);

    int8_t GetChannelID() const { return channelID; }
    NetworkChannelType GetChannelType() const { return channelType; }
    int32_t GetPriority() const { return channelPriority; }

    // Queues one packet for the listed players; the payload is copied.
    void Send(const int16_t* playersID, size_t playersCount, PacketType packetType, const uint8_t* data, int32_t size);
    // Every queued packet: first sends, resends that are due, done packets released.
    void StepSend();
    // Only the packets queued since the last step (their first send), between two ticks.
    void StepSendNew();
    void ReceiveFragment(int16_t fromPlayerID, uint32_t packetNum, PacketType packetType, int32_t packetSize,
                         int16_t fragmentNum, int16_t fragmentsCount, const uint8_t* fragmentData,
                         int32_t fragmentLength);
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
    struct SendPlayerPacketNum {
        int16_t playerID = 0;
        uint32_t packetNum = 0;
    };
    // A queued packet. Its records are reused for later packets once it is done, so that
    // queueing allocates nothing in a steady stream.
    struct SendPacket {
        int32_t createTimeMs = 0;
        std::vector<SendPlayerPacketNum> playerPacketNum;
        PacketType packetType;
        int32_t dataSize = 0;
        int32_t fragmentsCount = 0;
        int32_t openFragments = 0;          // fragments not yet done
        bool stepped = false;               // a send step has seen it (the rest lie behind it)
        std::vector<uint8_t> data;          // the payload; fragment i holds bytes i x 480 on
        std::vector<uint8_t> fragmentDone;  // per fragment: bytes and send information released
        // Per fragment and target, fragment-major: info[f * targets + t].
        std::vector<PlayerSendFragmentInfo> sendInfo;

        PlayerSendFragmentInfo& Info(int32_t f, size_t t) {
            return sendInfo[static_cast<size_t>(f) * playerPacketNum.size() + t];
        }
    };
    // Where an acknowledgement finds its packet: per target, the packets that wait for its
    // acknowledgements, by packet number (numbers grow in queueing order, so each list is
    // sorted); entries of packets that are done are emptied and dropped from the front.
    struct AckEntry {
        uint32_t packetNum = 0;
        SendPacket* packet = nullptr;  // none once the packet is done
    };
    struct ReceivedPacket {
        uint32_t packetNum = 0;
        PacketType packetType;
        int32_t dataSize = 0;
        int16_t fragmentsCount = 0;
        int32_t missingFragments = 0;
        std::vector<bool> fragmentReceived;  // only for packets of more than one fragment
        std::vector<uint8_t> data;

        bool HasFragment(int16_t f) const {
            return fragmentsCount == 1 ? missingFragments == 0 : fragmentReceived[static_cast<size_t>(f)];
        }
    };
    struct ReceivedPlayerPackets {
        bool isValid = true;
        int16_t playerID = 0;
        uint32_t lastReceivedPacketNum = 0;
        std::vector<ReceivedPacket> packets;  // ascending packet number
        int64_t pendingBytes = 0;             // sum of the packets' dataSize
        int32_t incompletePackets = 0;        // packets still missing fragments
        // Reliable: the complete packets at the front of the list whose numbers follow the
        // last delivered one by one; the next receive step delivers them all.
        int32_t readyPackets = 0;
    };

    bool StepSendPacket(SendPacket& packet);
    void SendAck(int16_t toPlayerID, uint32_t packetNum, int16_t fragmentNum, PacketType ackedType);
    std::list<SendPacket>::iterator NewSendPacket();
    // Takes a packet off the queue (its acknowledgement entries too) and keeps its records
    // for reuse; returns the next queued packet.
    std::list<SendPacket>::iterator RecyclePacket(std::list<SendPacket>::iterator packet);
    void ForgetAckEntry(int16_t playerID, uint32_t packetNum);
    void TrimAckIndex();
    // The packets a sender has kept that the next receive step will not deliver: those
    // missing fragments or, on a reliable channel, waiting for an earlier one.
    int32_t WaitingPackets(const ReceivedPlayerPackets& entry) const;
    static void ExtendReadyPackets(ReceivedPlayerPackets& entry);
    std::vector<uint8_t> TakeBuffer();
    void KeepBuffer(std::vector<uint8_t>&& buffer);

    NetSession& session;
    int8_t channelID;
    NetworkChannelType channelType;
    int32_t channelPriority;
    std::map<int16_t, uint32_t> nextSendPacketsNum;
    std::list<SendPacket> packetsToSend;  // stable while a step appends to it
    std::list<SendPacket> freePackets;    // done packets' records, for reuse
    size_t freePayloadBytes = 0;          // the payload room they keep
    std::map<int16_t, std::deque<AckEntry>> ackIndex;
    std::map<int16_t, std::shared_ptr<ReceivedPlayerPackets>> receivedPackets;
    bool recentChangedReceivedPackets = false;
    NetByteStream streamWrite;
    std::vector<NetPlayer*> stepTargets;           // scratch of StepSendPacket
    std::vector<int32_t> stepDelays;               // scratch of StepSendPacket
    std::vector<std::vector<uint8_t>> spareBuffers;  // payload buffers of delivered session packets
};

}  // namespace Velmora

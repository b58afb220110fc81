#include "net/NetChannel.h"

#include <algorithm>
#include <exception>
#include <string>

#include "net/NetConfig.h"
#include "net/NetPlayer.h"
#include "net/NetText.h"
#include "net/PacketTypeSession.h"
#include "net/QorNet.h"

namespace Velmora {

using NetText::Num;

NetSession::NetChannel::NetChannel(NetSession& owner, int8_t id, NetworkChannelType type, int32_t priority)
    : session(owner), channelID(id), channelType(type), channelPriority(priority) {}

void NetSession::NetChannel::Send(const std::vector<int16_t>& playersID, PacketType packetType, const uint8_t* data,
                                  int32_t size) {
    if (size < 0) size = 0;
    if (channelType != NetworkChannelType::Reliable && size > maxPacketDataSize) {
        QorNet::InternalLogError("NetChannel.Send: data size too big for Unreliable packet data.Length=" + Num(size) +
                                 " maxPacketDataSize=" + Num(maxPacketDataSize));
        return;
    }
    // The wire's int16 fragment fields hold at most 32,767 fragments; the receiver keeps at
    // most maxReceivePacketSize bytes per packet, so larger payloads are refused here.
    if (size > maxReceivePacketSize) {
        QorNet::InternalLogError("NetChannel.Send: data size too big data.Length=" + Num(size) +
                                 " maxSize=" + Num(maxReceivePacketSize));
        return;
    }
    SendPacket packet;
    packet.createTimeMs = session.currentThreadTimeMs;
    packet.packetType = packetType;
    packet.dataSize = size;
    for (int16_t id : playersID) {
        auto it = nextSendPacketsNum.find(id);
        const uint32_t num = it == nextSendPacketsNum.end() ? 1u : it->second;
        nextSendPacketsNum[id] = num + 1;
        packet.playerPacketNum.push_back({id, num});
    }
    const int32_t count = std::max(1, (size + maxPacketDataSize - 1) / maxPacketDataSize);
    packet.fragments.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        SendPacketFragment& fragment = packet.fragments[static_cast<size_t>(i)];
        const int32_t start = i * maxPacketDataSize;
        const int32_t length = std::min(maxPacketDataSize, size - start);
        if (length > 0) fragment.dataFragment.assign(data + start, data + start + length);
        fragment.playerSendInfo.resize(packet.playerPacketNum.size());
    }
    packetsToSend.push_back(std::move(packet));
}

void NetSession::NetChannel::StepSend() {
    for (auto it = packetsToSend.begin(); it != packetsToSend.end();) {
        if (StepSendPacket(*it)) {
            it = packetsToSend.erase(it);
        } else {
            ++it;
        }
    }
}

bool NetSession::NetChannel::StepSendPacket(SendPacket& packet) {
    const int32_t now = session.currentThreadTimeMs;
    bool allDone = true;
    const auto fragmentsCount = static_cast<int16_t>(packet.fragments.size());
    for (size_t f = 0; f < packet.fragments.size(); ++f) {
        SendPacketFragment& fragment = packet.fragments[f];
        if (fragment.done) continue;
        bool allAcked = true;
        for (size_t t = 0; t < packet.playerPacketNum.size(); ++t) {
            PlayerSendFragmentInfo& info = fragment.playerSendInfo[t];
            if (info.acked) continue;
            const SendPlayerPacketNum& target = packet.playerPacketNum[t];
            std::shared_ptr<NetPlayer> player = session.FindPlayer(target.playerID);
            if (!player) {
                info.acked = true;
                continue;
            }
            if (player->IsLocal()) {
                info.acked = true;
                ReceiveFragment(player->GetPlayerID(), target.packetNum, packet.packetType, packet.dataSize,
                                static_cast<int16_t>(f), fragmentsCount, fragment.dataFragment);
                continue;
            }
            bool sendNow = info.sendsCnt == 0;
            if (!sendNow) {
                const int32_t delay =
                    std::max(static_cast<int32_t>(NetConfig::resendReliableRTTRatio * static_cast<float>(player->GetRTT())),
                             NetConfig::resendReliableMinDelayMs);
                sendNow = QorNet::GetTimeDiffMs(now, info.lastSendTimeMs) >= delay;
            }
            if (sendNow) {
                session.SendFragmentToPlayer(*player, channelID, target.packetNum, packet.packetType, packet.dataSize,
                                             static_cast<int16_t>(f), fragmentsCount, fragment.dataFragment);
                info.lastSendTimeMs = now;
                ++info.sendsCnt;
            }
            if (channelType != NetworkChannelType::Reliable) {
                info.acked = true;
            } else {
                allAcked = false;
            }
        }
        if (allAcked) {
            fragment.done = true;
            fragment.dataFragment.clear();
            fragment.dataFragment.shrink_to_fit();
            fragment.playerSendInfo.clear();
        } else {
            allDone = false;
        }
    }
    if (allDone) return true;
    if (packet.packetType.GetPacketClass() == PacketClass::SessionInitialize &&
        packet.packetType.GetPacketType() == static_cast<int16_t>(PacketTypeSession::ConnectClientPeer2Peer) &&
        QorNet::GetTimeDiffMs(now, packet.createTimeMs) > NetConfig::connectClientPeer2PeerTimeoutMs) {
        const int16_t first = packet.playerPacketNum.empty() ? 0 : packet.playerPacketNum.front().playerID;
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetChannel.StepSendPacket: ConnectClientPeer2Peer timedout, connection with playerID=" +
                                Num(first) + " will be forwarded through server");
        return true;
    }
    return false;
}

void NetSession::NetChannel::SendAck(int16_t toPlayerID, uint32_t packetNum, int16_t fragmentNum,
                                     PacketType ackedType) {
    streamWrite.ClearWrite(channelID, packetNum, fragmentNum);
    const PacketClass cls = ackedType.GetPacketClass() == PacketClass::SessionInitialize
                                ? PacketClass::SessionInitialize
                                : PacketClass::Session;
    session.SendLocked({toPlayerID}, channelIDSessionUnreliable,
                       PacketType(cls, static_cast<int16_t>(PacketTypeSession::Ack)), streamWrite.GetData().data(),
                       streamWrite.GetLength());
}

void NetSession::NetChannel::ReceiveFragment(int16_t fromPlayerID, uint32_t packetNum, PacketType packetType,
                                             int32_t packetSize, int16_t fragmentNum, int16_t fragmentsCount,
                                             const std::vector<uint8_t>& fragmentData) {
    // A fragment whose numbers and sizes disagree is dropped before anything is kept for it:
    // at least one fragment, a packet size that the fragment count can carry and this peer
    // accepts, and exactly the bytes that its place in the packet calls for. A fragment number
    // out of range is handled below, against the packet it names.
    const int64_t capacity = static_cast<int64_t>(fragmentsCount) * maxPacketDataSize;
    bool valid = fragmentsCount >= 1 && packetSize >= 0 && packetSize <= capacity &&
                 packetSize <= maxReceivePacketSize;
    // Only reliable packets are ever cut (Send refuses larger unreliable ones): a partial
    // unreliable packet could never be asked for again and would only take up room.
    if (valid && fragmentsCount > 1 && channelType != NetworkChannelType::Reliable) {
        QorNet::InternalLogError("NetChannel.ReceiveFragment: fragmented packet on a non-Reliable channel chID=" +
                                 Num(channelID) + " sPID=" + Num(fromPlayerID) + " fCnt=" + Num(fragmentsCount));
        return;
    }
    if (valid && fragmentNum >= 0 && fragmentNum < fragmentsCount) {
        const int64_t start = static_cast<int64_t>(fragmentNum) * maxPacketDataSize;
        const int64_t expected = std::clamp<int64_t>(packetSize - start, 0, maxPacketDataSize);
        valid = static_cast<int64_t>(fragmentData.size()) == expected &&
                (fragmentNum == fragmentsCount - 1 ? start + expected == packetSize : expected == maxPacketDataSize);
    }
    if (!valid) {
        QorNet::InternalLogError("NetChannel.ReceiveFragment: too big fragment size chID=" + Num(channelID) +
                                 " sPID=" + Num(fromPlayerID) + " pNum=" + Num(packetNum) +
                                 " pSize=" + Num(packetSize) + " fNum=" + Num(fragmentNum) +
                                 " fCnt=" + Num(fragmentsCount) + " length=" + Num(fragmentData.size()));
        return;
    }

    auto entryIt = receivedPackets.find(fromPlayerID);
    if (entryIt == receivedPackets.end()) {
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetChannel.ReceiveFragment: creating new ReceivedPlayerPackets for playerID=" +
                                Num(fromPlayerID));
        auto created = std::make_shared<ReceivedPlayerPackets>();
        created->playerID = fromPlayerID;
        entryIt = receivedPackets.emplace(fromPlayerID, std::move(created)).first;
        recentChangedReceivedPackets = true;
    }
    ReceivedPlayerPackets& entry = *entryIt->second;
    auto& list = entry.packets;
    auto pos = std::lower_bound(list.begin(), list.end(), packetNum,
                                [](const ReceivedPacket& p, uint32_t num) { return p.packetNum < num; });
    if (pos == list.end() || pos->packetNum != packetNum) {
        if (packetNum <= entry.lastReceivedPacketNum) {
            if (channelType == NetworkChannelType::OrderedUnreliable) return;
            if (channelType == NetworkChannelType::Reliable) {
                QorNet::InternalLog(DebugLevel::AllInternal,
                                    "NetChannel.ReceiveFragment: resending Ack pID=" + Num(fromPlayerID) +
                                        " chID=" + Num(channelID) + " pNum=" + Num(packetNum) +
                                        " fNum=" + Num(fragmentNum));
                SendAck(fromPlayerID, packetNum, fragmentNum, packetType);
                return;
            }
        }
        // Bounded reassembly: beyond the per-sender limits a new packet is not taken (and, on
        // a reliable channel, not acknowledged, so the sender sends it again later). The
        // packet that is due next on a reliable channel is always taken, so delivery can
        // always move on.
        const bool dueNext = channelType == NetworkChannelType::Reliable &&
                             packetNum == entry.lastReceivedPacketNum + 1;
        if (!dueNext && (static_cast<int32_t>(list.size()) >= maxPendingPacketsPerSender ||
                         entry.pendingBytes + packetSize > maxPendingBytesPerSender)) {
            QorNet::InternalLog(DebugLevel::Notice, "NetChannel.ReceiveFragment: receive buffer full, dropping pID=" +
                                                        Num(fromPlayerID) + " chID=" + Num(channelID) +
                                                        " pNum=" + Num(packetNum));
            return;
        }
        ReceivedPacket packet;
        packet.packetNum = packetNum;
        packet.packetType = packetType;
        packet.dataSize = packetSize;
        packet.fragmentReceived.assign(static_cast<size_t>(fragmentsCount), false);
        packet.missingFragments = fragmentsCount;
        packet.data.assign(static_cast<size_t>(packetSize), 0);
        entry.pendingBytes += packetSize;
        pos = list.insert(pos, std::move(packet));
    }
    ReceivedPacket& packet = *pos;
    const auto removePacket = [&] {
        entry.pendingBytes -= packet.dataSize;
        list.erase(pos);
    };
    if (fragmentNum < 0 || fragmentNum >= static_cast<int16_t>(packet.fragmentReceived.size())) {
        QorNet::InternalLogError("NetChannel.ReceiveFragment: invalid packet fragment number");
        removePacket();
        return;
    }
    if (packet.dataSize != packetSize ||
        static_cast<int16_t>(packet.fragmentReceived.size()) != fragmentsCount) {
        // Another fragment of the same packet told a different size or count.
        QorNet::InternalLogError("NetChannel.ReceiveFragment: too big fragment size pNum=" + Num(packetNum) +
                                 " disagrees with earlier fragments");
        removePacket();
        return;
    }
    if (!packet.fragmentReceived[static_cast<size_t>(fragmentNum)]) {
        packet.fragmentReceived[static_cast<size_t>(fragmentNum)] = true;
        --packet.missingFragments;
        std::copy(fragmentData.begin(), fragmentData.end(),
                  packet.data.begin() + static_cast<int64_t>(fragmentNum) * maxPacketDataSize);
    }
    if (channelType == NetworkChannelType::Reliable) {
        QorNet::InternalLog(DebugLevel::AllInternal, "NetChannel.ReceiveFragment: sending Ack pID=" +
                                                         Num(fromPlayerID) + " chID=" + Num(channelID) +
                                                         " pNum=" + Num(packetNum) + " fNum=" + Num(fragmentNum));
        SendAck(fromPlayerID, packetNum, fragmentNum, packetType);
    }
}

void NetSession::NetChannel::ReceiveAck(int16_t fromPlayerID, uint32_t packetNum, int16_t fragmentNum) {
    if (channelType != NetworkChannelType::Reliable) {
        QorNet::InternalLogError("NetChannel.ReceiveAck: non-Reliable channel");
        return;
    }
    for (SendPacket& packet : packetsToSend) {
        for (size_t t = 0; t < packet.playerPacketNum.size(); ++t) {
            if (packet.playerPacketNum[t].playerID != fromPlayerID || packet.playerPacketNum[t].packetNum != packetNum)
                continue;
            if (fragmentNum < 0 || fragmentNum >= static_cast<int32_t>(packet.fragments.size())) {
                QorNet::InternalLogError("NetChannel.ReceiveAck: invalid packet fragment number=" + Num(fragmentNum));
                return;
            }
            SendPacketFragment& fragment = packet.fragments[static_cast<size_t>(fragmentNum)];
            if (!fragment.done) fragment.playerSendInfo[t].acked = true;
            return;
        }
    }
}

void NetSession::NetChannel::StepReceive() {
    try {
        recentChangedReceivedPackets = false;
        for (auto it = receivedPackets.begin(); it != receivedPackets.end(); ++it) {
            std::shared_ptr<ReceivedPlayerPackets> entry = it->second;  // kept alive across deliveries
            auto& list = entry->packets;
            size_t i = 0;
            while (i < list.size()) {
                ReceivedPacket& packet = list[i];
                if (packet.missingFragments > 0) {
                    ++i;
                    continue;
                }
                bool deliver = false;
                switch (channelType) {
                    case NetworkChannelType::Reliable:
                        if (packet.packetNum == entry->lastReceivedPacketNum + 1) {
                            deliver = true;
                        } else if (packet.packetNum <= entry->lastReceivedPacketNum) {
                            QorNet::InternalLogError("NetChannel.StepReceive: Reliable packetNum error");
                        } else {
                            ++i;
                            continue;
                        }
                        if (deliver) entry->lastReceivedPacketNum = packet.packetNum;
                        break;
                    case NetworkChannelType::OrderedUnreliable:
                        if (packet.packetNum > entry->lastReceivedPacketNum) {
                            deliver = true;
                            entry->lastReceivedPacketNum = packet.packetNum;
                        } else {
                            QorNet::InternalLogError("NetChannel.StepReceive: OrderedUnreliable packetNum error");
                        }
                        break;
                    case NetworkChannelType::Unreliable:
                        deliver = true;
                        entry->lastReceivedPacketNum = std::max(entry->lastReceivedPacketNum, packet.packetNum);
                        break;
                }
                ReceivedPacket taken = std::move(packet);
                entry->pendingBytes -= taken.dataSize;
                list.erase(list.begin() + static_cast<int64_t>(i));
                if (!deliver) continue;
                session.ReceivePacket(entry->playerID, channelID, channelType, taken.packetNum, taken.packetType,
                                      std::move(taken.data));
                if (!entry->isValid || recentChangedReceivedPackets) return;
            }
            if (!entry->isValid || recentChangedReceivedPackets) return;
        }
    } catch (const std::exception& e) {
        QorNet::InternalLogError(std::string("NetChannel.StepReceive: exception ") + e.what());
    }
}

void NetSession::NetChannel::OnRemovedPlayer(int16_t playerID) {
    nextSendPacketsNum.erase(playerID);
    for (auto it = packetsToSend.begin(); it != packetsToSend.end();) {
        SendPacket& packet = *it;
        for (size_t t = 0; t < packet.playerPacketNum.size();) {
            if (packet.playerPacketNum[t].playerID != playerID) {
                ++t;
                continue;
            }
            packet.playerPacketNum.erase(packet.playerPacketNum.begin() + static_cast<int64_t>(t));
            for (SendPacketFragment& fragment : packet.fragments) {
                if (!fragment.done) fragment.playerSendInfo.erase(fragment.playerSendInfo.begin() + static_cast<int64_t>(t));
            }
        }
        if (packet.playerPacketNum.empty()) {
            it = packetsToSend.erase(it);
        } else {
            ++it;
        }
    }
    auto found = receivedPackets.find(playerID);
    if (found != receivedPackets.end()) {
        found->second->isValid = false;
        receivedPackets.erase(found);
        recentChangedReceivedPackets = true;
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetChannel.OnRemovedPlayer: removing receivedPackets for playerID=" + Num(playerID));
    }
}

void NetSession::NetChannel::OnHostMigrated(int16_t newHostID) { (void)newHostID; }

bool NetSession::NetChannel::HaveSessionPacketInSendQueue(int16_t packetType) const {
    for (const SendPacket& packet : packetsToSend) {
        const PacketClass cls = packet.packetType.GetPacketClass();
        if ((cls == PacketClass::SessionInitialize || cls == PacketClass::Session) &&
            packet.packetType.GetPacketType() == packetType)
            return true;
    }
    return false;
}

void NetSession::NetChannel::Destroy() { packetsToSend.clear(); }

}  // namespace Velmora

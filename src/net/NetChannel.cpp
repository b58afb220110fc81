/*
 * Queues outgoing packets for one channel, gives each target its own packet number, and rebuilds
 * and delivers what comes in. Send only queues; StepSend and StepSendNew put fragments on the wire
 * through StepSendPacket, which hands a local player's fragments straight to ReceiveFragment.
 * ReceiveFragment stores fragments per sender and, on a reliable channel, answers with SendAck;
 * ReceiveAck only marks a fragment for one target, and the next send step closes it. StepReceive
 * later passes complete packets to the session. Send records, acknowledgement entries and the
 * queue are tied by pointers, so a packet leaves the queue through RecyclePacket or, with the
 * index, in Destroy.
 */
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

namespace {

// Done packets whose records are kept for reuse (a window of several thousand packets is
// done within one tick), the largest payload buffer kept with one and the payload bytes
// kept over all of them: beyond these the memory goes back.
constexpr size_t maxFreePackets = 16384;
constexpr size_t maxKeptPayloadBytes = 64 * 1024;
constexpr size_t maxFreePayloadBytes = 4 * 1024 * 1024;
// Bounds spareBuffers by count. With at most 64 KiB capacity per buffer, the spare buffers hold no
// more than 64 MiB.
constexpr size_t maxSpareBuffers = 1024;

}  // namespace

// The assertion leaves at most 96 bytes for ReceivedPacket. Growing that struct beyond this breaks
// the build, because the 65,536-packet limit per sender is derived from 128 bytes a record. The
// channel keeps a reference to the session, which must outlive it.
NetSession::NetChannel::NetChannel(NetSession& owner, int8_t id, NetworkChannelType type, int32_t priority)
    : session(owner), channelID(id), channelType(type), channelPriority(priority) {
    // A kept packet's record, with the allocation header of its payload buffer.
    static_assert(sizeof(ReceivedPacket) + 32 <= receivedPacketRecordBytes);
}

// Splicing moves the list node itself, so a reused record keeps the capacity of its vectors and
// iterators to other packets stay valid. The scalar fields still hold the previous packet's
// values, and Send must set each of them.
std::list<NetSession::NetChannel::SendPacket>::iterator NetSession::NetChannel::NewSendPacket() {
    if (freePackets.empty()) {
        packetsToSend.emplace_back();
    } else {
        // Must run before the splice, while front() still names the record being taken.
        freePayloadBytes -= freePackets.front().data.capacity();
        packetsToSend.splice(packetsToSend.end(), freePackets, freePackets.begin());
    }
    return std::prev(packetsToSend.end());
}

// After the splice the passed iterator walks freePackets, not the queue, so callers must go on
// from the returned one.
std::list<NetSession::NetChannel::SendPacket>::iterator NetSession::NetChannel::RecyclePacket(
    std::list<SendPacket>::iterator it) {
    SendPacket& packet = *it;
    // The index holds raw pointers to this record. They have to go before playerPacketNum is
    // cleared, since that list tells which entries to look up; otherwise a late acknowledgement
    // would mark a fragment of whichever packet reuses the record.
    if (channelType == NetworkChannelType::Reliable)
        for (const SendPlayerPacketNum& target : packet.playerPacketNum) ForgetAckEntry(target.playerID, target.packetNum);
    // Taken before the erase or splice, after which the successor in the queue could no longer be
    // reached from this iterator.
    auto next = std::next(it);
    if (freePackets.size() >= maxFreePackets) {
        packetsToSend.erase(it);
        return next;
    }
    packet.playerPacketNum.clear();
    packet.fragmentDone.clear();
    packet.sendInfo.clear();
    // Swapping with an empty vector really frees the memory, which clear() does not. A buffer of
    // 100,000 bytes goes back this way, and the record is still kept with capacity 0, adding
    // nothing to freePayloadBytes.
    if (packet.data.capacity() > maxKeptPayloadBytes ||
        freePayloadBytes + packet.data.capacity() > maxFreePayloadBytes)
        std::vector<uint8_t>().swap(packet.data);
    packet.data.clear();
    freePayloadBytes += packet.data.capacity();
    freePackets.splice(freePackets.end(), packetsToSend, it);
    return next;
}

// Empties the entry instead of erasing it from the middle, then drops the emptied run at the
// front. With packets 4, 5 and 6 waiting, finishing 5 leaves an empty entry; finishing 4 then
// removes both and leaves 6.
void NetSession::NetChannel::ForgetAckEntry(int16_t playerID, uint32_t packetNum) {
    auto found = ackIndex.find(playerID);
    if (found == ackIndex.end()) return;
    auto& entries = found->second;
    auto pos = std::lower_bound(entries.begin(), entries.end(), packetNum,
                                [](const AckEntry& e, uint32_t num) { return e.packetNum < num; });
    if (pos != entries.end() && pos->packetNum == packetNum) pos->packet = nullptr;
    while (!entries.empty() && !entries.front().packet) entries.pop_front();
}

// With 10 packets queued the limit is 84, so a target's list is swept once it reaches 85 entries.
// The sweep keeps the order, on which the binary searches in ForgetAckEntry and ReceiveAck depend.
void NetSession::NetChannel::TrimAckIndex() {
    // Emptied entries behind a packet that waits long for its acknowledgement stay in the
    // list; once they outnumber the queue, one pass drops them all.
    const size_t limit = 2 * packetsToSend.size() + 64;
    for (auto& [id, entries] : ackIndex)
        if (entries.size() > limit) std::erase_if(entries, [](const AckEntry& e) { return !e.packet; });
}

// Refused payloads return before any number is assigned. A number used up without a packet would
// leave a gap that a reliable receiver waits on for good.
void NetSession::NetChannel::Send(const int16_t* playersID, size_t playersCount, PacketType packetType,
                                  const uint8_t* data, int32_t size) {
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
    auto it = NewSendPacket();
    SendPacket& packet = *it;
    packet.createTimeMs = session.currentThreadTimeMs;
    // A reused record still carries true from its last use, and StepSendNew would then pass over
    // the packet.
    packet.stepped = false;
    packet.packetType = packetType;
    packet.dataSize = size;
    for (size_t i = 0; i < playersCount; ++i) {
        const int16_t id = playersID[i];
        // Numbers start at 1 for each target because the receiver's lastReceivedPacketNum starts
        // at 0 and its first due packet is 0 + 1. Targets of one packet may therefore know it by
        // different numbers.
        uint32_t& next = nextSendPacketsNum.try_emplace(id, 1u).first->second;
        const uint32_t num = next++;
        packet.playerPacketNum.push_back({id, num});
    }
    // Rounds up, with at least one fragment so that an empty payload is still sent: 0 and 480
    // bytes give 1 fragment, 481 give 2, and the 4 MiB maximum gives 8,739.
    const int32_t count = std::max(1, (size + maxPacketDataSize - 1) / maxPacketDataSize);
    packet.fragmentsCount = count;
    packet.openFragments = count;
    if (size > 0) packet.data.assign(data, data + size);
    packet.fragmentDone.assign(static_cast<size_t>(count), 0);
    // Sized only after the targets are listed, since Info uses their count as the row width: 3
    // fragments for 2 targets make 6 entries. With no targets it stays empty and the first send
    // step finishes the packet.
    packet.sendInfo.assign(static_cast<size_t>(count) * packet.playerPacketNum.size(), PlayerSendFragmentInfo{});
    // The stored address stays good because list nodes do not move, neither on appending nor on
    // splicing.
    if (channelType == NetworkChannelType::Reliable)
        for (const SendPlayerPacketNum& target : packet.playerPacketNum)
            ackIndex[target.playerID].push_back({target.packetNum, &packet});
}

// Finished packets are taken out during the walk, so the iterator comes from RecyclePacket in that
// case. The index is trimmed after the walk, when the queue length reflects what is still waiting.
void NetSession::NetChannel::StepSend() {
    for (auto it = packetsToSend.begin(); it != packetsToSend.end();) {
        if (StepSendPacket(*it)) {
            it = RecyclePacket(it);
        } else {
            ++it;
        }
    }
    if (channelType == NetworkChannelType::Reliable) TrimAckIndex();
}

// Relies on new packets being appended at the end and on every step setting the stepped flag. With
// flags true, true, false, false the search stops at the third packet, so due resends of the first
// two are left to StepSend.
void NetSession::NetChannel::StepSendNew() {
    // The packets no step has seen are the last ones queued: back to the first of them.
    auto it = packetsToSend.end();
    while (it != packetsToSend.begin() && !std::prev(it)->stepped) --it;
    while (it != packetsToSend.end()) {
        if (StepSendPacket(*it)) {
            it = RecyclePacket(it);
        } else {
            ++it;
        }
    }
}

// Returns true when the packet can leave the queue, either because all fragments are done or
// because it has been given up. The caller must then recycle it.
bool NetSession::NetChannel::StepSendPacket(SendPacket& packet) {
    packet.stepped = true;
    const int32_t now = session.currentThreadTimeMs;
    const auto fragmentsCount = static_cast<int16_t>(packet.fragmentsCount);
    const size_t targets = packet.playerPacketNum.size();
    // Each target once per packet: its player (none once it left) and its resend delay.
    stepTargets.resize(targets);
    // Computed once per target rather than per fragment. The delay is the round trip time scaled
    // by the configured ratio, with the configured minimum as its floor.
    stepDelays.resize(targets);
    for (size_t t = 0; t < targets; ++t) {
        NetPlayer* player = session.FindPlayerRecord(packet.playerPacketNum[t].playerID);
        stepTargets[t] = player;
        stepDelays[t] = player ? std::max(static_cast<int32_t>(NetConfig::resendReliableRTTRatio *
                                                               static_cast<float>(player->GetRTT())),
                                          NetConfig::resendReliableMinDelayMs)
                               : 0;
    }
    // Stops as soon as no fragment is open, so trailing done fragments are not scanned.
    for (int32_t f = 0; f < packet.fragmentsCount && packet.openFragments > 0; ++f) {
        if (packet.fragmentDone[static_cast<size_t>(f)]) continue;
        // A 1,000-byte packet is cut at 0, 480 and 960, with lengths 480, 480 and 40. An empty
        // packet has one fragment of length 0.
        const int32_t start = f * maxPacketDataSize;
        const uint8_t* bytes = packet.data.data() + start;
        const int32_t length = std::min(maxPacketDataSize, packet.dataSize - start);
        // Stays true unless a remote target on a reliable channel has yet to acknowledge this
        // fragment.
        bool allAcked = true;
        for (size_t t = 0; t < targets; ++t) {
            PlayerSendFragmentInfo& info = packet.Info(f, t);
            if (info.acked) continue;
            const SendPlayerPacketNum& target = packet.playerPacketNum[t];
            NetPlayer* player = stepTargets[t];
            // A target that has left counts as acknowledged; otherwise it would hold the packet in
            // the queue for the remaining targets.
            if (!player) {
                info.acked = true;
                continue;
            }
            if (player->IsLocal()) {
                // Set before the direct delivery, so this fragment is handed to the local player
                // once and is not resent.
                info.acked = true;
                ReceiveFragment(player->GetPlayerID(), target.packetNum, packet.packetType, packet.dataSize,
                                static_cast<int16_t>(f), fragmentsCount, bytes, length);
                continue;
            }
            // A fragment never sent goes out at once. Later sends wait for this target's own
            // delay, so one slow target does not cause resends to those that have already
            // acknowledged.
            if (info.sendsCnt == 0 || QorNet::GetTimeDiffMs(now, info.lastSendTimeMs) >= stepDelays[t]) {
                session.SendFragmentToPlayer(*player, channelID, target.packetNum, packet.packetType, packet.dataSize,
                                             static_cast<int16_t>(f), fragmentsCount, bytes, length);
                info.lastSendTimeMs = now;
                ++info.sendsCnt;
            }
            // Outside reliable channels one send is all a fragment gets, so such a packet is done
            // within its first step.
            if (channelType != NetworkChannelType::Reliable) {
                info.acked = true;
            } else {
                allAcked = false;
            }
        }
        // Closing is permanent: later steps skip the fragment and ReceiveAck no longer touches its
        // send information. With two targets and one acknowledgement, the fragment stays open and
        // goes again only to the other target.
        if (allAcked) {
            packet.fragmentDone[static_cast<size_t>(f)] = 1;
            --packet.openFragments;
        }
    }
    if (packet.openFragments == 0) return true;
    // This connection request is the one packet type dropped by age, even though it is
    // unacknowledged. Recycling empties its index entries, so an acknowledgement arriving
    // afterwards is ignored.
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

// The acknowledgement travels on an unreliable channel and is therefore not itself acknowledged.
// If it is lost, the sender repeats the fragment and ReceiveFragment answers again.
void NetSession::NetChannel::SendAck(int16_t toPlayerID, uint32_t packetNum, int16_t fragmentNum,
                                     PacketType ackedType) {
    // Asking first avoids building the text for every fragment when this level is not logged.
    if (QorNet::InternalLogWanted(DebugLevel::AllInternal))
        QorNet::InternalLog(DebugLevel::AllInternal, "NetChannel.ReceiveFragment: sending Ack pID=" + Num(toPlayerID) +
                                                         " chID=" + Num(channelID) + " pNum=" + Num(packetNum) +
                                                         " fNum=" + Num(fragmentNum));
    streamWrite.ClearWrite(channelID, packetNum, fragmentNum);
    // An acknowledgement keeps the SessionInitialize class of the packet it answers; for any other
    // class, game packets included, it is sent as Session.
    const PacketClass cls = ackedType.GetPacketClass() == PacketClass::SessionInitialize
                                ? PacketClass::SessionInitialize
                                : PacketClass::Session;
    session.SendLocked(&toPlayerID, 1, channelIDSessionUnreliable,
                       PacketType(cls, static_cast<int16_t>(PacketTypeSession::Ack)), streamWrite.GetData().data(),
                       streamWrite.GetLength());
}

// On a reliable channel whose last delivered number is 4, complete packets 5, 6 and 8 give 3 - 2 =
// 1 waiting packet. On the other kinds complete packets leave at the next step, so only incomplete
// ones count.
int32_t NetSession::NetChannel::WaitingPackets(const ReceivedPlayerPackets& entry) const {
    if (channelType == NetworkChannelType::Reliable)
        return static_cast<int32_t>(entry.packets.size()) - entry.readyPackets;
    return entry.incompletePackets;
}

// Continues from the current count, so a caller that removed packets must reset it to 0 first.
// With 4 delivered and 5, 6 and 8 complete, the count reaches 2 and stops, as 7 is expected. When
// 7 completes it resumes there and reaches 4. Nothing can be inserted inside the run, because its
// numbers have no gaps.
void NetSession::NetChannel::ExtendReadyPackets(ReceivedPlayerPackets& entry) {
    auto& list = entry.packets;
    while (entry.readyPackets < static_cast<int32_t>(list.size())) {
        const ReceivedPacket& next = list[static_cast<size_t>(entry.readyPackets)];
        if (next.missingFragments > 0 ||
            next.packetNum != entry.lastReceivedPacketNum + 1 + static_cast<uint32_t>(entry.readyPackets))
            break;
        ++entry.readyPackets;
    }
}

// The buffer may still hold old bytes and an old length; the caller must assign its contents
// before use.
std::vector<uint8_t> NetSession::NetChannel::TakeBuffer() {
    if (spareBuffers.empty()) return {};
    std::vector<uint8_t> buffer = std::move(spareBuffers.back());
    spareBuffers.pop_back();
    return buffer;
}

void NetSession::NetChannel::KeepBuffer(std::vector<uint8_t>&& buffer) {
    // Session packets are read on this thread and leave their payload behind; game packets
    // take theirs to the game thread.
    if (buffer.capacity() == 0 || buffer.capacity() > maxKeptPayloadBytes || spareBuffers.size() >= maxSpareBuffers)
        return;
    spareBuffers.push_back(std::move(buffer));
}

void NetSession::NetChannel::ReceiveFragment(int16_t fromPlayerID, uint32_t packetNum, PacketType packetType,
                                             int32_t packetSize, int16_t fragmentNum, int16_t fragmentsCount,
                                             const uint8_t* fragmentData, int32_t fragmentLength) {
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
    // For 1,000 bytes in 3 fragments, fragment 1 must carry 480 bytes and fragment 2 exactly 40. A
    // claim of 900 bytes in 3 fragments fails at fragment 2: it starts at 960 with 0 bytes
    // expected, and 960 is not 900. An empty packet passes as one fragment of length 0.
    if (valid && fragmentNum >= 0 && fragmentNum < fragmentsCount) {
        const int64_t start = static_cast<int64_t>(fragmentNum) * maxPacketDataSize;
        const int64_t expected = std::clamp<int64_t>(packetSize - start, 0, maxPacketDataSize);
        valid = fragmentLength == expected &&
                (fragmentNum == fragmentsCount - 1 ? start + expected == packetSize : expected == maxPacketDataSize);
    }
    if (!valid) {
        QorNet::InternalLogError("NetChannel.ReceiveFragment: too big fragment size chID=" + Num(channelID) +
                                 " sPID=" + Num(fromPlayerID) + " pNum=" + Num(packetNum) +
                                 " pSize=" + Num(packetSize) + " fNum=" + Num(fragmentNum) +
                                 " fCnt=" + Num(fragmentsCount) + " length=" + Num(fragmentLength));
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
        // Tells a StepReceive that is delivering at this moment that the map has changed, so it
        // ends its pass after the current delivery.
        recentChangedReceivedPackets = true;
    }
    ReceivedPlayerPackets& entry = *entryIt->second;
    auto& list = entry.packets;
    // Packets mostly arrive in order: the new one then belongs at the end.
    auto pos = !list.empty() && list.back().packetNum < packetNum
                   ? list.end()
                   : std::lower_bound(list.begin(), list.end(), packetNum,
                                      [](const ReceivedPacket& p, uint32_t num) { return p.packetNum < num; });
    if (pos == list.end() || pos->packetNum != packetNum) {
        // A number at or below the last one and not in the list is late. Reliable channels answer
        // it again, since the earlier acknowledgement may have been lost and the sender would keep
        // resending. Plain unreliable channels carry on and keep the packet, as they promise no
        // order.
        if (packetNum <= entry.lastReceivedPacketNum) {
            if (channelType == NetworkChannelType::OrderedUnreliable) return;
            if (channelType == NetworkChannelType::Reliable) {
                if (QorNet::InternalLogWanted(DebugLevel::AllInternal))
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
        // A packet that brings the total to exactly 8 MiB is still taken. The one due next may
        // pass both limits, so the total can exceed the byte limit by that packet's size.
        if (!dueNext && (WaitingPackets(entry) >= maxPendingPacketsPerSender ||
                         entry.pendingBytes + packetSize > maxPendingBytesPerSender)) {
            if (QorNet::InternalLogWanted(DebugLevel::Notice))
                QorNet::InternalLog(DebugLevel::Notice, "NetChannel.ReceiveFragment: receive buffer full, dropping pID=" +
                                                            Num(fromPlayerID) + " chID=" + Num(channelID) +
                                                            " pNum=" + Num(packetNum));
            return;
        }
        ReceivedPacket packet;
        packet.packetNum = packetNum;
        packet.packetType = packetType;
        packet.dataSize = packetSize;
        packet.fragmentsCount = fragmentsCount;
        packet.missingFragments = fragmentsCount;
        if (fragmentsCount > 1) packet.fragmentReceived.assign(static_cast<size_t>(fragmentsCount), false);
        packet.data = TakeBuffer();
        // The full payload is laid out at once so that fragments can be copied to their places in
        // whatever order they arrive.
        packet.data.assign(static_cast<size_t>(packetSize), 0);
        // Counts the declared size, not the bytes received so far, because that much memory is
        // already held.
        entry.pendingBytes += packetSize;
        ++entry.incompletePackets;
        pos = list.insert(pos, std::move(packet));
    }
    // Taken only after the insertion, which may move the whole vector and would leave an earlier
    // reference dangling.
    ReceivedPacket& packet = *pos;
    // Reads the sizes before erasing. Afterwards both packet and pos are unusable, so the callers
    // return at once.
    const auto removePacket = [&] {
        entry.pendingBytes -= packet.dataSize;
        if (packet.missingFragments > 0) --entry.incompletePackets;
        KeepBuffer(std::move(packet.data));
        list.erase(pos);
        // The run of ready packets may have lost one.
        entry.readyPackets = 0;
        ExtendReadyPackets(entry);
    };
    // Has to come before HasFragment and the copy, which use the number as an index. A packet
    // created just above for this fragment is removed again.
    if (fragmentNum < 0 || fragmentNum >= packet.fragmentsCount) {
        QorNet::InternalLogError("NetChannel.ReceiveFragment: invalid packet fragment number");
        removePacket();
        return;
    }
    // The buffer was sized by the first fragment that arrived, while the checks at the top
    // compared this fragment only with its own claims. Without this test the copy could run past
    // the buffer.
    if (packet.dataSize != packetSize || packet.fragmentsCount != fragmentsCount) {
        // Another fragment of the same packet told a different size or count.
        QorNet::InternalLogError("NetChannel.ReceiveFragment: too big fragment size pNum=" + Num(packetNum) +
                                 " disagrees with earlier fragments");
        removePacket();
        return;
    }
    // A repeated fragment is neither copied nor counted again, but it still reaches the
    // acknowledgement below.
    if (!packet.HasFragment(fragmentNum)) {
        if (packet.fragmentsCount > 1) packet.fragmentReceived[static_cast<size_t>(fragmentNum)] = true;
        if (fragmentLength > 0)
            std::copy_n(fragmentData, fragmentLength,
                        packet.data.begin() + static_cast<int64_t>(fragmentNum) * maxPacketDataSize);
        // Completing a packet may also release those behind it: if 6 and 7 are complete and 5 was
        // due, finishing 5 makes all three ready.
        if (--packet.missingFragments == 0) {
            --entry.incompletePackets;
            if (channelType == NetworkChannelType::Reliable) ExtendReadyPackets(entry);
        }
    }
    if (channelType == NetworkChannelType::Reliable) SendAck(fromPlayerID, packetNum, fragmentNum, packetType);
}

// Marks one fragment for one target and leaves closing and recycling to the next send step, so the
// queue is not changed here.
void NetSession::NetChannel::ReceiveAck(int16_t fromPlayerID, uint32_t packetNum, int16_t fragmentNum) {
    if (channelType != NetworkChannelType::Reliable) {
        QorNet::InternalLogError("NetChannel.ReceiveAck: non-Reliable channel");
        return;
    }
    auto found = ackIndex.find(fromPlayerID);
    if (found == ackIndex.end()) return;
    const auto& entries = found->second;
    auto pos = std::lower_bound(entries.begin(), entries.end(), packetNum,
                                [](const AckEntry& e, uint32_t num) { return e.packetNum < num; });
    if (pos == entries.end() || pos->packetNum != packetNum || !pos->packet) return;  // late or repeated
    SendPacket& packet = *pos->packet;
    for (size_t t = 0; t < packet.playerPacketNum.size(); ++t) {
        if (packet.playerPacketNum[t].playerID != fromPlayerID || packet.playerPacketNum[t].packetNum != packetNum)
            continue;
        // Info computes a flat index from this number, so one out of range would reach outside the
        // packet's send information.
        if (fragmentNum < 0 || fragmentNum >= packet.fragmentsCount) {
            QorNet::InternalLogError("NetChannel.ReceiveAck: invalid packet fragment number=" + Num(fragmentNum));
            return;
        }
        // Once a fragment is done there is nothing left for an acknowledgement to change.
        if (!packet.fragmentDone[static_cast<size_t>(fragmentNum)]) packet.Info(fragmentNum, t).acked = true;
        return;
    }
}

void NetSession::NetChannel::StepReceive() {
    try {
        // Cleared at the start so that a change seen later in this pass must come from a delivery
        // made by it.
        recentChangedReceivedPackets = false;
        for (auto it = receivedPackets.begin(); it != receivedPackets.end(); ++it) {
            std::shared_ptr<ReceivedPlayerPackets> entry = it->second;  // kept alive across deliveries
            auto& list = entry->packets;
            // One pass: packets that stay are moved down over those delivered or removed,
            // and the list is shortened once at the end.
            size_t kept = 0;
            size_t i = 0;
            bool stop = false;
            for (; i < list.size() && !stop; ++i) {
                ReceivedPacket& packet = list[i];
                bool leave = false;    // delivered or removed
                bool deliver = false;
                if (packet.missingFragments > 0) {
                    // Reliable delivery cannot pass an incomplete packet, nor anything after it.
                    if (channelType == NetworkChannelType::Reliable) stop = true;
                } else {
                    switch (channelType) {
                        case NetworkChannelType::Reliable:
                            // Only the number directly after the last one is delivered, and the
                            // counter moves on before the session receives the packet.
                            if (packet.packetNum == entry->lastReceivedPacketNum + 1) {
                                deliver = true;
                                entry->lastReceivedPacketNum = packet.packetNum;
                            } else if (packet.packetNum <= entry->lastReceivedPacketNum) {
                                QorNet::InternalLogError("NetChannel.StepReceive: Reliable packetNum error");
                                leave = true;
                            } else {
                                stop = true;  // a later packet waits for the one missing before it
                            }
                            break;
                        case NetworkChannelType::OrderedUnreliable:
                            // Gaps are accepted: after 3, packet 7 is delivered without waiting
                            // for 4 to 6. If 5 arrives after that, ReceiveFragment drops it.
                            if (packet.packetNum > entry->lastReceivedPacketNum) {
                                deliver = true;
                                entry->lastReceivedPacketNum = packet.packetNum;
                            } else {
                                QorNet::InternalLogError("NetChannel.StepReceive: OrderedUnreliable packetNum error");
                                leave = true;
                            }
                            break;
                        case NetworkChannelType::Unreliable:
                            deliver = true;
                            // The maximum keeps a late packet from moving the counter back; here
                            // the number does not decide what is delivered.
                            entry->lastReceivedPacketNum = std::max(entry->lastReceivedPacketNum, packet.packetNum);
                            break;
                    }
                }
                // Leaves before i is advanced, so the blocking packet lies outside the range
                // erased below and stays in the list.
                if (stop) break;
                if (!leave && !deliver) {
                    if (kept != i) list[kept] = std::move(packet);
                    ++kept;
                    continue;
                }
                entry->pendingBytes -= packet.dataSize;
                if (!deliver) {
                    KeepBuffer(std::move(packet.data));
                    continue;
                }
                // A game packet's payload goes to the game thread, and a spare buffer comes back.
                std::vector<uint8_t> data = std::move(packet.data);
                session.ReceivePacket(entry->playerID, channelID, channelType, packet.packetNum, packet.packetType,
                                      std::move(data));
                KeepBuffer(std::move(data));
                // Delivery can lead to this sender's removal or to a new sender's entry. Here i
                // still advances past the delivered packet, so that packet is erased.
                if (!entry->isValid || recentChangedReceivedPackets) stop = true;
            }
            // Close the gap left by the packets that went; the rest waits where it is.
            if (kept != i) list.erase(list.begin() + static_cast<int64_t>(kept), list.begin() + static_cast<int64_t>(i));
            entry->readyPackets = 0;
            if (channelType == NetworkChannelType::Reliable) ExtendReadyPackets(*entry);
            // The map iterator may belong to an erased entry and must not be advanced. The
            // remaining senders wait for the next receive step.
            if (!entry->isValid || recentChangedReceivedPackets) return;
        }
    } catch (const std::exception& e) {
        QorNet::InternalLogError(std::string("NetChannel.StepReceive: exception ") + e.what());
    }
}

// Dropping the number counter and the received entry together makes both directions start afresh,
// from 1 and from 0, if this ID is used again.
void NetSession::NetChannel::OnRemovedPlayer(int16_t playerID) {
    nextSendPacketsNum.erase(playerID);
    ackIndex.erase(playerID);
    for (auto it = packetsToSend.begin(); it != packetsToSend.end();) {
        SendPacket& packet = *it;
        const size_t targets = packet.playerPacketNum.size();
        // Equal to targets means that the player is not among this packet's targets.
        size_t removed = targets;
        for (size_t t = 0; t < targets; ++t)
            if (packet.playerPacketNum[t].playerID == playerID) removed = t;
        if (removed == targets) {
            ++it;
            continue;
        }
        if (targets == 1) {
            it = RecyclePacket(it);
            continue;
        }
        // Drop the target's column of the send information, fragment by fragment.
        std::vector<PlayerSendFragmentInfo> kept;
        // For 2 fragments and 3 targets, removing the middle target keeps entries 0, 2, 3 and 5 of
        // the old six.
        kept.reserve(static_cast<size_t>(packet.fragmentsCount) * (targets - 1));
        for (int32_t f = 0; f < packet.fragmentsCount; ++f)
            for (size_t t = 0; t < targets; ++t)
                if (t != removed) kept.push_back(packet.Info(f, t));
        packet.sendInfo = std::move(kept);
        // Must follow the copy above, because Info takes its row width from the size of
        // playerPacketNum.
        packet.playerPacketNum.erase(packet.playerPacketNum.begin() + static_cast<int64_t>(removed));
        ++it;
    }
    auto found = receivedPackets.find(playerID);
    if (found != receivedPackets.end()) {
        // A StepReceive in progress holds its own reference to this entry and learns from the flag
        // that it must stop.
        found->second->isValid = false;
        receivedPackets.erase(found);
        recentChangedReceivedPackets = true;
        QorNet::InternalLog(DebugLevel::Notice,
                            "NetChannel.OnRemovedPlayer: removing receivedPackets for playerID=" + Num(playerID));
    }
}

// Host migration changes nothing in a channel's state.
void NetSession::NetChannel::OnHostMigrated(int16_t newHostID) { (void)newHostID; }

// A packet counts as long as it is queued, including one already sent that still waits for
// acknowledgements. The class is checked as well, since a type number alone does not mark a
// session packet.
bool NetSession::NetChannel::HaveSessionPacketInSendQueue(int16_t packetType) const {
    for (const SendPacket& packet : packetsToSend) {
        const PacketClass cls = packet.packetType.GetPacketClass();
        if ((cls == PacketClass::SessionInitialize || cls == PacketClass::Session) &&
            packet.packetType.GetPacketType() == packetType)
            return true;
    }
    return false;
}

// The index is cleared along with the queue because its entries point into it, and the byte count
// is reset to match the emptied reuse list.
void NetSession::NetChannel::Destroy() {
    packetsToSend.clear();
    freePackets.clear();
    freePayloadBytes = 0;
    ackIndex.clear();
}

}  // namespace Velmora

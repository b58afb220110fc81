/*
 * Runs a UDP master server on loopback that keeps a list of game sessions, tells peers their
 * public address and passes join requests on to hosts. One background thread polls the sockets,
 * and each datagram goes through Handle, which checks the header and passes the body to
 * HandleAddress or HandleSessions by the socket it came in on. Both answer through Reply. The
 * session map, the counters and the NAT mode are shared with callers on other threads and guarded
 * by one mutex. Start opens the sockets before the thread exists and Stop joins it before closing
 * them, so the thread uses the descriptors without a lock.
 */
#include "MasterServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "net/NetAddress.h"
#include "net/NetByteStream.h"

namespace VelmoraMaster {

using Velmora::MasterPacketType;
using Velmora::NetAddress;
using Velmora::NetByteStream;
using Velmora::NetSessionInfo;

namespace {

// Larger than the biggest UDP payload over IPv4, so recvfrom does not cut a datagram short.
constexpr int32_t maxDatagram = 65536;
// Bounds how long an idle thread takes to notice that Stop was called.
constexpr int pollTimeoutMs = 20;

// A filter of the game's session description (fifteen comma-separated numbers, as custom
// parameter 1 of a session): the fields compared, -1 in the filter matching any value. The
// ship, map, clan id and tag describe the searching player and are not compared; the tier
// mask (field 6) holds the searcher's session tiers, which the session's tier (field 4) must
// be one of; a filter's reserved and clans-only flags (10, 11) ask for nothing.
constexpr size_t descriptionFields = 15;
// Counted from zero, as are the field numbers below.
constexpr size_t descriptionParam = 1;
constexpr size_t fieldSessionTier = 4, fieldTierMask = 6;
constexpr size_t comparedFields[] = {2, 3, 7, 8, 9, 14};
constexpr int32_t anyValue = -1;
// The highest bit of the tier mask that is looked at. The bound keeps the shift in
// MatchesDescription within the width of the number.
constexpr int32_t maxTier = 30;

// Empty fields are kept so that positions hold: "a,,b" gives three fields, a trailing comma gives
// an empty last one, and an empty text gives one empty field.
std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t at; (at = text.find(',', from)) != std::string::npos; from = at + 1)
        fields.push_back(text.substr(from, at - from));
    fields.push_back(text.substr(from));
    return fields;
}

// The number a field holds; none when it is not a whole decimal number in range.
std::optional<int64_t> Number(const std::string& field) {
    // Eleven characters are enough for "-2147483648", and even eleven nines fit in 64 bits, so the
    // sum below cannot overflow.
    if (field.empty() || field.size() > 11) return std::nullopt;
    size_t i = field[0] == '-' ? 1 : 0;
    // A lone minus sign is not a number.
    if (i == field.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return std::nullopt;
        value = value * 10 + (field[i] - '0');
    }
    return field[0] == '-' ? -value : value;
}

// The field count alone could also fit an ordinary text with fourteen commas, so fields 0 and 2
// must hold numbers too. Anything else is compared as plain text by Matches.
bool IsDescriptionFilter(const std::vector<std::string>& fields) {
    return fields.size() == descriptionFields && Number(fields[0]) && Number(fields[2]);
}

// The filter must already have passed IsDescriptionFilter, since its fields are indexed here
// without a size check. The session's own description is checked, and one that is absent or of
// another length does not match.
bool MatchesDescription(const std::vector<std::string>& filter, const std::vector<std::string>& params) {
    if (params.size() <= descriptionParam) return false;
    const std::vector<std::string> session = SplitFields(params[descriptionParam]);
    if (session.size() != descriptionFields) return false;
    for (const size_t f : comparedFields) {
        const auto wanted = Number(filter[f]);
        // A filter field that is not a number restricts nothing, just like -1.
        if (!wanted || *wanted == anyValue) continue;
        // Compared as numbers, so "07" equals "7". A session field that is not a number yields no
        // value and so fails against any wanted one.
        if (Number(session[f]) != wanted) return false;
    }
    const auto mask = Number(filter[fieldTierMask]);
    if (!mask || *mask == anyValue) return true;
    const auto tier = Number(session[fieldSessionTier]);
    // Bit n of the mask stands for tier n. Mask 6 is binary 110, so tiers 1 and 2 pass and tier 0
    // does not. A session whose tier is unreadable or outside 0 to 30 is refused.
    return tier && *tier >= 0 && *tier <= maxTier && ((*mask >> *tier) & 1) != 0;
}

// A filter, when given, is a description to match as above, or else a text that must equal
// one of the session's custom parameters.
bool Matches(const std::string& filter, const std::vector<std::string>& params) {
    if (filter.empty()) return true;
    const std::vector<std::string> fields = SplitFields(filter);
    if (IsDescriptionFilter(fields)) return MatchesDescription(fields, params);
    return std::find(params.begin(), params.end(), filter) != params.end();
}

// Returns a descriptor the caller must close, or -1. `boundPort` is written only on success.
int OpenSocket(int32_t port, int32_t& boundPort) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    // Bound to loopback, so peers on other machines cannot reach it.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    // Read back from the socket because a requested port of 0 lets the system choose one.
    boundPort = ntohs(address.sin_port);
    return fd;
}

std::string EndPointText(const std::string& ip, int32_t port) { return ip + ":" + std::to_string(port); }

}  // namespace

MasterServer::MasterServer(MasterServerOptions options)
    : options(std::move(options)), nextSessionID(this->options.firstSessionID) {}

MasterServer::~MasterServer() { Stop(); }

bool MasterServer::Start(int32_t addressPort, int32_t secondAddressPort, int32_t sessionsPort) {
    // The positions are the socket indexes used in the rest of the code. The two zeros are sockets
    // whose ports the system picks.
    const int32_t wanted[socketCount] = {addressPort, secondAddressPort, 0, 0, sessionsPort};
    for (int i = 0; i < socketCount; ++i) {
        fds[i] = OpenSocket(wanted[i], ports[i]);
        if (fds[i] < 0) {
            // Closes the sockets opened before the failing one. No thread is running yet.
            Stop();
            return false;
        }
    }
    // Must come before the thread starts: after an earlier Stop the flag is still true and Run
    // would return at once.
    stopping = false;
    thread = std::thread([this] { Run(); });
    return true;
}

void MasterServer::Stop() {
    stopping = true;
    // Joined before the sockets are closed, so the thread cannot poll a descriptor that is gone or
    // reused. A repeated call, as from the destructor, finds nothing to join and descriptors
    // already at -1.
    if (thread.joinable()) thread.join();
    for (int& fd : fds) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void MasterServer::SetNatMode(NatMode mode) {
    // HandleAddress reads the mode under the same mutex, so a change takes effect between two
    // requests, not within one.
    std::lock_guard lock(mutex);
    options.natMode = mode;
}

// Used by callers and by the RegisterSession handler alike. It takes the mutex itself, so it must
// not be called with the mutex held.
uint32_t MasterServer::AddSession(const std::string& gameID, int32_t protocolVersion, const NetSessionInfo& info) {
    std::lock_guard lock(mutex);
    Session& session = sessions[nextSessionID];
    session.id = nextSessionID++;
    // The key follows from the id in wrapping unsigned arithmetic: id 1 gives 2654435778. It is
    // separate from `info.sessionKey`, which comes from the host and is what join requests are
    // looked up by.
    session.key = session.id * 2654435761u + 17u;
    session.gameID = gameID;
    session.protocolVersion = protocolVersion;
    session.info = info;
    return session.id;
}

std::vector<MasterServer::Session> MasterServer::Sessions() const {
    // The result is a copy taken under the lock, so the caller may read it while the thread goes
    // on changing the map.
    std::lock_guard lock(mutex);
    std::vector<Session> all;
    for (const auto& entry : sessions) all.push_back(entry.second);
    return all;
}

std::vector<MasterServer::Unregistration> MasterServer::Unregistrations() const {
    std::lock_guard lock(mutex);
    return unregistrations;
}

std::vector<MasterServer::ListRequest> MasterServer::ListRequests() const {
    std::lock_guard lock(mutex);
    return listRequests;
}

// Counts datagrams with the right signature on any of the sockets, including those of another
// protocol version, because Handle counts before it checks the version.
int32_t MasterServer::Received(MasterPacketType type) const {
    std::lock_guard lock(mutex);
    auto it = received.find(static_cast<uint16_t>(type));
    return it == received.end() ? 0 : it->second;
}

int32_t MasterServer::Relayed() const {
    std::lock_guard lock(mutex);
    return relayed;
}

int32_t MasterServer::RelayFailed() const {
    std::lock_guard lock(mutex);
    return relayFailed;
}

// ---- The thread ----

void MasterServer::Run() {
    std::vector<uint8_t> buffer(maxDatagram);
    while (!stopping) {
        pollfd ready[socketCount];
        for (int i = 0; i < socketCount; ++i) ready[i] = {fds[i], POLLIN, 0};
        // A timeout and a failed poll both lead back to the check of `stopping`.
        if (::poll(ready, socketCount, pollTimeoutMs) <= 0) continue;
        for (int i = 0; i < socketCount; ++i) {
            if (!(ready[i].revents & POLLIN)) continue;
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t n = ::recvfrom(fds[i], buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from),
                                         &length);
            // Skips failed reads and empty datagrams.
            if (n <= 0) continue;
            char ip[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, &from.sin_addr, ip, sizeof ip);
            // Handle gets its own copy of the bytes received, so the buffer can be reused for the
            // next socket.
            Handle(i, std::vector<uint8_t>(buffer.begin(), buffer.begin() + n), ip, ntohs(from.sin_port));
        }
    }
}

// Sends from the socket named by the index, so the peer sees the source port that belongs to it,
// which is what the address test relies on. It takes no lock, so handlers may call it while
// holding the mutex.
void MasterServer::Reply(int socketIndex, MasterPacketType type, const NetByteStream& payload, const std::string& toIP,
                         int32_t toPort) {
    NetByteStream out;
    out.Write(Velmora::masterPacketSignature, options.replyVersion, static_cast<uint16_t>(type));
    out.WriteRawBytes(payload);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(toPort));
    // An address that does not parse as IPv4 drops the reply silently.
    if (::inet_pton(AF_INET, toIP.c_str(), &address.sin_addr) != 1) return;
    ::sendto(fds[socketIndex], out.GetData().data(), static_cast<size_t>(out.GetLength()), 0,
             reinterpret_cast<sockaddr*>(&address), sizeof address);
}

void MasterServer::Handle(int socketIndex, const std::vector<uint8_t>& bytes, const std::string& fromIP,
                          int32_t fromPort) {
    NetByteStream in(bytes);
    // A foreign datagram is dropped without being counted or answered.
    if (in.Read<uint16_t>() != Velmora::masterPacketSignature) return;
    const auto version = in.Read<uint16_t>();
    const auto type = static_cast<MasterPacketType>(in.Read<uint16_t>());
    {
        // Held just for the count, since the handlers below lock the same mutex themselves.
        std::lock_guard lock(mutex);
        ++received[static_cast<uint16_t>(type)];
    }
    if (version != Velmora::masterProtocolVersion) {
        // A peer of another version hears this server's version in the header.
        Reply(socketIndex, MasterPacketType::InvalidProtocolVersionReply, NetByteStream(0), fromIP, fromPort);
        return;
    }
    // Requests that arrive on the remaining two sockets go no further, as those serve to send the
    // extra replies of the address test.
    if (socketIndex == sessionsSocket) HandleSessions(type, in, fromIP, fromPort);
    else if (socketIndex == addressSocket || socketIndex == secondSocket)
        HandleAddress(socketIndex, type, in, fromIP, fromPort);
}

// ---- The address servers ----

void MasterServer::HandleAddress(int socketIndex, MasterPacketType type, NetByteStream& in, const std::string& fromIP,
                                 int32_t fromPort) {
    std::lock_guard lock(mutex);
    if (type == MasterPacketType::KeepAlive) {
        // A hosting session's socket: the relay finds the host by the id it carries.
        const auto id = in.Read<uint32_t>();
        auto it = sessions.find(id);
        // Renewed with each keep-alive, so the relay follows a host whose port changes. An unknown
        // id is ignored.
        if (it != sessions.end()) it->second.sessionSocket = EndPointText(fromIP, fromPort);
        return;
    }
    if (type == MasterPacketType::RequestConnectHostToJoiningClient) {
        // Join requests are relayed by the first address server alone.
        if (socketIndex != addressSocket) return;
        const auto key = in.Read<int16_t>();
        (void)in.Read<NetAddress>();  // the host's address as the client knows it
        // Whatever else the client put in this record is passed to the host unchanged. Only its
        // public address and port are replaced.
        NetAddress client = in.Read<NetAddress>();
        // The client's public address is where its request came from.
        client.publicIP = fromIP;
        client.publicPort = fromPort;
        // A host that has not yet sent a keep-alive to an address server has no known address and
        // is passed over, even when its key fits.
        auto host = std::find_if(sessions.begin(), sessions.end(), [&](const auto& entry) {
            return entry.second.info.sessionKey == key && !entry.second.sessionSocket.empty();
        });
        if (host == sessions.end()) {
            ++relayFailed;
            return;
        }
        std::string ip;
        int32_t port = 0;
        if (!NetAddress::GetIPPortFromString(host->second.sessionSocket, ip, port)) return;
        NetByteStream payload;
        payload.Write(key);
        payload.Write(client);
        Reply(addressSocket, MasterPacketType::RequestConnectHostToJoiningClient, payload, ip, port);
        ++relayed;
        return;
    }
    if (type != MasterPacketType::RequestPublicIP) return;
    // Used only in PublicAddress mode, which answers with a part of it.
    const std::string own = in.Read<std::string>();  // the peer's own address record as text
    const bool second = socketIndex == secondSocket;
    const MasterPacketType replyType =
        second ? MasterPacketType::RequestPublicIPSecondReply : MasterPacketType::RequestPublicIPReply;
    NetByteStream payload;
    switch (options.natMode) {
        // The request has been counted by then, but the peer gets no answer.
        case NatMode::Silent: return;
        case NatMode::PublicAddress:
            payload.Write(own.substr(0, own.find('/')));
            Reply(socketIndex, replyType, payload, fromIP, fromPort);
            return;
        // A peer seen at port 5000 hears 5000 from the first server and 5001 from the second, so
        // the two answers disagree as they would behind such a translation.
        case NatMode::Symmetric:
            // Each server sees its own mapping of the peer's socket.
            payload.Write(EndPointText(options.natIP, fromPort + (second ? 1 : 0)));
            Reply(socketIndex, replyType, payload, fromIP, fromPort);
            return;
        case NatMode::Open:
        case NatMode::Restricted:
        case NatMode::PortRestricted: break;
    }
    // In the three remaining modes both servers report the same port. They differ in the extra
    // replies below.
    payload.Write(EndPointText(options.natIP, fromPort));
    Reply(socketIndex, replyType, payload, fromIP, fromPort);
    if (!second) return;
    // The second server answers once more from another port of its own and asks a third
    // party to answer: which of those pass the translation tells the rows apart.
    if (options.natMode == NatMode::PortRestricted) return;
    // Restricted mode ends with this reply and Open mode adds one from the third socket, so a
    // request to the second server brings one, two or three answers in all.
    Reply(secondPortSocket, MasterPacketType::RequestPublicIPSecondPortReply, payload, fromIP, fromPort);
    if (options.natMode == NatMode::Open)
        Reply(thirdSocket, MasterPacketType::RequestPublicIPThirdReply, payload, fromIP, fromPort);
}

// ---- The sessions server ----

void MasterServer::HandleSessions(MasterPacketType type, NetByteStream& in, const std::string& fromIP,
                                  int32_t fromPort) {
    // A unique_lock because registering has to let go of the mutex midway.
    std::unique_lock lock(mutex);
    NetByteStream payload;
    switch (type) {
        case MasterPacketType::RegisterSession: {
            const std::string gameID = in.Read<std::string>();
            const auto version = in.Read<int32_t>();
            // The session description travels as a stream of its own inside the request, in the
            // same form as the list reply sends it back.
            NetByteStream embedded = in.Read<NetByteStream>();
            const NetSessionInfo info = embedded.Read<NetSessionInfo>();
            // AddSession locks the mutex itself, and holding it here would block the thread on its
            // own lock.
            lock.unlock();
            const uint32_t id = AddSession(gameID, version, info);
            lock.lock();
            // The entry is still there after relocking, because sessions are erased in the
            // UnregisterSession case, which runs on this same thread.
            payload.Write(id, sessions[id].key);
            Reply(sessionsSocket, MasterPacketType::RegisterSessionReply, payload, fromIP, fromPort);
            return;
        }
        case MasterPacketType::SetSessionPlayersCount: {
            const auto id = in.Read<uint32_t>();
            const auto count = in.Read<uint8_t>();
            if (auto it = sessions.find(id); it != sessions.end()) it->second.info.playersCount = count;
            // Answered with an empty payload whether or not the id is known.
            Reply(sessionsSocket, MasterPacketType::SetSessionPlayersCountReply, payload, fromIP, fromPort);
            return;
        }
        case MasterPacketType::UnregisterSession: {
            Unregistration entry;
            entry.id = in.Read<uint32_t>();
            entry.startingGame = in.Read<bool>();
            entry.accountIDs = in.Read<std::vector<uint32_t>>();
            sessions.erase(entry.id);
            // Recorded and answered even when no session had that id, so a repeated request leaves
            // another record.
            unregistrations.push_back(entry);
            Reply(sessionsSocket, MasterPacketType::UnregisterSessionReply, payload, fromIP, fromPort);
            return;
        }
        case MasterPacketType::KeepAlive: {
            // Counted on the session but not answered. Unlike a keep-alive to an address server,
            // it does not touch the host's relay address.
            if (auto it = sessions.find(in.Read<uint32_t>()); it != sessions.end()) ++it->second.keepAlives;
            return;
        }
        case MasterPacketType::GetSessions: {
            ListRequest request;
            request.gameID = in.Read<std::string>();
            request.protocolVersion = in.Read<int32_t>();
            request.filter = in.Read<std::string>();
            request.natType = in.Read<uint8_t>();
            request.lastID = in.Read<uint32_t>();
            request.maxCount = in.Read<uint8_t>();
            // Kept before the search, so a request that finds nothing is recorded too.
            listRequests.push_back(request);
            // Same game and version, after the last id, in id order, matching the filter.
            std::vector<const Session*> matching;
            for (const auto& [id, session] : sessions) {
                if (id <= request.lastID || session.gameID != request.gameID ||
                    session.protocolVersion != request.protocolVersion)
                    continue;
                if (!Matches(request.filter, session.info.customParams)) continue;
                // Pointers into the map stay valid because the mutex is held until the reply has
                // been sent.
                matching.push_back(&session);
            }
            const size_t count =
                std::min({matching.size(), static_cast<size_t>(request.maxCount), static_cast<size_t>(options.pageSize)});
            // With 12 matches, a requested maximum of 10 and a page size of 5, this writes 5 and
            // then 1 for "more follow". The client continues by sending the last id it got. The
            // count fits one byte because the requested maximum does.
            payload.Write(static_cast<uint8_t>(count), static_cast<uint8_t>(matching.size() > count ? 1 : 0));
            for (size_t i = 0; i < count; ++i) {
                // A copy, so the id and key filled in for the list do not alter the stored
                // session.
                NetSessionInfo listed = matching[i]->info;
                listed.masterServerSessionID = matching[i]->id;
                listed.masterServerSessionKey = matching[i]->key;
                NetByteStream embedded;
                embedded.Write(listed);
                payload.Write(embedded);
            }
            Reply(sessionsSocket, MasterPacketType::GetSessionsReply, payload, fromIP, fromPort);
            return;
        }
        // Other types get no answer here, though Handle has counted them.
        default: return;
    }
}

}  // namespace VelmoraMaster

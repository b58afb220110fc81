/*
 * Works out how the network translates the session's address by comparing what the address servers
 * report about it. Start sends one request from the session's own socket, each accepted reply
 * fills a field in StepReceiveReply, and IsComplete then decides whether to wait on or hand over
 * to the base. The NAT type is partly read from replies that fail to come, so a time-out is an
 * ordinary way to reach a result. Fields are written before the base methods run, because readers
 * wait for the query to be destroyed.
 */
#include "net/NetMasterQuery_GetPublicIP.h"

#include "net/NetAddress.h"
#include "net/NetConfig.h"
#include "net/NetText.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"

namespace Velmora {

using NetText::Num;

std::mutex NetSession::NetMasterQuery_GetPublicIP::prevResultMutex;
std::map<std::string, NatType> NetSession::NetMasterQuery_GetPublicIP::prevResultNatType;

// privateIP is fixed here for the whole query: it is compared with the public address and is also
// the key the result is stored under, so both uses agree even if the network changes meanwhile.
NetSession::NetMasterQuery_GetPublicIP::NetMasterQuery_GetPublicIP() {
    resendQueryTimeMs = static_cast<float>(NetConfig::resendMasterServerReplyIPTimeMs);
    privateIP = QorNet::GetPrivateIP();
}

bool NetSession::NetMasterQuery_GetPublicIP::Start(std::shared_ptr<NetUdpSocket> sessionSocket,
                                                   const std::string& ownAddressText) {
    NetByteStream request;
    request.Write(ownAddressText);
    return Create(std::move(sessionSocket), MasterPacketType::RequestPublicIP, request);
}

bool NetSession::NetMasterQuery_GetPublicIP::IsValidReplyPacket(MasterPacketType type) {
    return type == MasterPacketType::RequestPublicIPReply || type == MasterPacketType::RequestPublicIPSecondReply ||
           type == MasterPacketType::RequestPublicIPSecondPortReply || type == MasterPacketType::RequestPublicIPThirdReply;
}

// While a server has no end point its optional is empty, and the comparison fails instead of
// matching.
bool NetSession::NetMasterQuery_GetPublicIP::IsExpectedSender(MasterPacketType type, const NetEndPoint& from) {
    const auto first = GetMasterEndPoint();
    const auto second = GetMasterSecondEndPoint();
    switch (type) {
        case MasterPacketType::RequestPublicIPReply: return first && *first == from;
        case MasterPacketType::RequestPublicIPSecondReply: return second && *second == from;
        case MasterPacketType::RequestPublicIPSecondPortReply:
            // Another port of one of the servers, by definition of the reply.
            return (first && first->GetIP() == from.GetIP()) || (second && second->GetIP() == from.GetIP());
        case MasterPacketType::RequestPublicIPThirdReply:
            // A third party, by definition: only its arrival counts, and nothing it says is kept.
            return true;
        default: return IsMasterEndPoint(from);
    }
}

void NetSession::NetMasterQuery_GetPublicIP::StepReceiveReply(MasterPacketType replyType,
                                                              std::shared_ptr<NetByteStream> data) {
    const auto received = [&](const char* what, const std::string& text) {
        if (text.empty()) {
            QorNet::InternalLogError(std::string("NetMasterQuery_GetPublicIP: received zero length ") + what);
            return false;
        }
        return true;
    };
    // An address text must split into IP and port; one that does not is logged and kept
    // out of the result, as an empty one is.
    const auto parses = [](const std::string& text) {
        std::string ip;
        int32_t port = 0;
        return NetAddress::GetIPPortFromString(text, ip, port);
    };
    const std::string text = data->Read<std::string>();
    switch (replyType) {
        case MasterPacketType::RequestPublicIPReply:
            if (received("address", text) && parses(text)) {
                QorNet::InternalLog(DebugLevel::Notice, "NetMasterQuery_GetPublicIP: received public address=" + text);
                // Taken before the assignment, since a resent request can bring this reply again.
                // The first address cuts the remaining wait; a repeat just replaces the text.
                const bool first = publicIP.empty();
                publicIP = text;
                if (first) ShortenTimeout(NetConfig::timeoutMasterAfterReceivePublicIPTimeMs);
            }
            break;
        case MasterPacketType::RequestPublicIPSecondReply:
            if (received("second address", text) && parses(text)) {
                QorNet::InternalLog(DebugLevel::Notice,
                                    "NetMasterQuery_GetPublicIP: received public second address=" + text);
                publicSecondIP = text;
            }
            break;
        case MasterPacketType::RequestPublicIPSecondPortReply:
            if (received("second port address", text)) {
                QorNet::InternalLog(DebugLevel::Notice,
                                    "NetMasterQuery_GetPublicIP: received public second port address=" + text);
                // The arrival is the finding: a datagram from another port of a server got through
                // to the socket. The text must not be empty, but it is neither split nor kept.
                receivedSecondPortReply = true;
            }
            break;
        case MasterPacketType::RequestPublicIPThirdReply:
            if (received("third address", text)) {
                QorNet::InternalLog(DebugLevel::Notice,
                                    "NetMasterQuery_GetPublicIP: received public third address=" + text);
                receivedThirdReply = true;
            }
            break;
        default: NetMasterQuery::StepReceiveReply(replyType, std::move(data)); return;
    }
    if (!IsComplete()) {
        ClearStop();  // more replies are awaited, and the request is resent meanwhile
        return;
    }
    SaveResultAsPrevious();
    NetMasterQuery::StepReceiveReply(replyType, std::move(data));
}

// Behind a translation, equal addresses from both servers without the second port reply settle
// nothing yet, since that reply may just be late. The query then waits until StepTimeout, where
// its absence counts.
bool NetSession::NetMasterQuery_GetPublicIP::IsComplete() const {
    if (!HasSecondEndPoint()) return true;
    const bool both = !publicIP.empty() && !publicSecondIP.empty();
    if (both && receivedSecondPortReply && (!NetConfig::masterIPReplyThirdReplyExpected || receivedThirdReply))
        return true;
    // Different ports, say 40001 at the first server and 40002 at the second, already mean
    // Symmetric in GetNatType, whatever the other two replies would add.
    if (both && publicIP != publicSecondIP) return true;
    std::string ip;
    int32_t port = 0;
    // An own address seen unchanged from outside gives PublicAddress, which GetNatType decides
    // before it looks at the second address.
    return !publicIP.empty() && NetAddress::GetIPPortFromString(publicIP, ip, port) && ip == privateIP;
}

void NetSession::NetMasterQuery_GetPublicIP::StepTimeout(MasterPacketType replyType) {
    QorNet::InternalLog(DebugLevel::Notice,
                        "NetMasterQuery_GetPublicIP: timeout for packetType=" + MasterPacketTypeName(GetPacketType()));
    SaveResultAsPrevious();
    NetMasterQuery::StepTimeout(replyType);
}

void NetSession::NetMasterQuery_GetPublicIP::StepReceiveInvalidProtocolVersion(int32_t versionDiff) {
    QorNet::InternalLog(DebugLevel::Notice,
                        "NetMasterQuery_GetPublicIP: OnReceiveInvalidProtocolVersion versionDiff=" + Num(versionDiff));
    invalidProtocolVersion = versionDiff;
    SaveResultAsPrevious();
    NetMasterQuery::StepReceiveInvalidProtocolVersion(versionDiff);
}

// The first test that fits wins. With port 40001 from both servers, a missing second port reply
// gives PortRestricted; with that reply but without an expected third one it is Restricted; with
// both it stays Open. Without a second address it also stays Open, unless the public IP is the
// private one.
NatType NetSession::NetMasterQuery_GetPublicIP::GetNatType() const {
    if (publicIP.empty()) return NatType::Open;
    NatType type = NatType::Open;
    std::string ip, secondIP;
    int32_t port = 0, secondPort = 0;
    // The result can be ignored: StepReceiveReply keeps a text just when it splits into IP and
    // port.
    NetAddress::GetIPPortFromString(publicIP, ip, port);
    if (ip == privateIP) {
        type = NatType::PublicAddress;
    } else if (!publicSecondIP.empty()) {
        NetAddress::GetIPPortFromString(publicSecondIP, secondIP, secondPort);
        if (secondPort != port) type = NatType::Symmetric;
        else if (!receivedSecondPortReply) type = NatType::PortRestricted;
        else if (NetConfig::masterIPReplyThirdReplyExpected && !receivedThirdReply) type = NatType::Restricted;
    }
    QorNet::InternalLog(DebugLevel::Notice, std::string("NetMasterQuery_GetPublicIP: natType=") + NatTypeName(type));
    return type;
}

void NetSession::NetMasterQuery_GetPublicIP::SaveResultAsPrevious() const {
    // Worked out before the lock is taken, so that the logging in GetNatType does not hold up
    // other users of the map.
    const NatType type = GetNatType();
    std::lock_guard lock(prevResultMutex);
    prevResultNatType.emplace(privateIP, type);  // the first result for a network stays
}

bool NetSession::NetMasterQuery_GetPublicIP::GetPrevResultNatType(NatType& natType) {
    // Looks up the address the device has now, which may differ from the one an earlier query
    // stored under; a network not seen before gives false.
    const std::string current = QorNet::GetPrivateIP();
    std::lock_guard lock(prevResultMutex);
    auto it = prevResultNatType.find(current);
    natType = it == prevResultNatType.end() ? NatType::Open : it->second;
    return it != prevResultNatType.end();
}

void NetSession::NetMasterQuery_GetPublicIP::ResetForTests() {
    std::lock_guard lock(prevResultMutex);
    prevResultNatType.clear();
}

}  // namespace Velmora

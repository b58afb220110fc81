/*
 * Holds the two addresses of a peer and converts them from and to text and the wire format. The
 * shorter SetPublicAddress forms end in the one with four arguments, so the rule that clears a
 * duplicate private part applies to them all. Text is split by GetIPPortFromString, which reports
 * failure through its result.
 */
#include "net/NetAddress.h"

#include <charconv>
#include <utility>

#include "net/QorNet.h"

namespace Velmora {

NetAddress::NetAddress(std::string privateIP, int32_t privatePort, std::string publicIP, int32_t publicPort)
    : NetAddress(std::move(privateIP), privatePort, std::move(publicIP), publicPort, false, NatType::Open) {}

NetAddress::NetAddress(std::string privateIP, int32_t privatePort, std::string publicIP, int32_t publicPort,
                       bool publicIPfromUPnP, NatType publicNatType)
    : privateIP(std::move(privateIP)),
      privatePort(privatePort),
      publicIP(std::move(publicIP)),
      publicPort(publicPort),
      publicIPfromUPnP(publicIPfromUPnP),
      publicNatType(publicNatType) {}

void NetAddress::SetPublicAddress(const std::string& ip, int32_t port, bool fromUPnP, NatType natType) {
    publicIP = ip;
    publicPort = port;
    publicIPfromUPnP = fromUPnP;
    publicNatType = natType;
    // The comparison is on the text, so two spellings of one address count as different. The
    // constructors do not apply this rule.
    if (publicIP == privateIP && publicPort == privatePort) {
        privateIP.clear();
        privatePort = 0;
    }
}

void NetAddress::SetPublicAddress(const std::string& ip, int32_t port) {
    SetPublicAddress(ip, port, false, NatType::Open);
}

void NetAddress::SetPublicAddress(const std::string& ipport, bool fromUPnP, NatType natType) {
    std::string ip;
    int32_t port = 0;
    if (GetIPPortFromString(ipport, ip, port)) SetPublicAddress(ip, port, fromUPnP, natType);
}

void NetAddress::SetPublicAddress(const std::string& ipport) { SetPublicAddress(ipport, false, NatType::Open); }

bool NetAddress::GetIPPortFromString(const std::string& ipport, std::string& ip, int32_t& port) {
    // Cleared first so that each failure leaves empty results; for this reason ip must not be the
    // same string as ipport.
    ip.clear();
    port = 0;
    const size_t first = ipport.find(':');
    if (first == std::string::npos) return false;
    const size_t second = ipport.find(':', first + 1);
    // For "host:80:x" the colons are at 4 and 7, so two characters, "80", are taken.
    const std::string portText =
        ipport.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    // A port that is not a decimal int32 is refused with an error result rather than an
    // exception: the text may come from a server or a peer and is parsed on library threads.
    int32_t parsed = 0;
    const char* begin = portText.data();
    const char* end = begin + portText.size();
    const auto result = std::from_chars(begin, end, parsed);
    // The end check refuses trailing characters, as in "80x", and the error code catches numbers
    // too large for an int32.
    if (portText.empty() || result.ec != std::errc() || result.ptr != end) {
        QorNet::InternalLogError("NetAddress.GetIPPortFromString: invalid port in \"" + ipport + "\"");
        return false;
    }
    ip = ipport.substr(0, first);
    port = parsed;
    return true;
}

void NetAddress::Copy(const NetAddress& address) {
    privateIP = address.privateIP;
    privatePort = address.privatePort;
    publicIP = address.publicIP;
    publicPort = address.publicPort;
    publicIPfromUPnP = address.publicIPfromUPnP;
    publicNatType = address.publicNatType;
}

bool NetAddress::IsEqual(const NetAddress& addr) const {
    return privateIP == addr.privateIP && privatePort == addr.privatePort && publicIP == addr.publicIP &&
           publicPort == addr.publicPort;
}

std::string NetAddress::ToString() const {
    std::string text;
    if (!privateIP.empty()) text = privateIP + ":" + std::to_string(privatePort);
    if (!publicIP.empty()) {
        if (!text.empty()) text += "/";
        text += publicIP + ":" + std::to_string(publicPort);
    }
    return text;
}

// One routine serves both directions, so the order of the calls below is the wire format and must
// be the same at both ends.
void NetAddress::Serialize() {
    // Ports travel as their low 16 bits and are read back as unsigned 16-bit values.
    uint16_t privatePort16 = static_cast<uint16_t>(privatePort);
    uint16_t publicPort16 = static_cast<uint16_t>(publicPort);
    uint8_t fromUPnP = publicIPfromUPnP ? 1 : 0;
    uint8_t natType = static_cast<uint8_t>(publicNatType);
    Serialized(privateIP);
    Serialized(privatePort16);
    Serialized(publicIP);
    Serialized(publicPort16);
    Serialized(fromUPnP);
    Serialized(natType);
    // Only reading copies the narrow values back. When writing, a port of 70000 travels as 4464
    // but stays 70000 in this record.
    if (!IsWriting()) {
        privatePort = privatePort16;
        publicPort = publicPort16;
        publicIPfromUPnP = fromUPnP != 0;
        publicNatType = static_cast<NatType>(natType);
    }
}

}  // namespace Velmora

#pragma once
// How a peer can be reached: its address inside its own network (private part) and as seen
// from the Internet (public part, with whether it comes from a UPnP mapping and the NAT
// type found). A value record, serialised on the wire; owned by the record that holds it.
#include <cstdint>
#include <string>

#include "net/NatType.h"
#include "net/NetSerializable.h"

namespace Velmora {

class NetAddress : public NetSerializable {
public:
    NetAddress() = default;
    NetAddress(std::string privateIP, int32_t privatePort, std::string publicIP, int32_t publicPort);
    NetAddress(std::string privateIP, int32_t privatePort, std::string publicIP, int32_t publicPort,
               bool publicIPfromUPnP, NatType publicNatType);

    // Sets the public part; when it equals the private part (same text and port), the
    // private part is cleared: a device with a public address is kept by that alone.
    void SetPublicAddress(const std::string& ip, int32_t port, bool fromUPnP, NatType natType);
    void SetPublicAddress(const std::string& ip, int32_t port);
    // The same from "ip:port" text; text that does not split leaves the address unchanged.
    void SetPublicAddress(const std::string& ipport, bool fromUPnP, NatType natType);
    void SetPublicAddress(const std::string& ipport);

    // Splits "ip:port" at its colons: ip = the first part, port = the second as a decimal
    // int32 (later parts ignored). False, with ip empty and port 0, when there are fewer
    // than two parts or the port is not a number.
    static bool GetIPPortFromString(const std::string& ipport, std::string& ip, int32_t& port);

    void Copy(const NetAddress& address);
    // Private and public texts and ports equal; the UPnP mark and NAT type are ignored.
    bool IsEqual(const NetAddress& addr) const;
    // "private:port", then "/" and "public:port" when both are known; empty when neither.
    std::string ToString() const;

protected:
    void Serialize() override;

public:
    std::string privateIP;
    int32_t privatePort = 0;  // 16 bits on the wire
    std::string publicIP;
    int32_t publicPort = 0;  // 16 bits on the wire
    bool publicIPfromUPnP = false;
    NatType publicNatType = NatType::Open;
};

}  // namespace Velmora

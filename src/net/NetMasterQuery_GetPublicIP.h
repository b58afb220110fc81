#pragma once
// The public address and NAT type discovery of a session (NetSession::NetMasterQuery_GetPublicIP):
// asks the address servers, on the session's own socket, under which address they see it,
// collects their replies and classifies the translation between the device and the
// Internet. Made and read by the session's socket thread, stepped by the tasks thread; the
// NAT type found for each private address is kept for the life of the process.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "net/NatType.h"
#include "net/NetMasterQuery.h"
#include "net/NetSession.h"

namespace Velmora {

class NetSession::NetMasterQuery_GetPublicIP : public NetMasterQuery {
public:
    NetMasterQuery_GetPublicIP();

    // Sends the request (ownAddressText: the local player's own address record as text)
    // from the session's socket, which the query never closes. False when it could not
    // start (no facade, no address server, no socket); it then never ends.
    bool Start(std::shared_ptr<NetUdpSocket> sessionSocket, const std::string& ownAddressText);

    // Read once IsDestroyed is true (the tasks thread wrote them before setting it).
    const std::string& GetPublicIP() const { return publicIP; }
    const std::string& GetPublicSecondIP() const { return publicSecondIP; }
    bool GetReceivedSecondPortReply() const { return receivedSecondPortReply; }
    bool GetReceivedThirdReply() const { return receivedThirdReply; }
    int32_t GetInvalidProtocolVersion() const { return invalidProtocolVersion; }
    NatType GetNatType() const;
    // Stores GetNatType for the private address unless one is stored already.
    void SaveResultAsPrevious() const;
    // The type stored for the current private address; Open and false when none.
    static bool GetPrevResultNatType(NatType& natType);
    static void ResetForTests();

    std::string GetTaskName() const override { return "NetMasterQuery_GetPublicIP"; }

protected:
    bool IsValidReplyPacket(MasterPacketType type) override;
    bool IsExpectedSender(MasterPacketType type, const NetEndPoint& from) override;
    void StepTimeout(MasterPacketType replyType) override;
    void StepReceiveReply(MasterPacketType replyType, std::shared_ptr<NetByteStream> data) override;
    void StepReceiveInvalidProtocolVersion(int32_t versionDiff) override;

private:
    // Whether the replies so far settle the classification.
    bool IsComplete() const;

    std::string privateIP;
    std::string publicIP;
    std::string publicSecondIP;
    bool receivedSecondPortReply = false;
    bool receivedThirdReply = false;
    int32_t invalidProtocolVersion = 0;

    static std::mutex prevResultMutex;
    static std::map<std::string, NatType> prevResultNatType;
};

}  // namespace Velmora

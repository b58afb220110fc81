// libFuzzer target for what master servers and LAN hosts send: any bytes as a LAN beacon,
// as the payload of a session-list page and as a public-address reply of each type must be
// read without a crash or an exception, and yield bounded results.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "net/NetByteStream.h"
#include "net/NetConfig.h"
#include "net/NetEndPoint.h"
#include "net/NetLANDiscoveryParams.h"
#include "net/NetMasterQuery_GetPublicIP.h"
#include "net/NetMasterQuery_GetSessions.h"
#include "net/NetworkSessionLANDiscovery.h"
#include "net/QorNet.h"

namespace {

using namespace Velmora;

// The replies' handlers as the tasks thread and the game thread call them.
struct ListProbe : QorNet::NetMasterQuery_GetSessions {
    using NetMasterQuery_GetSessions::NetMasterQuery_GetSessions;
    using NetMasterQuery_GetSessions::OnReceiveReply;
};
struct AddressProbe : NetSession::NetMasterQuery_GetPublicIP {
    using NetMasterQuery_GetPublicIP::StepReceiveReply;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NetConfig::debugLevel = DebugLevel::None;
    NetConfig::outputToDefaultLog = false;
    NetConfig::masterSessionsHost.clear();  // a next page cannot start: nothing leaves
    static QorNet facade;
    QorNet::instance = &facade;
    const std::vector<uint8_t> bytes(data, data + size);

    QorNet::NetworkSessionLANDiscovery search(facade);
    search.ParseReceivedData(1, bytes, NetEndPoint("10.0.0.5", 20740));

    NetByteStream page(bytes);
    auto list = std::make_shared<ListProbe>(facade, "", NatType::Open, 0u, 255u);
    list->OnReceiveReply(MasterPacketType::GetSessionsReply, page);

    auto address = std::make_shared<AddressProbe>();
    for (auto type : {MasterPacketType::RequestPublicIPReply, MasterPacketType::RequestPublicIPSecondReply,
                      MasterPacketType::RequestPublicIPSecondPortReply, MasterPacketType::RequestPublicIPThirdReply}) {
        address->StepReceiveReply(type, std::make_shared<NetByteStream>(bytes));
    }
    (void)address->GetNatType();
    facade.StepGameThreadActions();
    return 0;
}

// libFuzzer target for the session's datagram reader: any bytes, as if received from a
// connected client's end point by a host with two players, must be read without a crash
// and leave only bounded state behind; the channels' receive and send steps then run on
// whatever was accepted.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "net/NetChannel.h"
#include "net/NetConfig.h"
#include "net/NetEndPoint.h"
#include "net/NetPlayer.h"
#include "net/NetSession.h"
#include "net/NetSessionInfo.h"
#include "net/QorNet.h"

namespace Velmora {

struct NetSessionTestAccess {
    static void Set(NetSession& s) {
        s.isServer = true;
        s.isConnected = true;
        s.sessionKey = 1234;
        s.sessionInfo = std::make_unique<NetSessionInfo>();
        s.SetupInternalChannels();
    }
    static void Step(NetSession& s, const NetEndPoint& from, const uint8_t* data, size_t size) {
        NetByteStream stream(std::vector<uint8_t>(data, data + size));
        s.ReceiveData(from, stream);
        s.currentThreadTimeMs = s.currentThreadTimeMs + 100;
        for (auto& c : s.channels) c->StepReceive();
        for (auto& c : s.channels) c->StepSend();
        s.sendQueue.clear();  // no socket: nothing leaves
    }
};

}  // namespace Velmora

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Velmora;
    NetConfig::debugLevel = DebugLevel::None;
    NetConfig::outputToDefaultLog = false;
    static QorNet facade;
    QorNet::instance = &facade;
    NetSession session;
    NetSessionTestAccess::Set(session);
    const std::vector<std::string> none;
    session.AddPlayer(std::make_shared<NetPlayer>(&session, 1, true, true, "host", 0u, 0u, "", none));
    auto client = std::make_shared<NetPlayer>(&session, 2, false, false, "client", 0u, 0u, "", none);
    const NetEndPoint from("127.0.0.1", 40000);
    client->InitConnectedAddress(std::make_shared<NetEndPoint>(from));
    session.AddPlayer(client);
    // The input is split into datagrams at each 0xFF 0xFE 0xFD marker, so one run can feed
    // fragments of one packet in several datagrams.
    size_t start = 0;
    for (size_t i = 0; i + 3 <= size; ++i) {
        if (data[i] == 0xFF && data[i + 1] == 0xFE && data[i + 2] == 0xFD) {
            NetSessionTestAccess::Step(session, from, data + start, i - start);
            start = i + 3;
            i += 2;
        }
    }
    NetSessionTestAccess::Step(session, from, data + start, size - start);
    facade.StepGameThreadActions();
    return 0;
}

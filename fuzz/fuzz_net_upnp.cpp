// libFuzzer target for what the gateway and the other hosts of the local network send
// during UPnP discovery and port mapping: any bytes as an SSDP answer or announcement, as
// the HTTP answer to a description or SOAP request, and as the device description, a SOAP
// answer and an external-address answer must be read without a crash. Beyond memory and
// undefined-behaviour faults it checks that what one discovery keeps of the answers stays
// within its bounds however many arrive (the discovery lives across inputs), and that an
// answer's body is never longer than the answer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/DebugLevel.h"
#include "net/NetConfig.h"
#include "net/NetEndPoint.h"
#include "net/NetHttpClient.h"
#include "net/NetUPnP.h"
#include "net/NetUdpSocket.h"

using namespace Velmora;

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NetConfig::debugLevel = DebugLevel::None;
    NetConfig::outputToDefaultLog = false;
    NetUdpSocket::getPrivateIPFun = [] { return std::string("192.168.1.20"); };
    // One discovery hears every input, as it would hear a flood of answers.
    static NetUPnP* const discovery = new NetUPnP();
    const std::vector<uint8_t> bytes(data, data + size);
    const std::string text(bytes.begin(), bytes.end());

    const NetEndPoint gateway("192.168.1.1", 1900);
    const std::string location = NetUPnP::ParseUPnPLocation(bytes, gateway);
    Check(location.size() <= text.size());
    discovery->ParseUPnP(bytes, gateway);
    Check(discovery->GetLocationsForCheck().size() <= NetUPnP::maxLocationsForCheck);
    Check(discovery->GetCheckedLocationsCount() <= NetUPnP::maxCheckedLocations);
    for (const std::string& waiting : discovery->GetLocationsForCheck()) Check(waiting.size() <= NetUPnP::maxLocationLength);
    if (size > 0 && (data[0] & 1) != 0) discovery->TakeLocationForCheck();  // the checks keep up now and then

    NetHttpResult answer;
    NetHttpClient::ParseAnswer(text, answer);
    Check(!answer.completed || answer.body.size() <= text.size());

    (void)NetUPnP::ReadControlUrl(text, "http://192.168.1.1:5000/rootDesc.xml");
    int32_t errorCode = 0;
    (void)NetUPnP::ReadSOAPAnswer(text, "AddPortMapping", errorCode);
    std::string error;
    (void)NetUPnP::ReadExternalIP(text, error);
    return 0;
}

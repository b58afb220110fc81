// FakeGateway: the description and the SOAP actions over cpp-httplib.
#include "FakeGateway.h"

#include <httplib.h>

#include <chrono>
#include <thread>

namespace VelmoraUPnP {

namespace {

// Plays an internet gateway on a loopback HTTP server: a GET returns the device description, whose
// control URL leads a client to the POST handler for the SOAP actions. That handler records each
// action, then answers from the options and from a port mapping table in memory. Requests run on
// the HTTP server's threads while a test reads the records from its own, so both sides take the
// mutex in Impl. Start has to succeed before the description URL is of use.
const char* const service = "urn:schemas-upnp-org:service:WANIPConnection:1";

// The inner text goes in unescaped, so it has to be well-formed XML already.
std::string Envelope(const std::string& inner) {
    return "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><s:Body>" +
           inner + "</s:Body></s:Envelope>";
}

// The UPnP error code sits in the detail part; the outer fault code and string are the same for
// every error.
std::string Fault(int32_t code, const std::string& text) {
    return Envelope("<s:Fault><faultcode>s:Client</faultcode><faultstring>UPnPError</faultstring><detail>"
                    "<UPnPError xmlns=\"urn:schemas-upnp-org:control-1-0\"><errorCode>" +
                    std::to_string(code) + "</errorCode><errorDescription>" + text +
                    "</errorDescription></UPnPError></detail></s:Fault>");
}

}  // namespace

struct FakeGateway::Impl {
    httplib::Server server;
    std::thread thread;
    // Guards the three fields below.
    mutable std::mutex mutex;
    std::vector<Action> actions;
    std::map<int32_t, int32_t> mappings;
    // Above zero it is the number of AddPortMapping requests still to be refused, zero refuses
    // none, and a negative value is not counted down and refuses every one.
    int32_t conflictsLeft = 0;
};

FakeGateway::FakeGateway(FakeGatewayOptions options) : impl(std::make_unique<Impl>()), options(std::move(options)) {
    // A plain "options" would name the parameter, which has been moved from by now.
    impl->conflictsLeft = this->options.conflicts;
}

FakeGateway::~FakeGateway() {
    // The stop has to come before the join, because the thread sits in the listen call until the
    // server stops. After a failed or missing Start there is no thread to join.
    impl->server.stop();
    if (impl->thread.joinable()) impl->thread.join();
}

std::string FakeGateway::DescriptionUrl() const {
    return "http://127.0.0.1:" + std::to_string(port) + options.descriptionPath;
}

// Finds the plain opening tag, without prefix or attributes, and returns the text up to its
// closing tag, or an empty string if either is missing. Example: the tag for NewExternalPort is 17
// characters long; if it begins at 40 and the closing tag at 62, the value is the 62 - 40 - 17 = 5
// characters from 57.
std::string FakeGateway::Argument(const std::string& body, const std::string& name) {
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    const size_t at = body.find(open);
    if (at == std::string::npos) return {};
    const size_t end = body.find(close, at);
    return end == std::string::npos ? std::string() : body.substr(at + open.size(), end - at - open.size());
}

std::vector<FakeGateway::Action> FakeGateway::Actions() const {
    std::lock_guard lock(impl->mutex);
    return impl->actions;
}

std::map<int32_t, int32_t> FakeGateway::Mappings() const {
    std::lock_guard lock(impl->mutex);
    return impl->mappings;
}

bool FakeGateway::Start() {
    // Binding comes first because the control URL may contain the port.
    port = impl->server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return false;
    const std::string control = options.absoluteControlUrl
                                    ? "http://127.0.0.1:" + std::to_string(port) + options.controlPath
                                    : options.controlPath;
    const std::string deviceType = options.internetGateway ? "urn:schemas-upnp-org:device:InternetGatewayDevice:1"
                                                           : "urn:schemas-upnp-org:device:MediaServer:1";
    // The + operators bind tighter than the conditional, so the whole text below is its second
    // branch. The description lists another service with its own control URL first, so a client
    // has to choose by service type.
    const std::string description = !options.descriptionOverride.empty() ? options.descriptionOverride :
        "<?xml version=\"1.0\"?><root xmlns=\"urn:schemas-upnp-org:device-1-0\"><specVersion><major>1</major>"
        "</specVersion><device><deviceType>" + deviceType + "</deviceType><friendlyName>Test gateway</friendlyName>"
        "<deviceList><device><deviceType>urn:schemas-upnp-org:device:WANDevice:1</deviceType><deviceList><device>"
        "<deviceType>urn:schemas-upnp-org:device:WANConnectionDevice:1</deviceType><serviceList>"
        "<service><serviceType>urn:schemas-upnp-org:service:WANCommonInterfaceConfig:1</serviceType>"
        "<controlURL>/ctl/CmnIfCfg</controlURL></service>"
        "<service><serviceType>" + std::string(service) + "</serviceType><controlURL>" + control +
        "</controlURL></service></serviceList></device></deviceList></device></deviceList></device></root>";
    // httplib matches paths exactly, so the description is found only with its own case.
    impl->server.Get(options.descriptionPath, [description](const httplib::Request&, httplib::Response& response) {
        response.set_content(description, "text/xml");
    });
    impl->server.Post(options.controlPath, [this](const httplib::Request& request, httplib::Response& response) {
        Action action;
        action.soapAction = request.get_header_value("SOAPACTION");
        action.contentType = request.get_header_value("Content-Type");
        action.body = request.body;
        const size_t hash = action.soapAction.find('#');
        // The header value ends in a quote, which the count leaves off: behind the # stand 15
        // characters for AddPortMapping, and size - hash - 2 keeps 14. Without a # the name stays
        // empty and the action is answered with 401.
        if (hash != std::string::npos) action.name = action.soapAction.substr(hash + 1, action.soapAction.size() - hash - 2);
        // Held to the end of the handler, so a reader sees the record and the mapping change
        // together. The action is recorded before it is judged, so refused ones are listed too.
        std::lock_guard lock(impl->mutex);
        impl->actions.push_back(action);
        auto fail = [&](int32_t code, const char* text) {
            response.status = 500;
            response.set_content(Fault(code, text), "text/xml");
        };
        if (action.name == "AddPortMapping") {
            const int32_t external = std::atoi(Argument(request.body, "NewExternalPort").c_str());
            const int32_t internal = std::atoi(Argument(request.body, "NewInternalPort").c_str());
            // Conflicts are tested before the lease. With a value of 2, two requests get 718 and
            // the third goes on to the lease check.
            if (impl->conflictsLeft != 0) {
                if (impl->conflictsLeft > 0) --impl->conflictsLeft;
                return fail(718, "ConflictInMappingEntry");
            }
            // A missing lease argument reads as empty text, not "0", and is refused as well.
            if (options.onlyPermanent && Argument(request.body, "NewLeaseDuration") != "0")
                return fail(725, "OnlyPermanentLeasesSupported");
            // Adding an external port that is already mapped replaces its internal port.
            impl->mappings[external] = internal;
            response.set_content(Envelope("<u:AddPortMappingResponse xmlns:u=\"" + std::string(service) + "\"/>"), "text/xml");
        } else if (action.name == "DeletePortMapping") {
            const int32_t external = std::atoi(Argument(request.body, "NewExternalPort").c_str());
            // erase returns the number of entries removed, so 0 means the port was not mapped.
            if (impl->mappings.erase(external) == 0) return fail(714, "NoSuchEntryInArray");
            response.set_content(Envelope("<u:DeletePortMappingResponse xmlns:u=\"" + std::string(service) + "\"/>"), "text/xml");
        } else if (action.name == "GetExternalIPAddress") {
            response.set_content(Envelope("<u:GetExternalIPAddressResponse xmlns:u=\"" + std::string(service) +
                                          "\"><NewExternalIPAddress>" + options.externalIP +
                                          "</NewExternalIPAddress></u:GetExternalIPAddressResponse>"),
                                 "text/xml");
        } else {
            fail(401, "Invalid Action");
        }
    });
    // The listen call blocks until the server is stopped, hence a thread of its own.
    impl->thread = std::thread([this] { impl->server.listen_after_bind(); });
    // The port is bound already, so connections wait in the backlog until the loop runs.
    while (!impl->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

}  // namespace VelmoraUPnP

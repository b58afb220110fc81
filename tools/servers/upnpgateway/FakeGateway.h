#pragma once
// A small Internet gateway device of our own for the UPnP tests, on 127.0.0.1: it serves a
// device description over HTTP (at a case-sensitive path, with the control URL absolute or
// relative), answers the WANIPConnection:1 actions by SOAP with the error answers a test
// asks for (conflicts, permanent leases only), keeps the mappings it made, and records every
// action it was sent. Owned by the test; one thread of its own.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace VelmoraUPnP {

struct FakeGatewayOptions {
    std::string descriptionPath = "/RootDesc.XML";
    // How the description names the control URL: a path on the host, or an absolute URL.
    bool absoluteControlUrl = false;
    std::string controlPath = "/ctl/IPConn";
    // Whether the first device is an Internet gateway (else a media server that still
    // lists a WANIPConnection:1 service).
    bool internetGateway = true;
    std::string externalIP = "203.0.113.7";
    // Served in place of the generated description when not empty.
    std::string descriptionOverride;
    // AddPortMapping answers 718 this many times before it succeeds (or forever with -1).
    int32_t conflicts = 0;
    // AddPortMapping with a lease other than 0 is answered 725.
    bool onlyPermanent = false;
};

class FakeGateway {
public:
    struct Action {
        std::string name;        // from the SOAPACTION header
        std::string soapAction;  // the header as sent
        std::string contentType;
        std::string body;
    };
    explicit FakeGateway(FakeGatewayOptions options = {});
    ~FakeGateway();
    FakeGateway(const FakeGateway&) = delete;
    FakeGateway& operator=(const FakeGateway&) = delete;

    bool Start();
    int32_t Port() const { return port; }
    std::string DescriptionUrl() const;
    std::vector<Action> Actions() const;
    // External port -> internal port of the live mappings.
    std::map<int32_t, int32_t> Mappings() const;
    // The value of an argument element in an action's body, or empty.
    static std::string Argument(const std::string& body, const std::string& name);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    FakeGatewayOptions options;
    int32_t port = 0;
};

}  // namespace VelmoraUPnP

#pragma once
// A host name looked up on a thread of its own, so that the thread that asks (the game's,
// the tasks thread, a session's) never waits for the name service. The asker polls
// `Done()` and may drop the lookup before it ends; the thread then finishes alone. An IPv4
// address text needs no lookup and is done at once.
#include <memory>
#include <mutex>
#include <string>

namespace Velmora {

class NetHostLookup {
public:
    static std::shared_ptr<NetHostLookup> Start(const std::string& host);
    // Whether `host` is an IPv4 address in dotted text.
    static bool IsAddressText(const std::string& host);

    const std::string& host() const { return host_; }
    bool Done() const;
    // Once done: the first IPv4 address found, as dotted text, or empty with the error.
    std::string Address() const;
    std::string Error() const;

private:
    explicit NetHostLookup(std::string host) : host_(std::move(host)) {}
    void Finish(std::string address, std::string error);

    const std::string host_;
    mutable std::mutex mutex_;
    bool done_ = false;
    std::string address_;
    std::string error_;
};

}  // namespace Velmora

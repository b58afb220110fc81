/*
 * Resolves a host name to IPv4 text on a detached thread and publishes the outcome under a mutex.
 * Start either finishes the lookup at once, for address text or an empty name, or leaves it to the
 * thread; both ways end in Finish, which the getters then see.
 */
#include "net/NetHostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <thread>

namespace Velmora {

std::shared_ptr<NetHostLookup> NetHostLookup::Start(const std::string& host) {
    std::shared_ptr<NetHostLookup> lookup(new NetHostLookup(host));
    if (IsAddressText(host)) {
        lookup->Finish(host, "");
        return lookup;
    }
    if (host.empty()) {
        lookup->Finish("", "no host");
        return lookup;
    }
    // The lambda holds its own shared_ptr, so the object outlives an asker that drops it while
    // getaddrinfo still blocks.
    std::thread([lookup] {
        addrinfo hints{};
        // Limits the results to IPv4, which the cast to sockaddr_in below relies on.
        hints.ai_family = AF_INET;
        addrinfo* found = nullptr;
        const int code = ::getaddrinfo(lookup->host_.c_str(), nullptr, &hints, &found);
        std::string address, error;
        if (code == 0 && found) {
            char text[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof text);
            address = text;
        } else {
            error = "cannot resolve " + lookup->host_ + ": " + ::gai_strerror(code);
        }
        if (found) ::freeaddrinfo(found);
        lookup->Finish(std::move(address), std::move(error));
    }).detach();
    return lookup;
}

bool NetHostLookup::IsAddressText(const std::string& host) {
    in_addr numeric{};
    return ::inet_pton(AF_INET, host.c_str(), &numeric) == 1;
}

bool NetHostLookup::Done() const {
    std::lock_guard lock(mutex_);
    return done_;
}

std::string NetHostLookup::Address() const {
    std::lock_guard lock(mutex_);
    return address_;
}

std::string NetHostLookup::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

void NetHostLookup::Finish(std::string address, std::string error) {
    // The three fields change under one lock, so whoever sees done_ true also finds the final
    // address and error.
    std::lock_guard lock(mutex_);
    address_ = std::move(address);
    error_ = std::move(error);
    done_ = true;
}

}  // namespace Velmora

#pragma once
// An IPv4 address in dotted text and a port: where a datagram goes or came from. A small
// value made freely by the sockets layer and its callers; an empty ip means the
// any-address when binding and an unknown address elsewhere.
#include <cstdint>
#include <string>

namespace Velmora {

class NetEndPoint {
public:
    NetEndPoint() = default;
    explicit NetEndPoint(int32_t port);
    NetEndPoint(std::string ip, int32_t port);

    const std::string& GetIP() const { return ip; }
    int32_t GetPort() const { return port; }
    // ip + ":" + port in decimal, e.g. "10.0.0.7:19738"; an empty end point gives ":0".
    std::string ToString() const;

    bool operator==(const NetEndPoint& other) const = default;

private:
    std::string ip;
    int32_t port = 0;
};

}  // namespace Velmora

/*
 * Stores the address and port as given, without parsing, and joins them with a colon for display.
 */
#include "net/NetEndPoint.h"

#include <utility>

namespace Velmora {

NetEndPoint::NetEndPoint(int32_t port) : port(port) {}

NetEndPoint::NetEndPoint(std::string ip, int32_t port) : ip(std::move(ip)), port(port) {}

std::string NetEndPoint::ToString() const {
    return ip + ":" + std::to_string(port);
}

}  // namespace Velmora

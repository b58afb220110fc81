#pragma once
// Why a session was destroyed or a player removed from it. Carried by the facade's events
// and, as a 16- or 32-bit field, by the session-control packets that announce a leaving
// player; its names are the ones the log writes.
#include <cstdint>
#include <string>

namespace Velmora {

enum class SessionDestroyCause : int32_t {
    DestroyCalled = 0,
    GracefulDestroyCalled = 1,
    JoinSessionFailedTimeout = 2,
    JoinSessionFailedMaxPlayersInSession = 3,
    JoinSessionFailedNewPlayersDisabled = 4,
    JoinSessionFailedCustomRefuse = 5,
    ConnectionToServerTimeout = 6,
    ServerDisconnected = 7,
};

// "DestroyCalled", ...; the number as text for a value outside the enumeration.
std::string SessionDestroyCauseName(SessionDestroyCause cause);

}  // namespace Velmora

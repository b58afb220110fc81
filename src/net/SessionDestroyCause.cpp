/*
 * Turns a destroy cause into text for the log, using the enumerator's own spelling and falling
 * back to the number.
 */
#include "net/SessionDestroyCause.h"

namespace Velmora {

std::string SessionDestroyCauseName(SessionDestroyCause cause) {
    // Without a default case, a compiler that warns about unhandled enumerators points here when a
    // cause is added.
    switch (cause) {
        case SessionDestroyCause::DestroyCalled: return "DestroyCalled";
        case SessionDestroyCause::GracefulDestroyCalled: return "GracefulDestroyCalled";
        case SessionDestroyCause::JoinSessionFailedTimeout: return "JoinSessionFailedTimeout";
        case SessionDestroyCause::JoinSessionFailedMaxPlayersInSession: return "JoinSessionFailedMaxPlayersInSession";
        case SessionDestroyCause::JoinSessionFailedNewPlayersDisabled: return "JoinSessionFailedNewPlayersDisabled";
        case SessionDestroyCause::JoinSessionFailedCustomRefuse: return "JoinSessionFailedCustomRefuse";
        case SessionDestroyCause::ConnectionToServerTimeout: return "ConnectionToServerTimeout";
        case SessionDestroyCause::ServerDisconnected: return "ServerDisconnected";
    }
    // Reached by a value cast from outside the enumeration: 9 gives "9".
    return std::to_string(static_cast<int32_t>(cause));
}

}  // namespace Velmora

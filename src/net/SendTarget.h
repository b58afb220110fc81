#pragma once
// The player groups a session packet can be addressed to, resolved to player ids by the
// session (NetSession::GetPlayersIDFromTarget) in the order of its player list.
#include <cstdint>

namespace Velmora {

enum class SendTarget : int32_t {
    All = 0,      // every player, the local one included
    Others = 1,   // every player but the local one
    Clients = 2,  // every player that is not the host
    Server = 3,   // the host
    Self = 4,     // the local player
};

}  // namespace Velmora

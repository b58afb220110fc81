/*
 * Starts the generic thread layer, then the generic socket layer, in that order.
 */
#include "net/VelmoraInitialize.h"

#include "net/NetThread_Generic.h"
#include "net/NetUdpSocket_Generic.h"

namespace Velmora {

void VelmoraInitialize::Initialize() {
    NetThread_Generic::Initialize();
    NetUdpSocket_Generic::Initialize();
}

}  // namespace Velmora

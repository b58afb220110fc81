#pragma once
// The datagrams of a batched send or receive on a NetUdpSocket (SendMany, ReceiveMany): a
// send names its bytes in two parts (a header and a body sent back to back, so a session
// can send fragments from its queue without copying them behind each header) and its end
// point; a receive hands out the bytes, valid until the socket's next receive, and the
// sender. Plain values owned by whoever makes the batch.
#include <cstdint>
#include <vector>

#include "net/NetEndPoint.h"

namespace Velmora {

struct NetOutgoingDatagram {
    const uint8_t* head = nullptr;
    int32_t headLength = 0;
    const uint8_t* body = nullptr;
    int32_t bodyLength = 0;
    const NetEndPoint* endPoint = nullptr;
};

struct NetIncomingDatagram {
    const uint8_t* data = nullptr;  // the datagram's bytes, until the next receive
    int32_t length = 0;
    NetEndPoint endPoint;           // the sender
    std::vector<uint8_t> storage;   // holds the bytes when the socket hands out copies
};

}  // namespace Velmora

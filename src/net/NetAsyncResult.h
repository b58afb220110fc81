#pragma once
// The handle of one asynchronous receive started with NetUdpSocket::BeginReceive: it
// carries the caller's state to the completion callback and, once complete, the datagram
// or the error that NetUdpSocket::EndReceive hands out. Shared by the socket that fills
// it and the caller that completes it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/NetEndPoint.h"

namespace Velmora {

class NetAsyncResult;
// Runs on the socket's receive worker thread when the datagram (or an error) is there.
using NetAsyncCallback = std::function<void(const std::shared_ptr<NetAsyncResult>& result)>;

class NetAsyncResult {
public:
    explicit NetAsyncResult(std::shared_ptr<void> state) : state(std::move(state)) {}

    const std::shared_ptr<void>& AsyncState() const { return state; }
    bool IsCompleted() const { return completed.load(); }

private:
    friend class NetUdpSocket_Generic;

    std::shared_ptr<void> state;
    std::atomic<bool> completed{false};
    bool ended = false;  // EndReceive has handed the result out
    std::vector<uint8_t> data;
    NetEndPoint sender;
    std::string error;  // empty on success
};

}  // namespace Velmora

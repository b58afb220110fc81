#pragma once
// Test helper: plays the frame loop, calling Http::Pump() until a request is done (or a
// condition holds) or the time limit passes.
#include <chrono>
#include <thread>

#include "platform/http/Http.h"
#include "platform/http/HttpRequest.h"

template <class Condition>
bool PumpUntil(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Http::Pump();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

inline bool PumpUntilDone(const HttpRequest& request,
                          std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return PumpUntil([&request] { return request.isDone(); }, limit);
}

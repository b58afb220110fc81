#pragma once
// An asynchronous scene load in progress: `progress` runs from 0 to 1 over several frames
// and `isDone` turns true in the frame whose end brings the new scene in. A routine can
// wait for it with `co_await WaitUntil{[op] { return op->isDone(); }}` or `co_await *op`.
#include <memory>
#include <string>

#include "platform/core/Routine.h"

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return sceneName_; }

    bool await_ready() const noexcept { return done_; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

private:
    friend class Engine;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
};

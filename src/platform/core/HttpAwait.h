#pragma once
// Lets a routine wait for an HTTP reply: `auto r = Http::Get(url); co_await r;` resumes in
// the routine phase of the first frame in which the reply has been delivered.
#include <memory>

#include "platform/core/Routine.h"
#include "platform/http/HttpRequest.h"

struct WaitForRequest {
    std::shared_ptr<HttpRequest> request;
    bool await_ready() const noexcept { return !request || request->isDone(); }
    void await_suspend(Routine::Handle h) {
        WaitUntil{[r = request] { return r->isDone(); }}.await_suspend(h);
    }
    void await_resume() const noexcept {}
};

inline WaitForRequest operator co_await(const std::shared_ptr<HttpRequest>& request) {
    return WaitForRequest{request};
}

/*
 * Serves one reply from a local server thread and runs frames until a coroutine that awaits the
 * request has stored the body and its frame number.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "CoreFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/HttpAwait.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/http/Http.h"

#define CPPHTTPLIB_OPENSSL_SUPPORT
#include <httplib.h>

namespace {
class Fetcher : public Component {
public:
    std::string body;
    // Negative until the routine has finished; the test's loop waits on it.
    int frameDone = -1;
    // The address is taken by value because the coroutine outlives the caller's temporary string.
    Routine Fetch(std::string url) {
        auto request = Http::Get(url);
        co_await request;
        body = request->error().empty() ? request->text() : "error: " + request->error();
        frameDone = Time::frameCount();
    }
};
}  // namespace

class HttpWait : public CoreTest {};

TEST_F(HttpWait, RoutineResumesInTheFrameAfterTheReplyIsDelivered) {
    httplib::Server server;
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("ahoy", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    // Asserted before the thread exists: returning with a joinable std::thread would terminate the
    // process.
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.listen_after_bind(); });

    auto* f = GameObject::Create("F")->AddComponent<Fetcher>();
    f->StartCoroutine(f->Fetch("http://127.0.0.1:" + std::to_string(port) + "/hello"));
    // Bounds the wait, so a lost reply fails the checks below instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (f->frameDone < 0 && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Http::Shutdown();  // closes the kept-alive connection, so the server stops at once
    server.stop();
    serving.join();
    EXPECT_EQ(f->body, "ahoy");
    EXPECT_GE(f->frameDone, 1);
}

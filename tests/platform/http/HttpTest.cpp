// The HTTP client against a real cpp-httplib server on 127.0.0.1.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/Http.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/PumpUntil.h"
#include "platform/http/RawServer.h"
#include "platform/http/TestServer.h"
#include "platform/log/Log.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Holds server handlers until the test opens it (at the latest after 10 s).
class Gate {
public:
    // The predicate is tested before the first sleep and after each wakeup, so a handler that
    // arrives after Open() returns at once and a spurious wakeup does not let one through.
    void Wait() {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, 10s, [this] { return open_; });
    }
    // The gate stays open from here on; notify_all is needed because several handlers may be
    // waiting.
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        cv_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

// Error lines of the platform log, captured while the object lives.
class ErrorLog {
public:
    // The sink holds this object's address and may be called from another thread than the test's,
    // so the lines are guarded by the mutex. The text arrives as a view and is copied into a
    // string of its own.
    ErrorLog() {
        id_ = Log::AddSink([this](Log::Level level, std::string_view line) {
            if (level != Log::Level::Error) return;
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }
    // Removing the sink in the destructor body comes before the members are destroyed, so the sink
    // is unregistered while the mutex and the lines still exist.
    ~ErrorLog() { Log::RemoveSink(id_); }
    // Returns a copy made under the lock, so the caller can read it while the sink goes on adding
    // lines.
    std::vector<std::string> lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    int id_ = 0;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedPort() {
    // The address starts zeroed, and binding to port 0 lets the system pick a free port.
    // getsockname then reads which one it was, and closing the socket leaves that port without a
    // listener.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    close(fd);
    return ntohs(addr.sin_port);
}

// Waits without calling Http::Pump, unlike the pumping helpers. Tests use it to let replies pile
// up undelivered, or to pump by hand inside the condition. The condition is tested before the
// deadline, so it gets at least one try even with a limit of zero.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 5s) {
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server_.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Test", "one");
            res.set_header("X-Multi", "a");
            res.set_header("X-Multi", "b");
            res.set_content("h\xC3\xA9llo w\xC3\xB6rld", "text/plain; charset=utf-8");
        });
        s.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            // Each byte value once, zero included, to show that a body is not cut at a null byte
            // or changed as text.
            std::string all;
            for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
            res.set_content(all, "application/octet-stream");
        });
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_header("X-Seen", "yes");
            res.set_content("body of " + std::string(req.matches[1]), "text/plain");
        });
        s.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            // The handler runs on a server thread while the test reads seen_ from its own, so both
            // take the lock.
            std::lock_guard lock(seenMutex_);
            seen_ = req;
            res.set_content("posted", "text/plain");
        });
        s.Get("/count", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_content("counted", "text/plain");
        });
        s.Get(R"(/delay/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(req.matches[1])));
            res.set_content("after " + std::string(req.matches[1]), "text/plain");
            // Counted before the server sends the reply, since the handler has not returned yet. A
            // test that needs the reply to have arrived must wait a little longer after seeing the
            // count.
            ++handled_;
        });
        s.Get(R"(/slow/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            // Raises the recorded maximum without losing a larger one from another thread. If two
            // handlers see 1 and bring 2 and 3, a failed exchange reloads seen; should 3 be stored
            // first, the one with 2 finds 2 > 3 false and stops.
            int now = ++inFlight_;
            int seen = maxInFlight_.load();
            while (now > seen && !maxInFlight_.compare_exchange_weak(seen, now)) {}
            std::this_thread::sleep_for(200ms);
            --inFlight_;
            res.set_content(req.matches[1], "text/plain");
        });
        s.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            // The hit is counted before the wait, so hits_ == 1 tells a test that the exchange has
            // reached the server and is now hanging.
            gate_.Wait();
            res.set_content("late", "text/plain");
        });
        s.Get(R"(/r/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const int n = std::stoi(req.matches[1]);
            // Set on each hop with a different number, so a client that mixed headers of the
            // redirects into the final response would show it. /r/5 answers with five redirects
            // and then /r/0 delivers the body.
            res.set_header("X-Hop", std::to_string(n));
            if (n > 0) {
                res.set_redirect("/r/" + std::to_string(n - 1));
            } else {
                res.set_content("arrived", "text/plain");
            }
        });
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [sent = std::size_t{0}](std::size_t, httplib::DataSink& sink) mutable {
                                                 static const std::string chunk(1 << 20, 'x');
                                                 // The stream ends only once more than maxBodyBytes
                                                 // has been handed over, so the body is over the
                                                 // limit by at most one chunk. No length is
                                                 // announced, which leaves the client to count what
                                                 // arrives.
                                                 if (sent > Http::maxBodyBytes) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 sent += chunk.size();
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
        });
        // N bytes with their length announced, or in chunks of 4 KiB without it.
        s.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'y'), "text/plain");
        });
        s.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_chunked_content_provider(
                "text/plain", [left = std::stoul(req.matches[1])](std::size_t, httplib::DataSink& sink) mutable {
                    static const std::string chunk(4096, 'z');
                    // The capture counts down across the provider's calls: 8193 goes out as 4096,
                    // 4096 and 1, and the next call finds 0 and ends the body.
                    if (left == 0) {
                        sink.done();
                        return true;
                    }
                    const std::size_t n = std::min<std::size_t>(left, chunk.size());
                    left -= n;
                    return sink.write(chunk.data(), n);
                });
        });
        s.Get("/big-sized", [](const httplib::Request&, httplib::Response& res) {
            // One byte over is the smallest body that must fail, and here the announced length
            // already gives it away. The provider is called until that length is sent, so a write
            // is capped by what remains.
            res.set_content_provider(Http::maxBodyBytes + 1, "application/octet-stream",
                                     [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                         static const std::string chunk(1 << 20, 'x');
                                         (void)offset;
                                         return sink.write(chunk.data(), std::min(length, chunk.size()));
                                     });
        });
        ASSERT_TRUE(server_.Start());
    }

    void TearDown() override {
        // The gate opens first so that handlers held in /hang can return before the server is
        // stopped. Shutdown cancels what is still running and the Pump after it delivers those
        // endings while the fixture is alive.
        gate_.Open();
        Http::Shutdown();
        Http::Pump();
        // The limits belong to the client and not to the fixture, so a test that shortens them
        // would otherwise affect the next one.
        Http::SetTimeouts(Http::defaultConnectTimeout, Http::defaultRequestTimeout);
        server_.Stop();
    }

    std::string url(const std::string& path) const { return server_.url(path); }

    // Handlers run on server threads while the test reads the results, hence the atomic counters
    // and the mutex around seen_. hits_ counts arrivals at /count and /hang; handled_ counts
    // /delay handlers that are about to return.
    TestServer server_;
    Gate gate_;
    std::atomic<int> hits_{0};
    std::atomic<int> handled_{0};
    std::atomic<int> inFlight_{0};
    std::atomic<int> maxInFlight_{0};
    std::mutex seenMutex_;
    httplib::Request seen_;
};

TEST_F(HttpTest, GetDeliversBodyStatusAndHeaders) {
    auto hello = Http::Get(url("/hello"));
    auto binary = Http::Get(url("/binary"));
    ASSERT_TRUE(PumpUntilDone(*hello));
    ASSERT_TRUE(PumpUntilDone(*binary));

    EXPECT_EQ(hello->error(), "");
    EXPECT_EQ(hello->statusCode(), 200);
    EXPECT_EQ(hello->url(), url("/hello"));
    EXPECT_EQ(hello->text(), "h\xC3\xA9llo w\xC3\xB6rld");
    EXPECT_EQ(hello->GetResponseHeader("x-test"), "one");
    EXPECT_EQ(hello->GetResponseHeader("X-TEST"), "one");
    // Header names match in any case, and a header sent twice comes back as one value joined with
    // a comma and a space.
    EXPECT_EQ(hello->GetResponseHeader("X-Multi"), "a, b");
    EXPECT_EQ(hello->GetResponseHeader("X-Absent"), "");
    EXPECT_EQ(hello->responseHeaders().count("content-type"), 1u);
    // Eleven characters, two of which take two bytes in UTF-8: 9 + 4 = 13.
    EXPECT_EQ(hello->GetResponseHeader("Content-Length"), "13");

    ASSERT_EQ(binary->bytes().size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(binary->bytes()[i], i);
    EXPECT_EQ(binary->text().size(), 256u);
}

// A reply with an error status is still a reply: body, headers and status stay readable beside the
// error text. A failed exchange, in contrast, leaves the status at 0.
TEST_F(HttpTest, ErrorStatusNamesTheStatusAndKeepsTheReply) {
    struct Case {
        int status;
        const char* error;
    };
    const Case cases[] = {
        {404, "404 Not Found"},
        {500, "500 Internal Server Error"},
        {403, "403 Forbidden"},
        {400, "400 Bad Request"},
        {201, ""},  // below 400: a success
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const std::string code = std::to_string(c.status);
        auto request = Http::Get(url("/status/" + code));
        ASSERT_TRUE(PumpUntilDone(*request));
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->statusCode(), c.status);
        EXPECT_EQ(request->text(), "body of " + code);
        EXPECT_EQ(request->GetResponseHeader("X-Seen"), "yes");
    }
}

TEST_F(HttpTest, PostFormSendsFieldsInOrderEscapedWithHeaders) {
    const Http::Pairs fields = {
        {"name", "Jack & Jill"}, {"eq", "a=b"},   {"space", "x y"},
        {"uni", "\xC3\xA9\xE2\x98\x83"}, {"empty", ""}, {"a&b", "1"},
    };
    const Http::Pairs headers = {{"X-Game", "Galeborn"}, {"X-Token", "t0k"}};
    auto request = Http::PostForm(url("/form"), fields, headers);
    ASSERT_TRUE(PumpUntilDone(*request));
    ASSERT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "posted");

    std::lock_guard lock(seenMutex_);
    EXPECT_EQ(seen_.method, "POST");
    // Names are escaped like values, a space becomes %20 and not a plus sign, and UTF-8 is escaped
    // byte by byte. An empty value keeps its equals sign.
    EXPECT_EQ(seen_.body, "name=Jack%20%26%20Jill&eq=a%3Db&space=x%20y&uni=%C3%A9%E2%98%83&empty=&a%26b=1");
    EXPECT_EQ(seen_.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(seen_.get_header_value("X-Game"), "Galeborn");
    EXPECT_EQ(seen_.get_header_value("X-Token"), "t0k");
    EXPECT_FALSE(seen_.has_header("Expect"));
    // The server's own form decoding gets the values back.
    EXPECT_EQ(seen_.get_param_value("name"), "Jack & Jill");
    EXPECT_EQ(seen_.get_param_value("eq"), "a=b");
    EXPECT_EQ(seen_.get_param_value("uni"), "\xC3\xA9\xE2\x98\x83");
    EXPECT_EQ(seen_.get_param_value("a&b"), "1");
}

TEST_F(HttpTest, RequestHeadersGoOnTheWireInOrderEmptyOnesIncluded) {
    RawServer raw("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    ASSERT_TRUE(raw.Start());
    const Http::Pairs headers = {{"X-Zulu", "1"}, {"X-Empty", ""}, {"X-Alpha", "two words"}};
    auto get = Http::Get(raw.url("/path?q=1"), headers);
    // Waiting here before posting fixes the order of the recorded requests, on which the indexes 0
    // and 1 below rely.
    ASSERT_TRUE(PumpUntilDone(*get));
    // Large enough that libcurl would otherwise send "Expect: 100-continue" and wait.
    const std::string big(3 << 19, 'z');
    auto post = Http::PostForm(raw.url("/form"), {{"k", "v w"}, {"big", big}}, headers);
    ASSERT_TRUE(PumpUntilDone(*post));
    EXPECT_EQ(post->text(), "ok");
    const auto requests = raw.requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const std::string& request : requests) {
        const auto zulu = request.find("\r\nX-Zulu: 1\r\n");
        // libcurl takes a header line with nothing after the colon as an order to leave that
        // header out, so an empty value reaches the wire only if the client passes it in libcurl's
        // separate form for it.
        const auto empty = request.find("\r\nX-Empty:\r\n");
        const auto alpha = request.find("\r\nX-Alpha: two words\r\n");
        ASSERT_NE(zulu, std::string::npos) << request;
        ASSERT_NE(empty, std::string::npos) << request;
        ASSERT_NE(alpha, std::string::npos) << request;
        EXPECT_LT(zulu, empty);
        EXPECT_LT(empty, alpha);
        EXPECT_EQ(request.find("Expect"), std::string::npos);
    }
    EXPECT_TRUE(requests[0].starts_with("GET /path?q=1 HTTP/1.1\r\n")) << requests[0];
    EXPECT_TRUE(requests[1].starts_with("POST /form HTTP/1.1\r\n")) << requests[1];
    // The body is compared whole, from the blank line to the last of its 1.5 MiB, so a cut or
    // repeated block would show.
    EXPECT_TRUE(requests[1].ends_with("\r\n\r\nk=v%20w&big=" + big));
}

TEST_F(HttpTest, StatusLinesAndHeadersAreReadAsSent) {
    struct Case {
        const char* head;  // status line and headers of the canned reply
        int status;
        const char* error;
        const char* header;  // value of X-H
    };
    const Case cases[] = {
        {"HTTP/1.1 404 Gone Fishing\r\nX-H: a\r\n", 404, "404 Gone Fishing", "a"},
        {"HTTP/1.1 404 \r\n", 404, "404 Not Found", ""},  // no reason: the usual one
        {"HTTP/1.1 599\r\n", 599, "599", ""},             // none known either
        {"HTTP/1.1 200 OK\r\nX-H: folded\r\n  on\r\nx-h: again\r\n", 200, "", "folded on, again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        // Each head ends with its own line break, so the length and the blank line can follow
        // directly. The body is the same in all cases.
        RawServer raw(std::string(c.head) + "Content-Length: 4\r\nConnection: close\r\n\r\nbody");
        ASSERT_TRUE(raw.Start());
        auto request = Http::Get(raw.url("/"));
        ASSERT_TRUE(PumpUntilDone(*request));
        EXPECT_EQ(request->statusCode(), c.status);
        EXPECT_EQ(request->error(), c.error);
        EXPECT_EQ(request->text(), "body");
        EXPECT_EQ(request->GetResponseHeader("X-H"), c.header);
    }
}

TEST_F(HttpTest, HeadersThatCouldSplitTheRequestAreRefused) {
    // The first three would end a header line early or carry a null byte; the others are names
    // that HTTP does not allow. The explicit length 3 keeps the null byte, where a plain literal
    // would stop in front of it.
    const Http::Pairs bad[] = {
        {{"X-A", "v\r\nX-Injected: 1"}},
        {{"X-B", "v\nw"}},
        {{"X-C", std::string("v\0w", 3)}},
        {{"Bad Name", "v"}},
        {{"X:Colon", "v"}},
        {{"", "v"}},
    };
    ErrorLog log;
    for (const Http::Pairs& headers : bad) {
        SCOPED_TRACE(headers[0].first);
        auto request = Http::Get(url("/count"), headers);
        ASSERT_TRUE(PumpUntilDone(*request));
        EXPECT_NE(request->error(), "");
        EXPECT_EQ(request->statusCode(), 0);
    }
    // The refusal must come before anything is sent: the server saw no request, and each refused
    // one logged exactly one error.
    EXPECT_EQ(hits_, 0);
    EXPECT_EQ(log.lines().size(), std::size(bad));
}

TEST_F(HttpTest, OnlyHttpAndHttpsUrlsAreAccepted) {
    const std::string port = std::to_string(server_.port());
    // The last address has an accepted scheme but carries a line break that would add a header to
    // the request. Most of the others point at the live server, so a request that slipped through
    // would raise hits_.
    const std::string refused[] = {
        "ftp://127.0.0.1:" + port + "/count",
        "file:///etc/hostname",
        "gopher://127.0.0.1:" + port + "/count",
        "javascript:alert(1)",
        "127.0.0.1:" + port + "/count",
        "",
        "http://127.0.0.1:" + port + "/count\r\nX-Injected: 1",
    };
    ErrorLog log;
    for (const std::string& address : refused) {
        SCOPED_TRACE(address);
        auto request = Http::Get(address);
        EXPECT_FALSE(request->isDone());  // refused requests too end inside Pump
        Http::Pump();
        ASSERT_TRUE(request->isDone());
        EXPECT_TRUE(request->error().starts_with("Unsupported URL") ||
                    request->error().starts_with("Malformed URL"))
            << request->error();
        EXPECT_EQ(request->statusCode(), 0);
        // The address is reported as the caller gave it, even when it was refused.
        EXPECT_EQ(request->url(), address);
    }
    EXPECT_EQ(log.lines().size(), std::size(refused));
    EXPECT_EQ(hits_, 0);

    // The scheme is not case-sensitive.
    auto upper = Http::Get("HTTP://127.0.0.1:" + port + "/count");
    ASSERT_TRUE(PumpUntilDone(*upper));
    EXPECT_EQ(upper->error(), "");
    EXPECT_EQ(hits_, 1);
}

TEST_F(HttpTest, ConnectionRefusedFailsQuickly) {
    const auto start = Clock::now();
    auto request = Http::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
    ASSERT_TRUE(PumpUntilDone(*request, 5s));
    // Well below the 5 s given to the pump: a refused connection must be reported at once and not
    // wait for a time limit.
    EXPECT_LT(Clock::now() - start, 3s);
    EXPECT_NE(request->error(), "");
    EXPECT_EQ(request->statusCode(), 0);
    EXPECT_EQ(request->text(), "");
}

TEST_F(HttpTest, TwentyParallelRequestsAllComplete) {
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int i = 0; i < 20; ++i) requests.push_back(Http::Get(url("/slow/" + std::to_string(i))));
    // All twenty count as pending at once, whether or not their exchange has begun, because a
    // request stays pending until a Pump delivers it.
    EXPECT_EQ(Http::PendingCount(), 20);
    ASSERT_TRUE(PumpUntil([&] {
        for (auto& r : requests)
            if (!r->isDone()) return false;
        return true;
    }));
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(requests[i]->error(), "");
        // Each request must carry its own number, so replies that got swapped between parallel
        // exchanges would show.
        EXPECT_EQ(requests[i]->text(), std::to_string(i));
    }
    // Each handler stays inside for 200 ms, so one exchange at a time would leave the maximum at
    // 1.
    EXPECT_GT(maxInFlight_, 1);  // the exchanges overlapped
    EXPECT_EQ(Http::PendingCount(), 0);
}

TEST_F(HttpTest, RepliesAppearOnlyInsidePumpOnTheGameThreadInCompletionOrder) {
    const auto gameThread = std::this_thread::get_id();
    bool inPump = false;
    std::vector<std::string> order;
    auto slow = Http::Get(url("/delay/400"));
    auto fast = Http::Get(url("/delay/0"));
    auto mid = Http::Get(url("/delay/200"));
    for (auto& [request, name] : {std::pair{slow, "slow"}, {fast, "fast"}, {mid, "mid"}}) {
        // The name is copied into the callback because the list it comes from is gone when the
        // callback runs. inPump is captured by reference, so the callback sees its value at the
        // moment of delivery.
        request->OnComplete([&, name = std::string(name)](HttpRequest& r) {
            EXPECT_EQ(std::this_thread::get_id(), gameThread);
            EXPECT_TRUE(inPump);
            EXPECT_TRUE(r.isDone());
            EXPECT_EQ(r.statusCode(), 200);
            order.push_back(name);
        });
    }

    // Every reply has arrived on the worker, but nothing shows before Pump().
    ASSERT_TRUE(WaitFor([&] { return handled_ == 3; }));
    // Gives the last reply time to travel from the server to the client; only then does an
    // unfinished request show that delivery waits for Pump.
    std::this_thread::sleep_for(300ms);
    for (auto* r : {&slow, &fast, &mid}) {
        EXPECT_FALSE((*r)->isDone());
        EXPECT_EQ((*r)->statusCode(), 0);
        EXPECT_EQ((*r)->text(), "");
    }
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(Http::PendingCount(), 3);

    // Pumped by hand, because the flag has to be true exactly while Pump runs.
    ASSERT_TRUE(WaitFor([&] {
        inPump = true;
        Http::Pump();
        inPump = false;
        return order.size() == 3;
    }));
    // Started as slow, fast, mid, but delivered by arrival after about 0, 200 and 400 ms.
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "mid", "slow"}));
    EXPECT_EQ(Http::PendingCount(), 0);
}

TEST_F(HttpTest, CallbacksRunOnceInOrderEvenWhenTheCallerLetsGo) {
    ErrorLog log;
    std::vector<int> calls;
    auto kept = Http::Get(url("/delay/0"));
    kept->OnComplete([&](HttpRequest&) {
        calls.push_back(1);
        // An exception must not leave Pump or stop the callbacks behind it: it ends up as the
        // single error line checked below, and the second callback still runs.
        throw std::runtime_error("boom");
    });
    kept->OnComplete([&](HttpRequest&) { calls.push_back(2); });
    // The weak pointer watches a request that nobody outside the client holds any more. It must
    // live until its callback has run, and be released after that.
    std::weak_ptr<HttpRequest> dropped;
    {
        auto request = Http::Get(url("/delay/0"));
        request->OnComplete([&](HttpRequest& r) {
            EXPECT_EQ(r.text(), "after 0");
            calls.push_back(3);
        });
        dropped = request;
    }
    ASSERT_TRUE(PumpUntil([&] { return calls.size() == 3; }));
    EXPECT_LT(std::find(calls.begin(), calls.end(), 1), std::find(calls.begin(), calls.end(), 2));
    EXPECT_TRUE(dropped.expired());  // released once delivered
    EXPECT_EQ(log.lines().size(), 1u);

    // Added after the reply: runs at once, and nothing runs twice.
    kept->OnComplete([&](HttpRequest&) { calls.push_back(4); });
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls.back(), 4);
    Http::Pump();
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(HttpTest, PumpInsideACallbackDoesNotLetALaterReplyOvertake) {
    std::vector<std::string> order;
    auto first = Http::Get(url("/delay/0"));
    auto second = Http::Get(url("/delay/100"));
    // Declared outside the callback so that the request started there stays reachable after the
    // callback returns.
    std::shared_ptr<HttpRequest> third;
    ASSERT_TRUE(WaitFor([&] { return handled_ == 2; }));
    std::this_thread::sleep_for(200ms);  // both replies wait in one batch

    auto record = [&](const char* name) { return [&order, name](HttpRequest&) { order.push_back(name); }; };
    first->OnComplete([&](HttpRequest&) {
        order.push_back("first");
        // A third reply arrives while the first batch is being delivered.
        third = Http::Get(url("/delay/0"));
        third->OnComplete(record("third"));
        WaitFor([&] { return handled_ == 3; });
        std::this_thread::sleep_for(200ms);
        // The first batch still holds the second reply here. If this inner call delivered the
        // newly arrived third one, it would overtake the second.
        Http::Pump();
    });
    second->OnComplete(record("second"));
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(HttpTest, CancelEndsTheRequestAtTheNextPump) {
    int called = 0;
    auto hanging = Http::Get(url("/hang"));
    hanging->OnComplete([&](HttpRequest&) { ++called; });
    // Waits until the server holds the request, so that a running exchange is cancelled and not
    // one that has yet to start.
    ASSERT_TRUE(PumpUntil([&] { return hits_ == 1; }));
    hanging->Cancel();
    // Cancel only asks for the end; as with a reply, the change shows and the callbacks run inside
    // a later Pump.
    EXPECT_FALSE(hanging->isDone());
    ASSERT_TRUE(PumpUntilDone(*hanging, 2s));
    EXPECT_EQ(hanging->error(), "Request cancelled");
    EXPECT_EQ(hanging->statusCode(), 0);
    EXPECT_EQ(called, 1);

    // A reply that arrived but was not delivered yet is dropped in favour of the cancellation.
    auto arrived = Http::Get(url("/delay/0"));
    ASSERT_TRUE(WaitFor([&] { return handled_ == 1; }));
    std::this_thread::sleep_for(200ms);
    arrived->Cancel();
    ASSERT_TRUE(PumpUntilDone(*arrived, 2s));
    EXPECT_EQ(arrived->error(), "Request cancelled");
    EXPECT_EQ(arrived->text(), "");

    // Cancelling a delivered request changes nothing.
    auto done = Http::Get(url("/delay/0"));
    ASSERT_TRUE(PumpUntilDone(*done));
    // The result was delivered before, so neither the error nor the text may change any more.
    done->Cancel();
    Http::Pump();
    EXPECT_EQ(done->error(), "");
    EXPECT_EQ(done->text(), "after 0");
}

TEST_F(HttpTest, ShutdownWhileARequestHangsReturnsPromptly) {
    auto hanging = Http::Get(url("/hang"));
    ASSERT_TRUE(PumpUntil([&] { return hits_ == 1; }));
    const auto start = Clock::now();
    Http::Shutdown();
    EXPECT_LT(Clock::now() - start, 1s);
    // Shutdown stops the exchange but delivers nothing itself. The request stays pending until the
    // next Pump ends it as cancelled.
    EXPECT_FALSE(hanging->isDone());
    EXPECT_EQ(Http::PendingCount(), 1);
    Http::Pump();
    ASSERT_TRUE(hanging->isDone());
    EXPECT_EQ(hanging->error(), "Request cancelled");
    EXPECT_EQ(Http::PendingCount(), 0);

    // A request after Shutdown starts a new worker.
    auto again = Http::Get(url("/delay/0"));
    ASSERT_TRUE(PumpUntilDone(*again));
    EXPECT_EQ(again->text(), "after 0");
}

TEST_F(HttpTest, ProcessExitWithARequestRunningEndsCleanly) {
    // In a forked child: exit while an exchange hangs; the worker must be stopped and joined
    // by the exit handlers. The alarm turns a hang into a failure.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the threadsafe style the child starts the test program afresh and runs this test up to
    // here, so it has a fixture and a server of its own. std::exit runs the exit handlers, and a
    // child killed by the alarm has no exit code 0.
    EXPECT_EXIT(
        {
            alarm(10);
            auto request = Http::Get(url("/hang"));
            std::this_thread::sleep_for(200ms);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(HttpTest, RequestTimeLimitEndsAHangingExchange) {
    // Connecting may take 5 s but the whole exchange only 0.3 s. The local connection succeeds at
    // once, so it is the second limit that ends the request.
    ASSERT_TRUE(Http::SetTimeouts(5, 0.3));
    const auto start = Clock::now();
    auto request = Http::Get(url("/hang"));
    ASSERT_TRUE(PumpUntilDone(*request, 5s));
    EXPECT_LT(Clock::now() - start, 3s);
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
    EXPECT_EQ(request->statusCode(), 0);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Zero, negative, NaN and infinite limits are refused in either place. NaN makes every ordered
    // comparison false, so a check written only as x <= 0 would let it through.
    const std::pair<double, double> invalid[] = {{0, 1}, {1, 0}, {-1, 1}, {nan, 1}, {1, inf}};
    for (auto [connect, total] : invalid) EXPECT_FALSE(Http::SetTimeouts(connect, total));
}

TEST_F(HttpTest, RedirectsAreFollowedUpToFive) {
    auto five = Http::Get(url("/r/5"));
    auto six = Http::Get(url("/r/6"));
    ASSERT_TRUE(PumpUntilDone(*five));
    ASSERT_TRUE(PumpUntilDone(*six));
    EXPECT_EQ(five->error(), "");
    EXPECT_EQ(five->statusCode(), 200);
    EXPECT_EQ(five->text(), "arrived");
    EXPECT_EQ(five->GetResponseHeader("X-Hop"), "0");  // the final response's headers only
    // Six redirects are one too many. The request then fails as a whole, with status 0 and no
    // text, and does not pass on the last redirect as its reply.
    EXPECT_NE(six->error(), "");
    EXPECT_EQ(six->statusCode(), 0);
    EXPECT_EQ(six->text(), "");
}

TEST_F(HttpTest, BodiesOverTheLimitFailWithoutData) {
    for (const char* path : {"/big-chunked", "/big-sized"}) {
        SCOPED_TRACE(path);
        auto request = Http::Get(url(path));
        // These bodies are large, so the wait is longer than elsewhere.
        ASSERT_TRUE(PumpUntilDone(*request, 30s));
        EXPECT_NE(request->error().find("limit"), std::string::npos) << request->error();
        // Nothing of the part that already arrived may be handed out, and the status of 200 is
        // withheld with it.
        EXPECT_EQ(request->text(), "");
        EXPECT_EQ(request->statusCode(), 0);
    }
}

// Exactly the limit passes and one byte more fails, with and without an announced length. The
// message gives the limit in KiB for 8192 and 65536, but in bytes for 1000, which is no whole
// number of KiB.
TEST_F(HttpTest, AGetCanAskForASmallerLimit) {
    struct Case {
        const char* kind;  // "sized" (length announced) or "chunked"
        std::size_t served;
        std::size_t limit;
        const char* error;  // empty: the body arrives whole
    } cases[] = {
        {"sized", 1000, 1000, ""},
        {"sized", 1001, 1000, "Response body larger than the limit of 1000 bytes"},
        {"chunked", 8192, 8192, ""},
        {"chunked", 8193, 8192, "Response body larger than the limit of 8 KiB"},
        // Refused as it arrives, long before the server is done.
        {"chunked", std::size_t{64} << 20, 65536, "Response body larger than the limit of 64 KiB"},
        // A limit above the client's own is the client's.
        {"sized", 10, std::size_t{1} << 40, ""},
    };
    for (const Case& c : cases) {
        const std::string path = "/" + std::string(c.kind) + "/" + std::to_string(c.served);
        SCOPED_TRACE(path + " limit " + std::to_string(c.limit));
        auto request = Http::Get(url(path), {}, c.limit);
        ASSERT_TRUE(PumpUntilDone(*request, 30s));
        EXPECT_EQ(request->error(), c.error);
        // The first character of the error text is zero only for an empty text, which here means
        // success: the body must then be whole, and otherwise nothing of it may show.
        EXPECT_EQ(request->text().size(), *c.error ? 0 : c.served);
    }
}

}  // namespace

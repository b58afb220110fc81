// TLS verification and redirects across schemes, against real servers on 127.0.0.1 whose
// certificates come from a throw-away test CA.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/Http.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/PumpUntil.h"
#include "platform/http/TestCertificates.h"
#include "platform/http/TestServer.h"

namespace {

class HttpsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { certificates_ = new TestCertificates(); }
    static void TearDownTestSuite() {
        delete certificates_;
        certificates_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(certificates_->ok());
        unsetenv("GALEBORN_CA_FILE");
        ASSERT_TRUE(Http::SetCaFile(certificates_->caFile()));
    }
    void TearDown() override {
        // The client lets go of its kept-alive connections before the servers stop.
        Http::Shutdown();
        Http::Pump();
        Http::SetCaFile("");
        unsetenv("GALEBORN_CA_FILE");
        servers_.clear();
    }

    // An HTTPS server with the given certificate, answering "/ok" and counting its requests;
    // it lives until the end of the test.
    TestServer* StartHttps(const TestCertificates::Pair& pair,
                           const std::function<void(httplib::Server&)>& moreRoutes = {}) {
        auto server = std::make_unique<TestServer>(pair.cert, pair.key);
        if (moreRoutes) moreRoutes(server->server());
        server->server().Get("/ok", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_content("secure", "text/plain");
        });
        if (!server->Start()) return nullptr;
        servers_.push_back(std::move(server));
        return servers_.back().get();
    }

    static TestCertificates* certificates_;
    std::atomic<int> hits_{0};
    std::vector<std::unique_ptr<TestServer>> servers_;
};

TestCertificates* HttpsTest::certificates_ = nullptr;

TEST_F(HttpsTest, ServerSignedByTheTrustedCaIsReached) {
    auto server = StartHttps(certificates_->server());
    ASSERT_TRUE(server);
    for (const char* host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        auto request = Http::Get(server->url("/ok", host));
        ASSERT_TRUE(PumpUntilDone(*request));
        EXPECT_EQ(request->error(), "");
        EXPECT_EQ(request->statusCode(), 200);
        EXPECT_EQ(request->text(), "secure");
    }

    // The environment variable names the bundle when none is set in code.
    ASSERT_TRUE(Http::SetCaFile(""));
    setenv("GALEBORN_CA_FILE", certificates_->caFile().c_str(), 1);
    auto fromEnvironment = Http::Get(server->url("/ok"));
    ASSERT_TRUE(PumpUntilDone(*fromEnvironment));
    EXPECT_EQ(fromEnvironment->error(), "");
    EXPECT_EQ(fromEnvironment->text(), "secure");
}

TEST_F(HttpsTest, ServersThatCannotBeVerifiedAreRefused) {
    struct Case {
        const char* name;
        const TestCertificates::Pair& pair;
        bool trustTestCa;
    };
    const Case cases[] = {
        {"signed by an unknown CA", certificates_->untrusted(), true},
        {"certificate for another host", certificates_->wrongHost(), true},
        {"test CA not trusted (system bundle)", certificates_->server(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = StartHttps(c.pair);
        ASSERT_TRUE(server);
        ASSERT_TRUE(Http::SetCaFile(c.trustTestCa ? certificates_->caFile() : ""));
        auto request = Http::Get(server->url("/ok"));
        ASSERT_TRUE(PumpUntilDone(*request));
        EXPECT_NE(request->error(), "");
        EXPECT_EQ(request->statusCode(), 0);
        EXPECT_EQ(request->text(), "");
        EXPECT_TRUE(request->responseHeaders().empty());
    }
    EXPECT_EQ(hits_, 0);
}

TEST_F(HttpsTest, SetCaFileRefusesAnUnreadableFile) {
    EXPECT_FALSE(Http::SetCaFile("/nonexistent/ca.pem"));
    // The earlier bundle stays in force.
    auto server = StartHttps(certificates_->server());
    ASSERT_TRUE(server);
    auto request = Http::Get(server->url("/ok"));
    ASSERT_TRUE(PumpUntilDone(*request));
    EXPECT_EQ(request->error(), "");
}

TEST_F(HttpsTest, RedirectsMayGoUpToHttpsButNeverDownToHttp) {
    TestServer plain;
    auto secure = StartHttps(certificates_->server(), [&](httplib::Server& s) {
        s.Get("/down", [&](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(plain.url("/target"));
        });
    });
    ASSERT_TRUE(secure);
    std::atomic<int> plainTargetHits{0};
    plain.server().Get("/target", [&](const httplib::Request&, httplib::Response& res) {
        ++plainTargetHits;
        res.set_content("plain", "text/plain");
    });
    plain.server().Get("/up", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(secure->url("/ok"));
    });
    plain.server().Get("/up-then-down", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(secure->url("/down"));
    });
    ASSERT_TRUE(plain.Start());

    auto up = Http::Get(plain.url("/up"));
    ASSERT_TRUE(PumpUntilDone(*up));
    EXPECT_EQ(up->error(), "");
    EXPECT_EQ(up->text(), "secure");

    for (const std::string& start : {secure->url("/down"), plain.url("/up-then-down")}) {
        SCOPED_TRACE(start);
        auto down = Http::Get(start);
        ASSERT_TRUE(PumpUntilDone(*down));
        EXPECT_EQ(down->error(), "Redirect from https to http refused");
        EXPECT_EQ(down->statusCode(), 0);
        EXPECT_EQ(down->text(), "");
    }
    EXPECT_EQ(plainTargetHits, 0);
    Http::Shutdown();  // before the plain server, a local, stops
}

}  // namespace

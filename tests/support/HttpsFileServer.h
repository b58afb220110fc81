#pragma once
// Test helper: a real HTTPS server on 127.0.0.1 that serves texts by path and counts the
// requests it gets, with a throw-away test CA that the engine's HTTP client trusts while
// the helper lives (or a certificate from an unknown CA, to see the check refuse it).
// Wraps TestServer and TestCertificates of tests/platform/http, whose .cpp files the
// test target compiles in.
#include <map>
#include <mutex>
#include <string>

#include "platform/http/Http.h"
#include "platform/http/TestCertificates.h"
#include "platform/http/TestServer.h"

class HttpsFileServer {
public:
    enum class Cert { Trusted, UnknownCa };

    explicit HttpsFileServer(Cert cert = Cert::Trusted)
        : server_(Pick(cert).cert, Pick(cert).key) {
        server_.server().Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            ++counts_[req.path];
            const auto it = replies_.find(req.path);
            if (it == replies_.end()) {
                res.status = 404;
                res.set_content("Not Found", "text/plain");
                return;
            }
            res.status = it->second.first;
            res.set_content(it->second.second, "text/plain");
        });
        ok_ = certs_.ok() && server_.Start() && Http::SetCaFile(certs_.caFile()) &&
              Http::SetTimeouts(5, 10);
    }
    ~HttpsFileServer() {
        server_.Stop();
        Http::SetCaFile("");
    }
    HttpsFileServer(const HttpsFileServer&) = delete;
    HttpsFileServer& operator=(const HttpsFileServer&) = delete;

    bool ok() const { return ok_; }
    // Answers GET path with this status and body; any other path gets 404.
    void Serve(const std::string& path, const std::string& body, int status = 200) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[path] = {status, body};
    }
    int Count(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = counts_.find(path);
        return it == counts_.end() ? 0 : it->second;
    }
    int TotalCount() {
        std::lock_guard<std::mutex> lock(mutex_);
        int total = 0;
        for (const auto& [path, n] : counts_) total += n;
        return total;
    }
    // "https://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const { return server_.url(path); }

private:
    const TestCertificates::Pair& Pick(Cert cert) const {
        return cert == Cert::Trusted ? certs_.server() : certs_.untrusted();
    }

    TestCertificates certs_;  // made first: the server is built from its files
    TestServer server_;
    std::mutex mutex_;
    std::map<std::string, std::pair<int, std::string>> replies_;
    std::map<std::string, int> counts_;
    bool ok_ = false;
};

#include "platform/http/TestServer.h"

#include <chrono>

TestServer::TestServer() : server_(std::make_unique<httplib::Server>()) {}

TestServer::TestServer(const std::string& certFile, const std::string& keyFile)
    : server_(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), https_(true) {}

TestServer::~TestServer() { Stop(); }

bool TestServer::Start() {
    if (!server_->is_valid()) return false;
    // Idle kept-alive connections are dropped quickly, so Stop() never waits long.
    server_->set_keep_alive_timeout(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void TestServer::Stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

std::string TestServer::url(const std::string& path, const std::string& host) const {
    return std::string(https_ ? "https://" : "http://") + host + ":" + std::to_string(port_) + path;
}

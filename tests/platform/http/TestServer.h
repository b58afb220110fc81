#pragma once
// A real HTTP or HTTPS server for the tests, on 127.0.0.1 at a port the system picks, served
// on its own thread. Tests register handlers on server() before Start().
// Debian's cpp-httplib is a compiled library built with TLS support; this define makes its
// header declare the TLS server too, and every test includes httplib through this header.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

class TestServer {
public:
    TestServer();                                              // plain HTTP
    TestServer(const std::string& certFile, const std::string& keyFile);  // HTTPS
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    httplib::Server& server() { return *server_; }
    // Binds and starts serving; false when it could not.
    bool Start();
    void Stop();
    int port() const { return port_; }
    // "http://127.0.0.1:<port>" (or https) followed by path.
    std::string url(const std::string& path, const std::string& host = "127.0.0.1") const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    bool https_ = false;
    int port_ = -1;
};

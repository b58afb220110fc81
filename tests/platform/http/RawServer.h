#pragma once
// A bare TCP server on 127.0.0.1 for the tests that need the exact bytes on the wire: it
// records each request as received and answers every one with the same canned response.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class RawServer {
public:
    explicit RawServer(std::string response);
    ~RawServer();  // Stop()
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    bool Start();  // listens at a port the system picks and serves on a thread
    void Stop();
    std::string url(const std::string& path) const;
    std::vector<std::string> requests();  // head and body of each request, as received

private:
    void Serve();

    std::string response_;
    int listenFd_ = -1;
    int port_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
};

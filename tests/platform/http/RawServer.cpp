#include "platform/http/RawServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace {
// The length of a whole request in data (head and Content-Length body), or 0 while incomplete.
std::size_t RequestLength(const std::string& data) {
    const std::size_t end = data.find("\r\n\r\n");
    if (end == std::string::npos) return 0;
    std::size_t body = 0;
    const std::size_t at = data.find("Content-Length: ");
    if (at != std::string::npos && at < end) body = std::strtoul(data.c_str() + at + 16, nullptr, 10);
    const std::size_t total = end + 4 + body;
    return data.size() >= total ? total : 0;
}

bool Readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
}
}  // namespace

RawServer::RawServer(std::string response) : response_(std::move(response)) {}

RawServer::~RawServer() { Stop(); }

bool RawServer::Start() {
    listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listenFd_ < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd_, 8) != 0 ||
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
        return false;
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
    return true;
}

void RawServer::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) close(listenFd_);
    listenFd_ = -1;
}

std::string RawServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> RawServer::requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

void RawServer::Serve() {
    while (!stop_) {
        if (!Readable(listenFd_, 20)) continue;
        const int fd = accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        std::string data;
        char buffer[4096];
        while (!stop_ && RequestLength(data) == 0) {
            if (!Readable(fd, 20)) continue;
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
        }
        if (RequestLength(data) != 0) {
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(data.substr(0, RequestLength(data)));
            }
            (void)!write(fd, response_.data(), response_.size());
        }
        close(fd);
    }
}

// The diagnostic fetch against a one-shot HTTP server on 127.0.0.1.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <thread>

#include "BootFixture.h"
#include "frame/ConnectionTest.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

namespace {
// Answers one request with the given status line and body, then closes.
class OneShotServer {
public:
    OneShotServer(std::string status, std::string body) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so test runs side by side do not collide;
        // getsockname reads the chosen one back for url().
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 1);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // The socket already listens when the thread starts, so a client that connects before
        // accept() runs waits in the queue instead of being refused.
        thread_ = std::thread([this, status = std::move(status), body = std::move(body)] {
            int client = ::accept(fd_, nullptr, nullptr);
            // accept() fails once the destructor shuts the socket down, which ends the thread when
            // no client ever came.
            if (client < 0) return;
            char buf[4096];
            std::string request;
            // The request may arrive in pieces, so reading goes on until the blank line that ends
            // its header, or until the peer closes or recv fails.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(client, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            std::string reply = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                                "\r\nConnection: close\r\n\r\n" + body;
            ::send(client, reply.data(), reply.size(), 0);
            ::close(client);
        });
    }
    // The shutdown wakes an accept() that still blocks, so join() returns even if nothing
    // connected. The descriptor is closed after the join because the thread uses it until then.
    ~OneShotServer() {
        ::shutdown(fd_, SHUT_RDWR);
        thread_.join();
        ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ping.txt"; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};
}  // namespace

TEST_F(BootTest, ConnectionTestShowsTheReplyBodyOrNothingOnAnError) {
    struct Case {
        const char* status;
        const char* body;
        const char* shown;
    } cases[] = {
        {"200 OK", "pong", "pong"},
        {"404 Not Found", "missing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        ResetStatics();
        OneShotServer server(c.status, c.body);
        Engine::Get().LoadSceneNow("mainmenu");
        GameObject* go = GameObject::Create("Test");
        auto* text = go->AddComponent<TextMesh>();
        go->AddComponent<ConnectionTest>()->url = server.url();
        Frames(1);
        EXPECT_EQ(text->text(), "Connecting to: " + server.url());
        // Up to 500 rounds of at least 5 ms leave the reply 2.5 s or more; for the 404 case the
        // loop waits for the text to become empty.
        for (int i = 0; i < 500 && text->text() != c.shown; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(text->text(), c.shown);
    }
}

// ChatServer: the rooms, their clients and the relay loop.
#include "ChatServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace VelmoraChat {

ChatServer::~ChatServer() { Stop(); }

// Puts the body's length in front as four characters, padded with spaces on the left: "hello"
// becomes "   5hello". The header stays four wide for bodies of up to 9999 bytes.
std::string ChatServer::Frame(const std::string& body) {
    std::string header = std::to_string(body.size());
    while (header.size() < 4) header.insert(0, 1, ' ');
    return header + body;
}

// Opens one loopback listener per wanted port, each port being a room. Any failure leaves the
// reason in `error` and closes what was opened so far.
bool ChatServer::Start(const std::vector<int32_t>& wanted) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    wakeRead = pipeFds[0];
    wakeWrite = pipeFds[1];
    for (int32_t port : wanted) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd, 16) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            error = "cannot listen on port " + std::to_string(port) + ": " + std::strerror(errno);
            if (fd >= 0) ::close(fd);
            Stop();
            return false;
        }
        listeners.push_back(fd);
        // The port is read back from the socket, so a wanted port of 0 is stored as the one the
        // system picked. Run pairs listeners[i] with ports[i].
        ports.push_back(ntohs(address.sin_port));
        counts[ports.back()] = 0;
    }
    // Started last, because Run reads the listeners and ports without a lock.
    thread = std::thread([this] { Run(); });
    return true;
}

// The relay thread must be joined before the sockets are closed, since it uses the clients without
// a lock. It cannot be called from that thread, which would then join itself.
void ChatServer::Stop() {
    if (thread.joinable()) {
        stopping = true;
        const char byte = 1;
        // The byte ends a waiting poll at once; if the write fails, the poll's 200 ms limit still
        // lets the loop see `stopping`.
        if (::write(wakeWrite, &byte, 1) < 0) {
        }
        thread.join();
    }
    for (auto& c : clients) ::close(c.fd);
    clients.clear();
    for (int fd : listeners) ::close(fd);
    listeners.clear();
    if (wakeRead >= 0) ::close(wakeRead);
    if (wakeWrite >= 0) ::close(wakeWrite);
    wakeRead = wakeWrite = -1;
}

// Counts introduced clients only; an unknown port gives 0.
int32_t ChatServer::PlayersIn(int32_t port) const {
    std::lock_guard lock(mutex);
    auto it = counts.find(port);
    return it == counts.end() ? 0 : it->second;
}

// Returns a copy, as the relay thread may append while the caller reads.
std::vector<std::string> ChatServer::Received() const {
    std::lock_guard lock(mutex);
    return received;
}

void ChatServer::Run() {
    while (!stopping) {
        std::vector<pollfd> fds;
        // The order is fixed: the wake pipe, the listeners, then the clients. With two listeners,
        // client 0 is fds[3].
        fds.push_back({wakeRead, POLLIN, 0});
        for (int fd : listeners) fds.push_back({fd, POLLIN, 0});
        // POLLOUT is asked for only while text is waiting; an idle socket is nearly always
        // writable and would make poll return at once.
        for (const auto& c : clients)
            fds.push_back({c.fd, static_cast<short>(POLLIN | (c.out.empty() ? 0 : POLLOUT)), 0});
        if (::poll(fds.data(), fds.size(), 200) < 0 && errno != EINTR) return;
        if (stopping) return;
        for (size_t i = 0; i < listeners.size(); ++i)
            if (fds[1 + i].revents & POLLIN) Accept(listeners[i], ports[i]);
        // Clients accepted in this pass have no poll entry yet: they are looked at next pass.
        const size_t polled = fds.size() - 1 - listeners.size();
        // Goes backwards because Drop erases from the vector: only entries already handled move
        // down.
        for (size_t i = polled; i-- > 0;) {
            const short events = fds[1 + listeners.size() + i].revents;
            if ((events & (POLLIN | POLLHUP | POLLERR)) && !ReadFrom(clients[i])) Drop(i);
        }
        // Whatever one pass queued for a client leaves in one write.
        for (size_t i = clients.size(); i-- > 0;) {
            Client& c = clients[i];
            if (c.out.empty()) continue;
            const ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            // A partial send keeps the rest: of 1000 bytes with 600 taken, 400 wait for the next
            // pass.
            if (n > 0) c.out.erase(0, static_cast<size_t>(n));
            else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) Drop(i);
        }
    }
}

void ChatServer::Accept(int listener, int32_t room) {
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) return;
    Client c;
    c.fd = fd;
    c.room = room;
    clients.push_back(std::move(c));
}

// Returns false when the client is to be dropped: it closed the connection, the read failed or a
// header is bad. One call reads at most 2048 bytes; poll reports the remainder again.
bool ChatServer::ReadFrom(Client& client) {
    char buffer[2048];
    const ssize_t n = ::recv(client.fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n == 0) return false;
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    client.in.append(buffer, static_cast<size_t>(n));
    // One read can hold several frames or part of one. "   5hel" is 7 bytes of the 9 needed, so it
    // stays in `in` until more arrives.
    while (client.in.size() >= 4) {
        const std::string header = client.in.substr(0, 4);
        char* end = nullptr;
        const long length = std::strtol(header.c_str(), &end, 10);
        if (end == header.c_str() || length < 0 || static_cast<size_t>(length) > maxBody) return false;
        if (client.in.size() < 4 + static_cast<size_t>(length)) break;
        const std::string body = client.in.substr(4, static_cast<size_t>(length));
        client.in.erase(0, 4 + static_cast<size_t>(length));
        OnBody(client, body);
    }
    return true;
}

// The first valid body introduces the client: ":7:Ann:hi" gives id "7", name "Ann" and text "hi".
// Later bodies are taken whole as text, so "yo" goes out as ":7:Ann:yo". The sender gets its own
// line back too.
void ChatServer::OnBody(Client& client, const std::string& body) {
    {
        std::lock_guard lock(mutex);
        received.push_back(body);
    }
    std::string text = body;
    if (!client.introduced) {
        // ":id:name:text"; anything else is a client that does not speak the protocol.
        const size_t second = body.size() > 1 && body[0] == ':' ? body.find(':', 1) : std::string::npos;
        const size_t third = second == std::string::npos ? std::string::npos : body.find(':', second + 1);
        // The body stays in `received` but is not relayed, and the client may still introduce
        // itself later.
        if (third == std::string::npos) return;
        client.id = body.substr(1, second - 1);
        client.name = body.substr(second + 1, third - second - 1);
        client.introduced = true;
        text = body.substr(third + 1);
        {
            std::lock_guard lock(mutex);
            ++counts[client.room];
        }
        // Called after the lock is released, since TellCount takes the mutex itself. The new count
        // is queued ahead of the client's first line.
        TellCount(client.room);
    }
    const std::string line = Frame(":" + client.id + ":" + client.name + ":" + text);
    for (auto& other : clients)
        if (other.introduced && other.room == client.room) other.out += line;
}

void ChatServer::TellCount(int32_t room) {
    int32_t count = 0;
    {
        std::lock_guard lock(mutex);
        count = counts[room];
    }
    const std::string frame = Frame(":CNT=" + std::to_string(count));
    for (auto& c : clients)
        if (c.introduced && c.room == room) c.out += frame;
}

// Erases the client before telling the room, so the others get the lowered count. Later indexes
// shift down and references into `clients` become invalid; unsent text is lost.
void ChatServer::Drop(size_t index) {
    const Client gone = std::move(clients[index]);
    clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(index));
    ::close(gone.fd);
    // A client that never introduced itself was never counted.
    if (!gone.introduced) return;
    {
        std::lock_guard lock(mutex);
        --counts[gone.room];
    }
    TellCount(gone.room);
}

}  // namespace VelmoraChat

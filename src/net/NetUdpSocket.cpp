/*
 * Gives the base UDP socket its neutral defaults, routes socket creation to whichever factories
 * are installed, and keeps the process-wide traffic counters. The batched calls are real loops
 * over the virtual single-datagram methods, so a derived socket that overrides only Send, Receive
 * and GetAvailableData gets working batches from them. Creation and the private-address lookup
 * check their static function slot first and give an empty result while it is unset.
 */
#include "net/NetUdpSocket.h"

#include <chrono>
#include <thread>

#include "net/NetDatagram.h"
#include "net/NetEndPoint.h"

namespace Velmora {

// Constructed during static initialization, so an install made from another file's static
// initializer could run too early.
NetUdpSocket::ConstructorFun1 NetUdpSocket::constructorFun1;
NetUdpSocket::ConstructorFun2 NetUdpSocket::constructorFun2;
NetUdpSocket::GetPrivateIPFun NetUdpSocket::getPrivateIPFun;

std::atomic<int32_t> NetUdpSocket::statsReceivedBytesTotal{0};
std::atomic<int32_t> NetUdpSocket::statsReceivedBytesPerSec{0};
std::atomic<int32_t> NetUdpSocket::statsSendBytesTotal{0};
std::atomic<int32_t> NetUdpSocket::statsSendBytesPerSec{0};
std::atomic<int32_t> NetUdpSocket::statsReceivedBytesCurr{0};
// The first window opens at program load, not at the first datagram: 500 bytes counted after 10
// idle seconds give a rate of 50.
std::atomic<int64_t> NetUdpSocket::statsReceivedBytesLastTime{NetUdpSocket::NowMs()};
std::atomic<int32_t> NetUdpSocket::statsSendBytesCurr{0};
std::atomic<int64_t> NetUdpSocket::statsSendBytesLastTime{NetUdpSocket::NowMs()};

// These defaults report success without touching *error, so a true from them does not show that
// any option was applied.
bool NetUdpSocket::ConnectBroadcast(int32_t, std::string*) { return true; }
bool NetUdpSocket::SetMulticastInterface(const std::string&, std::string*) { return true; }
bool NetUdpSocket::JoinMulticastGroup(const std::string&, const std::string&, std::string*) { return true; }
bool NetUdpSocket::DropMulticastGroup(const std::string&, std::string*) { return true; }
void NetUdpSocket::Close() {}
std::vector<uint8_t> NetUdpSocket::Receive(NetEndPoint&) { return {}; }
int32_t NetUdpSocket::Send(const std::vector<uint8_t>&, int32_t, const NetEndPoint&) { return 0; }
int32_t NetUdpSocket::Send(const std::vector<uint8_t>&, int32_t) { return 0; }
std::shared_ptr<NetAsyncResult> NetUdpSocket::BeginReceive(NetAsyncCallback, std::shared_ptr<void>, std::string*) {
    return nullptr;
}
std::vector<uint8_t> NetUdpSocket::EndReceive(const std::shared_ptr<NetAsyncResult>&, NetEndPoint&, std::string*) {
    return {};
}
int32_t NetUdpSocket::GetAvailableData() { return 0; }

int32_t NetUdpSocket::SendMany(const NetOutgoingDatagram* datagrams, int32_t count) {
    std::vector<uint8_t> bytes;
    int32_t sent = 0;
    for (int32_t i = 0; i < count; ++i) {
        const NetOutgoingDatagram& d = datagrams[i];
        // Send takes one contiguous vector, so head and body are joined here; the vector is reused
        // to keep its capacity between datagrams.
        bytes.assign(d.head, d.head + d.headLength);
        if (d.bodyLength > 0) bytes.insert(bytes.end(), d.body, d.body + d.bodyLength);
        // A failed send gives 0 and the loop goes on, so the result may be below count without
        // telling which datagrams were left out.
        if (d.endPoint && Send(bytes, static_cast<int32_t>(bytes.size()), *d.endPoint) > 0) ++sent;
    }
    return sent;
}

int32_t NetUdpSocket::ReceiveMany(NetIncomingDatagram* out, int32_t max) {
    int32_t n = 0;
    while (n < max && GetAvailableData() > 0) {
        NetIncomingDatagram& d = out[n];
        d.storage = Receive(d.endPoint);
        // n stays put, so the next datagram is read into this same slot.
        if (d.storage.empty()) continue;
        // Points into the slot's own storage, so it must be set after the assignment above and
        // goes stale once storage changes.
        d.data = d.storage.data();
        d.length = static_cast<int32_t>(d.storage.size());
        ++n;
    }
    return n;
}

void NetUdpSocket::RequestBuffers(int32_t, int32_t& grantedReceive, int32_t& grantedSend) {
    grantedReceive = 0;
    grantedSend = 0;
}

int64_t NetUdpSocket::GetReceiveDrops() { return -1; }

bool NetUdpSocket::WaitForData(int32_t timeoutMs) {
    if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return true;
}

void NetUdpSocket::Wake() {}

std::shared_ptr<NetUdpSocket> NetUdpSocket::CreateSocket(int32_t port, bool enablebroadcast, bool notExclusive,
                                                         std::string* error) {
    // Calling an empty std::function throws std::bad_function_call; the check turns that into a
    // null result with a text.
    if (!constructorFun1) {
        if (error) *error = "no socket factory installed";
        return nullptr;
    }
    return constructorFun1(port, enablebroadcast, notExclusive, error);
}

std::shared_ptr<NetUdpSocket> NetUdpSocket::CreateSocket(const NetEndPoint& endPoint, bool enablebroadcast,
                                                         bool notExclusive, std::string* error) {
    if (!constructorFun2) {
        if (error) *error = "no socket factory installed";
        return nullptr;
    }
    return constructorFun2(endPoint, enablebroadcast, notExclusive, error);
}

std::string NetUdpSocket::GetPrivateIP() {
    return getPrivateIPFun ? getPrivateIPFun() : std::string();
}

void NetUdpSocket::CountTraffic(int32_t length, std::atomic<int32_t>& total, std::atomic<int32_t>& curr,
                                std::atomic<int32_t>& perSec, std::atomic<int64_t>& lastTime) {
    total.fetch_add(length);
    curr.fetch_add(length);
    int64_t now = NowMs();
    int64_t elapsed = now - lastTime.load();
    if (elapsed >= 1000) {
        // Divides by the time really elapsed: 3000 bytes over 1500 ms give 2000. The window rolls
        // only inside this call, so when traffic stops the last rate stays.
        perSec.store(static_cast<int32_t>(static_cast<double>(curr.load()) / (static_cast<double>(elapsed) / 1000.0)));
        curr.store(0);
        lastTime.store(now);
    }
}

int64_t NetUdpSocket::NowMs() {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is set; its values serve only for
    // differences.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace Velmora

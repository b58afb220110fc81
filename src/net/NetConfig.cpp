#include "net/NetConfig.h"

#include <string>

#include "net/NetHooks.h"
#include "net/NetUdpSocket.h"

namespace Velmora {

namespace {

const char* const lastServiceUrlKey = "Net_LastServiceUrl";

int32_t ProtocolVersion(int16_t gameVersion) {
    const uint32_t upper = static_cast<uint32_t>(static_cast<uint16_t>(gameVersion)) << 16;
    return static_cast<int32_t>(upper | static_cast<uint32_t>(NetConfig::velmoraProtocolVersion));
}

}  // namespace

int32_t NetConfig::GetProtocolVersion() { return ProtocolVersion(gameProtocolVersion); }

int32_t NetConfig::GetProtocolVersionOnLAN() { return ProtocolVersion(gameProtocolVersionOnLAN); }

void NetConfig::Initialize() {
    std::string stored = NetHooks::getStoredString ? NetHooks::getStoredString(lastServiceUrlKey) : std::string();
    std::lock_guard<std::mutex> lock(mutex);
    upnpLastServiceUrl = std::move(stored);
}

std::string NetConfig::GetUPnPLastServiceUrl() {
    std::lock_guard<std::mutex> lock(mutex);
    return upnpLastServiceUrl;
}

void NetConfig::SetUPnPLastServiceUrl(const std::string& url) {
    std::lock_guard<std::mutex> lock(mutex);
    upnpLastServiceUrl = url;
    lastServiceUrlChanged = true;
}

void NetConfig::Step() {
    // The changed mark is taken under the lock (the UPnP thread sets it), and the value is
    // stored outside it, so that the preference store never runs under the library's lock.
    // A value set again meanwhile raises the mark again and is stored by the next Step.
    bool store = false;
    std::string url;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (lastServiceUrlChanged) {
            lastServiceUrlChanged = false;
            store = true;
            url = upnpLastServiceUrl;
        }
    }
    if (store) {
        if (NetHooks::setStoredString) NetHooks::setStoredString(lastServiceUrlKey, url);
        if (NetHooks::saveStored) NetHooks::saveStored();
    }

    if (debugPacketsStats && NetHooks::setDevConsoleLogLine) {
        NetHooks::setDevConsoleLogLine(
            "Received: " + std::to_string(NetUdpSocket::statsReceivedBytesPerSec.load()) +
            " B/s | total: " + std::to_string(NetUdpSocket::statsReceivedBytesTotal.load()) +
            "  ||  Send: " + std::to_string(NetUdpSocket::statsSendBytesPerSec.load()) +
            " B/s | total: " + std::to_string(NetUdpSocket::statsSendBytesTotal.load()) + std::string(15, ' '));
    }
}

void NetConfig::ResetForTests() {
    std::lock_guard<std::mutex> lock(mutex);
    upnpLastServiceUrl.clear();
    lastServiceUrlChanged = false;
}

}  // namespace Velmora

#pragma once
// Tests of matches over real sessions on 127.0.0.1: the networking facade with its owner
// object, a host session that neither registers, maps ports nor broadcasts, a client of the
// same facade joined to it, and the clean-up that leaves the library as the next test
// expects it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "multiplayer/QorNetOwner.h"
#include "net/NetCreateSessionParams.h"
#include "net/NetHooks.h"
#include "net/NetJoinSessionParams.h"
#include "net/NetSession.h"
#include "net/NetSessionInfo.h"
#include "net/NetUdpSocket.h"
#include "net/QorNet.h"
#include "net/VelmoraInitialize.h"
#include "platform/core/Engine.h"

struct LocalMatchSessions {
    Velmora::QorNet* facade = nullptr;
    std::shared_ptr<Velmora::NetSession> host, client;
    int hostPort = 0;

    // Starts the facade and hosts on `port` (asking `refusal`, when given, for each join);
    // false when either fails.
    bool Host(int port, std::function<int32_t(const Velmora::NetSessionInfo&, uint32_t, uint32_t)> refusal = {}) {
        Velmora::VelmoraInitialize::Initialize();
        Velmora::NetUdpSocket::getPrivateIPFun = [] { return std::string("127.0.0.1"); };
        QorNetOwner::Install();
        if (!Velmora::QorNet::CreateInstance(true)) return false;
        facade = Velmora::QorNet::instance.load();
        Velmora::NetCreateSessionParams params;
        params.openUPnP = params.getPublicAddress = params.registerOnMasterServer = params.broadcastSessionOnLAN = false;
        params.gamePort = hostPort = port;
        params.checkCustomRefuseJoiningPlayerCallback = std::move(refusal);
        host = facade->CreateSession(params);
        return static_cast<bool>(host);
    }
    // Joins the host from its port + 20 (+ `portOffset`), with that account and clan;
    // false when the join does not start.
    bool Join(uint32_t accountUID = 0, uint32_t clanId = 0, int portOffset = 0) {
        Velmora::NetJoinSessionParams join(host->GetSessionInfo(), hostPort + 20 + portOffset);
        join.openUPnP = join.getPublicAddress = false;
        join.localPlayerAccountUID = accountUID;
        join.localPlayerClanId = clanId;
        client = facade->JoinSession(join);
        return static_cast<bool>(client);
    }
    void Shutdown() {
        if (client) client->Destroy();
        if (facade) facade->Destroy();
        Engine::Get().RunFrame(0.02f);  // the facade's owner object goes at the end of the frame
        Velmora::QorNet::DestroyInstance();
        Velmora::NetHooks::ResetForTests();
        Velmora::VelmoraInitialize::Initialize();
        facade = nullptr;
        host = client = nullptr;
    }
};

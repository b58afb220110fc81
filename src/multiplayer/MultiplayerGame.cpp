#include "multiplayer/MultiplayerGame.h"

#include "multiplayer/MultiplayerPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"

std::shared_ptr<MultiplayerPlayer> MultiplayerGame::FindPlayer(int32_t num) const {
    for (const auto& p : players)
        if (p && p->networkNum == num) return p;
    return nullptr;
}

std::shared_ptr<MultiplayerPlayer> MultiplayerGame::FindPlayerByParty(int32_t party) const {
    for (const auto& p : players)
        if (p && p->party == party) return p;
    return nullptr;
}

std::shared_ptr<MultiplayerPlayer> MultiplayerGame::GetLocalPlayer() const { return FindPlayer(localPlayerNum); }

void MultiplayerGame::Awake() {
    if (instance) {
        Log::Error("Shouldn't happen");
        Object::Destroy(gameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(gameObject());
}

void MultiplayerGame::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

REGISTER_COMPONENT(MultiplayerGame, Component)

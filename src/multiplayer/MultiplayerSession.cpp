#include "multiplayer/MultiplayerSession.h"

#include "platform/core/TypeBuilder.h"

REGISTER_COMPONENT(MultiplayerSession, Component)

void MultiplayerSession::Awake() { instance = this; }

void MultiplayerSession::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

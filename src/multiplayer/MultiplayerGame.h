#pragma once
// The match object: exists from creating or joining a match until it is left, survives
// scene loads and keeps the match players in ascending network number. Reached through
// the static `instance`; game thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class MultiplayerPlayer;

class MultiplayerGame : public Component {
public:
    // The first player with that network number or party, or none.
    std::shared_ptr<MultiplayerPlayer> FindPlayer(int32_t num) const;
    std::shared_ptr<MultiplayerPlayer> FindPlayerByParty(int32_t p) const;
    // FindPlayer(localPlayerNum).
    std::shared_ptr<MultiplayerPlayer> GetLocalPlayer() const;

    void Awake() override;
    void OnDestroy() override;

    // The match's players, ordered by ascending network number.
    std::vector<std::shared_ptr<MultiplayerPlayer>> players;
    // The local player's network number; -1 when unknown.
    int32_t localPlayerNum = -1;

    static inline Ref<MultiplayerGame> instance;
};

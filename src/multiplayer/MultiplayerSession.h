#pragma once
// The match lobby's controller: present while a match is being prepared; reached through
// the static `instance`. One per lobby scene (the last created).
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Velmora {
class NetSession;
}

class MultiplayerSession : public Component {
public:
    // Civil ships of class tier 3 are matched only with each other: their session tier is
    // the class tier plus this offset.
    static constexpr int civilTierOffset = 10;

    // False without a ship type of that id; else whether its class tier is 3 and it is a
    // civil type or a flute.
    static bool IsCivilTier(int id);
    // The session tier of a ship type: its class's tier, plus the offset for civil tier-3
    // ships.
    static int GetSessionTier(int id);
    // The plain tier of a session tier.
    static int GetTierFromSessionTier(int tier) { return tier > civilTierOffset ? tier - civilTierOffset : tier; }

    void Awake() override;
    void OnDestroy() override;

    static inline Ref<MultiplayerSession> instance;

    // The session the lobby created or joined, from then until it is destroyed; the match
    // object takes it when it is made.
    std::shared_ptr<Velmora::NetSession> session;
};

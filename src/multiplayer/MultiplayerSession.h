#pragma once
// The match lobby's controller: present while a match is being prepared; reached through
// the static `instance`. One per lobby scene (the last created).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class MultiplayerSession : public Component {
public:
    void Awake() override;
    void OnDestroy() override;

    static inline Ref<MultiplayerSession> instance;
};

#pragma once
// The game's owner object of the networking facade: the scene object "QorNet" that
// Velmora::QorNet::CreateInstance asks for. It steps the facade once per frame (its
// game-thread queue and the graceful ends of sessions) and frees the facade when the
// object goes. Made through the library's hooks, which Install sets at start-up.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class QorNetOwner : public Component {
public:
    // Connects the library's owner hooks to this component (NetHooks::createFacadeOwner,
    // destroyFacadeOwner).
    static void Install();

    void Update() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<QorNetOwner>& type);
};

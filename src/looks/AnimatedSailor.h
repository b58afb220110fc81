#pragma once
// A crew figure that walks and stands: "Walk" blends into its walk (played at double
// speed) in 0.1 s, "Stop" back into its idle pose in 0.3 s. It starts idle.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animation;
template <class T> class TypeBuilder;

class AnimatedSailor : public Component {
public:
    void Start() override;
    static void Describe(TypeBuilder<AnimatedSailor>& type);

    void Walk();
    void Stop();

    static constexpr float walkSpeed = 2;
    static constexpr float walkFade = 0.1f;
    static constexpr float stopFade = 0.3f;
};

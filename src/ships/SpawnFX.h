#pragma once
// A small effect of the sea scene that runs by itself when its object is enabled: after a
// delay it shows itself, swells quickly while it fades in, then keeps growing slowly while
// it fades out, and deactivates its object once it is fully transparent. It colours its
// renderer's material through "_Color".
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Renderer;
template <class T> class TypeBuilder;

class SpawnFX : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    static void Describe(TypeBuilder<SpawnFX>& type);

    // Seconds of game time between enabling and becoming visible.
    float delay = 2;
    // Seconds of visible time in the fast phase.
    float breakTime = 0.17f;
    Vector3 startScale{2, 2, 5};
    // Growth of the scale per second in the fast phase and afterwards.
    Vector3 grow1{2.9f, 2.9f, 12};
    Vector3 grow2{0.3f, 0.3f, 1.3f};
    // Opacity gained and lost per second.
    float fadeIn = 1.5f;
    float fadeOut = 1.5f;
    Vector3 scale{0, 0, 0};
    // Visible time so far; not reset when the object is enabled again.
    float time = 0;
    Color color{1, 1, 1, 0};

private:
    Routine Appear();
    Renderer* r = nullptr;
};

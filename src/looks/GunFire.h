#pragma once
// A gun's muzzle flash: from its start scale it grows fast for 0.17 s, then slowly while
// it fades out, and disables itself when it is gone (enabled again for the next shot).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Renderer;
template <class T> class TypeBuilder;

class GunFire : public Component {
public:
    void Awake() override;
    void OnEnable() override { Reset(); }
    void Update() override;
    static void Describe(TypeBuilder<GunFire>& type);

    // Back to the start of the flash.
    void Reset();

    float breakTime = 0.17f;
    Vector3 startScale{0.9f, 0.9f, 0.2f};
    Vector3 grow1{2.9f, 2.9f, 12};
    Vector3 grow2{0.3f, 0.3f, 1.3f};
    float fade = 1.5f;
    Vector3 scale;
    float time = 0;
    Color color{1, 1, 1, 1};
    Ref<Renderer> r;
};

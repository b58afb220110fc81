#pragma once
// A lantern: its light follows the global lantern switch `on`, which the time-of-day
// lighting sets at night and in strong storms. A component on a lantern object.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Light;
template <class T> class TypeBuilder;

class Latern : public Component {
public:
    void Start() override;
    void Update() override;

    static void Describe(TypeBuilder<Latern>& type);

    // The light it switches; the light on the same object when the scene sets none.
    Ref<Light> myLight;

    // The lanterns are lit.
    static inline bool on = false;
};

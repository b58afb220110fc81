#pragma once
// One cloud of the sky over the sea scene, kept in a slot of the CloudSystem. A storm
// cloud darkens the scene around it (CloudSystem::StormIntensity). `sun_` is the transform
// whose forward direction lights the clouds; the time-of-day lighting sets it.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Transform;
template <class T> class TypeBuilder;

class Cloud : public Component {
public:
    static void Describe(TypeBuilder<Cloud>& type);

    // The cloud is a storm cloud.
    bool storm = false;
    // The location area the cloud belongs to; -1 for a random cloud.
    int32_t area = -1;

    static inline Ref<Transform> sun_;
};

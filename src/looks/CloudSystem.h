#pragma once
// The cloud system of the sea scene: its clouds in eight slots, the storm clouds among
// them and the storm strength they give at the player. One per sea scene (the last
// created is `instance`); game thread only.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Cloud;
class Transform;

class CloudSystem : public Component {
public:
    static constexpr int slotCount = 8;

    void Awake() override;
    void OnDestroy() override;

    // A slot is free (empty or its cloud destroyed).
    bool CanAddCloud() const;
    // Counts a storm cloud in `stormsNum` and puts the cloud in the first free slot;
    // nothing more when no slot is free.
    void AddCloud(Cloud* c);

    // The storm strength at the player, 0 to 1: 1 within about 949 units of the nearest
    // storm cloud (measured to the cloud's height of 400), falling to 0 at about 1975; 0
    // without an instance or without storm clouds.
    static float StormIntensity();

    std::array<Ref<Cloud>, slotCount> clouds;

    static inline Ref<CloudSystem> instance;
    // Storm clouds added and not removed.
    static inline int stormsNum = 0;
    // The storm cloud last found nearest.
    static inline Ref<Transform> stormTransform;

    static void ResetForTests();
};

#pragma once
// The cloud system of the sea scene: up to eight clouds around the player in slots, made
// over the world's locations near the player (a storm cloud over a stormy one) and at
// random, dropped when they drift too far from the scene's origin and turned to the camera
// again when the player has moved far; and the storm strength the storm clouds give at the
// player. One per sea scene (the last created is `instance`); game thread only.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

class Cloud;
class GameObject;
class Location;
class Transform;
template <class T> class TypeBuilder;

class CloudSystem : public Component {
public:
    static constexpr int slotCount = 8;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<CloudSystem>& type);

    // A slot is free (empty or its cloud destroyed).
    bool CanAddCloud() const;
    // Counts a storm cloud in `stormsNum` and puts the cloud in the first free slot;
    // nothing more when no slot is free.
    void AddCloud(Cloud* c);
    // A live cloud belongs to that location area.
    bool HaveCloudForArea(int area) const;
    // Destroys the clouds farther than 7500 from the scene's origin.
    void RemoveCloudsTooFar();
    // A storm cloud over every stormy location within 14 miles that has no cloud yet, a
    // normal cloud over the others while slots are free.
    void GenerateCloudsOverIslands();
    // Up to six clouds at random around the origin; the first is a storm while none exists.
    void GenerateRandomClouds();
    // A storm cloud 400 above and 200 north of the location; evicts slot 0 when all are taken.
    Cloud* CreateStorm(const Location& l);
    Cloud* CreateClouds(const Location& l, int num = 0);
    // Turns every cloud to the camera again, one every 0.25 s.
    Routine UpdateClouds();

    // The storm strength at the player, 0 to 1: 1 within about 949 units of the nearest
    // storm cloud (measured to the cloud's height of 400), falling to 0 at about 1975; 0
    // without an instance or without storm clouds.
    static float StormIntensity();

    // The cloud template and the high cirrus object of the scene (both may be absent).
    Ref<GameObject> cloudTemplate;
    Ref<GameObject> cirrus;
    std::array<Ref<Cloud>, slotCount> clouds;
    bool updatingClouds = false;
    float time = 0;
    Vector3 lastCameraDifference;
    bool firstUpdate = true;

    static inline Ref<CloudSystem> instance;
    // Storm clouds added and not removed.
    static inline int stormsNum = 0;
    // The storm cloud last found nearest.
    static inline Ref<Transform> stormTransform;

    static void ResetForTests();

private:
    Cloud* MakeCloud(const Vector3& position, int area);
};

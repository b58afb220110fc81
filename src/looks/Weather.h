#pragma once
// The shared weather state of the sea scene: the wind's direction and yaw, the storm level
// and the sun's direction and colour, as process-wide values that sails, yards, flags, the
// sea and the ship physics read. The weather object of the sea scene turns the wind slowly:
// at random, toward the player's ship when the captain who reads the wind is aboard, and in
// a match from a sequence every peer seeds alike. The storm level and the sun are written
// by the time-of-day lighting (SceneBuilder). The shared values keep their last state
// between scenes until a new weather object is made. Game thread only.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

template <class T> class TypeBuilder;

class Weather : public Component {
public:
    // Degrees per second the wind turns while a change runs.
    static constexpr float turnRate = 2;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<Weather>& type);

    // The storm level 0 to 1 (0: calm).
    static inline float storm = 0;
    // The sun light's forward direction and colour.
    static inline Vector3 sunDir{1, 0, 0};
    static inline Color sunColor{0, 0, 0, 0};
    // The direction the wind blows towards (the weather object's forward axis, in the sea
    // plane) and its yaw in degrees; ships read them every frame.
    static inline Vector3 windDir{1, 0, 0};
    static inline float windAngle = 0;
    static inline Ref<Weather> instance;

    // 1 in calm weather, up to 1.2 in a full storm.
    static float WindStrength() { return 1 + 0.2f * storm; }
    // Turns the weather object so that the wind blows along -newDir.
    static void SetWindDirection(const Vector3& newDir);

    // The seconds of turning (at turnRate) that bring the wind from windAngle to the ship's
    // yaw the short way round: the difference in (-180, 180], divided by the rate.
    static float ChangeTowardShip(float shipYaw, float windAngle);
    // The next change of a match's wind sequence in seconds, -15..15: one step of the
    // match generator on `seed`.
    static float NextMatchChange(uint32_t& seed);

    // The seconds of turning still to do; the sign is the direction.
    float change = 10;

    // The process-start values.
    static void ResetForTests();

private:
    // The cooperative routine of wind changes.
    Routine ChangeWind();
    void TakeWindFromObject();
};

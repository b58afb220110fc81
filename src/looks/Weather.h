#pragma once
// The shared weather state of the sea scene: the storm level and the sun's direction and
// colour. The time-of-day lighting (SceneBuilder) writes them at every lighting update;
// rain, wind, shadows and ship effects read them. Process-wide statics, game thread only.
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

class Weather {
public:
    // The storm level 0 to 1 (0: calm).
    static inline float storm = 0;
    // The sun light's forward direction and colour.
    static inline Vector3 sunDir{1, 0, 0};
    static inline Color sunColor{0, 0, 0, 0};
    // The direction the wind blows towards (a unit vector in the sea plane) and its yaw
    // in degrees; ships read them every frame.
    static inline Vector3 windDir{1, 0, 0};
    static inline float windAngle = 0;
    // 1 in calm weather, up to 1.2 in a full storm.
    static float WindStrength() { return 1 + 0.2f * storm; }

    // The process-start values.
    static void ResetForTests() {
        storm = 0;
        sunDir = Vector3{1, 0, 0};
        sunColor = Color{0, 0, 0, 0};
        windDir = Vector3{1, 0, 0};
        windAngle = 0;
    }
};

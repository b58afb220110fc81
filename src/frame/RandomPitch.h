#pragma once
// A battle sound that plays once when its object is made, with a clip and a pitch drawn at
// random, at the battle volume. Sounds made within `delay` of the last one (of any
// RandomPitch) stay silent, so a volley is not heard a dozen times over. Owned by its game
// object; the shared time is process-wide.
#include <memory>
#include <vector>

#include "platform/core/Component.h"

class AudioClip;
template <class T> class TypeBuilder;

class RandomPitch : public Component {
public:
    void Awake() override;

    float min = 0.9f;
    float max = 1.1f;
    // Seconds of game time after the last play before another may play.
    float delay = 0.05f;
    // With more than one, a clip drawn from these replaces the source's own.
    std::vector<std::shared_ptr<AudioClip>> clips;
    bool debug = false;

    // Game time of the last play by any RandomPitch.
    static inline float lastTime = -100;

    // Content fields: "min", "max", "delay", "clips" (clip paths), "debug".
    static void Describe(TypeBuilder<RandomPitch>& type);
};

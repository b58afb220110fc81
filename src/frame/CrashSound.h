#pragma once
// The sound of a collision: a ship against a ship, a rock or the sand, from one source made
// from the resource object "CrashSound" at the first crash of a scene. A crash while the
// last one still sounds is silent. Per-scene singleton (the last one made), game thread only.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioClip;
class AudioSource;
struct Vector3;
template <class T> class TypeBuilder;

class CrashSound : public Component {
public:
    // type 0: ship, 1: rock, anything else: sand. Follows the battle-sound switch and volume.
    static void Play(int type, const Vector3& position);

    void Awake() override;
    void OnDestroy() override;

    std::vector<std::shared_ptr<AudioClip>> crashShip;
    std::vector<std::shared_ptr<AudioClip>> crashRock;
    std::vector<std::shared_ptr<AudioClip>> crashSand;
    Ref<AudioSource> asrc;

    static inline Ref<CrashSound> instance;

    // Content fields: "crashShip", "crashRock", "crashSand" (lists of clip paths).
    static void Describe(TypeBuilder<CrashSound>& type);
};

#pragma once
// A reef of the open sea: made from one of the seven templates "Reef_1".."Reef_7" (their
// rock carries the tag "ColReef" that the ship's contact code tests), turned, sized and
// sunk at random when created; in a match the shared reef sequence decides, so every
// player sees the same reefs. A component of the reef object; the templates are loaded
// once per process.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
struct Vector3;

class Reef : public Component {
public:
    // A reef at p without rotation: a copy of a random template slot, shaped as it is
    // created. None when the slot drawn holds no template.
    static GameObject* Create(const Vector3& p);

    // Turns by a random angle about the vertical, scales by 0.5..1.3 and sets the height
    // to -4 minus a depth of up to 15 times that scale.
    void Awake() override;

    static constexpr int templateCount = 7;
    static inline std::array<Ref<GameObject>, templateCount> reefTemplates;
    static inline bool reefTemplatesLoaded = false;

    static void ResetForTests() {
        reefTemplates = {};
        reefTemplatesLoaded = false;
    }
};

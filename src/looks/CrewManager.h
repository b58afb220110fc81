#pragma once
// Places and shows the crew figures on a ship's deck. Its shared caches (the cannons and
// the placed sailor figures found in the scene) are forgotten by Reset when a game starts.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;

class CrewManager : public Component {
public:
    // Forgets the shared cannon and figure lists so that the next crew manager searches
    // the scene again.
    static void Reset();

    // Every cannon of the scene, found once; empty until searched.
    static inline std::vector<Ref<GameObject>> cannons;
    // Every placed sailor figure of the scene, found once; empty until searched.
    static inline std::vector<Ref<GameObject>> aSailors;
};

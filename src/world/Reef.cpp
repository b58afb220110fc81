/*
 * Creates reefs from a set of templates and gives each a random turn, size and depth when it
 * awakes. During a match the numbers come from the match's own generator, otherwise from Random,
 * so the order of draws (template, then turn, scale, depth) is part of the result.
 */
#include "world/Reef.h"

#include <string>

#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"

REGISTER_COMPONENT(Reef, Component)

namespace {
constexpr float topHeight = -4;
constexpr float depthPerScale = 15;
}  // namespace

GameObject* Reef::Create(const Vector3& p) {
    if (!reefTemplatesLoaded) {
        // Set before the lookup, so a missing template is not searched for again; Create returns
        // null whenever its slot is drawn.
        reefTemplatesLoaded = true;
        // Templates::Get logs a template that is missing; its slot stays empty.
        for (int i = 0; i < templateCount; ++i) reefTemplates[size_t(i)] = Templates::Get("Reef_" + std::to_string(i + 1));
    }
    MultiplayerGame* match = MultiplayerGame::instance.get();
    const int index = match != nullptr ? static_cast<int>(match->ReefRand() % templateCount) : Random::Range(0, templateCount);
    GameObject* original = reefTemplates[size_t(index)].get();
    if (original == nullptr) return nullptr;
    GameObject* go = Object::Instantiate(*original, p, Quaternion::identity);
    if (go != nullptr) go->SetActive(true);
    return go;
}

void Reef::Awake() {
    float turn = 0, scale = 1, depth = 0;
    if (MultiplayerGame* match = MultiplayerGame::instance.get()) {
        turn = match->ReefRand0_1() * 360;
        scale = match->ReefRand0_1() * 0.6f + 0.5f;
        depth = scale * depthPerScale * match->ReefRand0_1();
    } else {
        turn = float(Random::Range(0, 360));
        scale = Random::Range(0.5f, 1.3f);
        depth = Random::Range(0.0f, scale * depthPerScale);
    }
    Transform* t = transform();
    t->Rotate(Vector3(0, turn, 0));
    // Multiplies the template's own scale, unlike the height below, which replaces the y the reef
    // was placed at. A scale of 1 puts it between -4 and -19.
    t->SetLocalScale(t->localScale() * scale);
    Vector3 at = t->position();
    at.y = topHeight - depth;
    t->SetPosition(at);
}

REGISTER_TEST_RESET(Reef)

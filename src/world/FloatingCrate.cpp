#include "world/FloatingCrate.h"

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "world/LootRegistry.h"
#include "world/Wreck.h"

void FloatingCrate::Describe(TypeBuilder<FloatingCrate>& type) {
    type.Field("fx", &FloatingCrate::fx)
        .Field("sailors", &FloatingCrate::sailors)
        .Field("circle", &FloatingCrate::circle)
        .Field("immortal", &FloatingCrate::immortal)
        .Field("uid", &FloatingCrate::uid);
}
REGISTER_COMPONENT(FloatingCrate, Component)

int FloatingCrate::GetFreeUID() { return LootRegistry::FreeUID(spawnedObjects); }

FloatingCrate* FloatingCrate::GetFloatingCrateByUID(int id) { return LootRegistry::FindByUID(spawnedObjects, id); }

void FloatingCrate::Awake() { LootRegistry::Register(spawnedObjects, this); }

void FloatingCrate::OnDestroy() {
    LootRegistry::Unregister(spawnedObjects, this);
}

void FloatingCrate::SetOnlyQuestLoot() {
    onlyQuestLoot = true;
    if (!circle) return;
    // The crate's circle takes the same quest colour as a wreck's.
    if (Renderer* r = circle->GetComponent<Renderer>())
        if (auto m = r->material()) m->SetColor(Wreck::questCircleColor);
}

REGISTER_TEST_RESET(FloatingCrate)

#include "world/Wreck.h"

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "world/LootRegistry.h"

void Wreck::Describe(TypeBuilder<Wreck>& type) {
    type.Field("circle", &Wreck::circle)
        .Field("circleRange", &Wreck::circleRange)
        .Field("lootRange", &Wreck::lootRange)
        .Field("uid", &Wreck::uid);
}
REGISTER_COMPONENT(Wreck, Component)

int Wreck::GetFreeUID() { return LootRegistry::FreeUID(spawnedObjects); }

Wreck* Wreck::GetWreckByUID(int id) { return LootRegistry::FindByUID(spawnedObjects, id); }

void Wreck::Awake() { LootRegistry::Register(spawnedObjects, this); }

void Wreck::OnDestroy() {
    LootRegistry::Unregister(spawnedObjects, this);
}

void Wreck::SetOnlyQuestLoot() {
    onlyQuestLoot = true;
    if (!circle) return;
    if (Renderer* r = circle->GetComponent<Renderer>())
        if (auto m = r->material()) m->SetColor(questCircleColor);
}

REGISTER_TEST_RESET(Wreck)

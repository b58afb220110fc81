/*
 * Takes a wreck from its registration to its search. Awake lists it, Start detaches the circle and
 * sets the first check, Update asks LootRegistry whether a ship is in reach and stores that ship,
 * and Loot pays out to it. The looted flag ends the checks, and OnDestroy takes the wreck off the
 * list.
 */
#include "world/Wreck.h"

#include <algorithm>

#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Random.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "quests/QuestsManager.h"
#include "screens/Mission_UI.h"
#include "ships/Ship.h"
#include "state/Captains.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eCaptain.h"
#include "world/LootRegistry.h"
#include "world/OpenWorldGenerator.h"

namespace {
// The first check comes this long after the wreck starts.
constexpr float firstCheck = 5;
// Gold of the wreck, and of Varnholt's search of it, as [min, max) draws.
constexpr int goldMin = 22, goldMax = 77;
constexpr int varnholtGoldMin = 44, varnholtGoldMax = 99;
// Draws in [0, 100) from this on look for ship plans.
constexpr int plansFrom = 31;
}  // namespace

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

void Wreck::Start() {
    time = Time::time() + firstCheck;
    if (circle) {
        circle->transform()->SetParent(nullptr, true);
        circle->SetActive(false);
    }
}

void Wreck::OnDestroy() {
    // Start took the circle out of the wreck's hierarchy, so it does not go with the wreck and is
    // destroyed here.
    if (circle) Object::Destroy(circle.get());
    LootRegistry::Unregister(spawnedObjects, this);
}

void Wreck::SetOnlyQuestLoot() {
    onlyQuestLoot = true;
    if (!circle) return;
    if (Renderer* r = circle->GetComponentInChildren<Renderer>(true))
        if (auto m = r->material()) m->SetColor(questCircleColor);
}

void Wreck::Update() {
    if (looted || time >= Time::time()) return;
    Renderer* r = circle ? circle->GetComponentInChildren<Renderer>(true) : nullptr;
    const LootRegistry::Reach reach = LootRegistry::CheckReach(
        *gameObject(), circle.get(), r, time, onlyQuestLoot, [this] { return QuestsManager::CanLootQuestWreck(this); },
        circleRange, lootRange, "tStopToLootWreck");
    // Stored before the call because Loot reads the ship from this field and does nothing without
    // one.
    ship = reach.ship;
    if (reach.loot) Loot();
}

void Wreck::Loot() {
    Ship* s = ship.get();
    if (s == nullptr) return;
    s->Stop();
    OpenWorldGenerator::LootWreck();
    // Set before the quest line is asked, so a wreck that a quest claims counts as looted too and
    // Update stops checking it.
    looted = true;
    if (circle) circle->SetActive(false);
    // When the quest line takes the wreck, the sailor, the gold, the message and the sound below
    // are all skipped.
    if (QuestsManager::OnLootWreck(this)) return;
    // The new sailor comes aboard only up to the ship's crew limit: with a limit of 40, a crew of
    // 39 becomes 40 and a crew of 40 stays at 40.
    if (s->manifest) s->manifest->crew = std::min(s->manifest->crew + 1, ShipData::GetCrew(*s->manifest));
    const int g = Random::Range(goldMin, goldMax);
    Player::AddGold(g);
    std::string text = Trl::GetFormat("tWreckLooted", std::to_string(g));
    if (Player::FoundNextTreasureMap_FromWreck()) text += "\n- " + Player::GetNextTreasureMapFoundText();
    // Draws of 31 to 99 pass, so 69 searches in 100 look for plans; an empty result adds no line
    // to the message.
    if (Random::Range(0, 100) >= plansFrom) {
        const std::string plans = Player::FoundShipPlans();
        if (!plans.empty()) text += "\n- " + plans;
    }
    text += ".";
    if (s->manifest && s->manifest->captains && s->manifest->captains->HasCaptain(ToInt(eCaptain::Varnholt))) {
        // A second draw, paid on top of the first: 30 gold and then 50 give the player 80,
        // reported in two separate sentences.
        const int g2 = Random::Range(varnholtGoldMin, varnholtGoldMax);
        Player::AddGold(g2);
        text += "\n" + Trl::GetFormat("tWreckLootedByVarn", std::to_string(g2));
    }
    Mission_UI::MessageBox(text, eCaptain::Bosun);
    SoundManager::Play(eSoundFX::item_found);
}

REGISTER_TEST_RESET(Wreck)

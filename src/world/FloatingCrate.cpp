/*
 * Runs a floating crate or survivors' boat from spawn to pickup. Awake lists it in the shared
 * `spawnedObjects`, through which uid lookups find it, and OnDestroy takes it off again. Update
 * bobs it each frame and, once the check time has passed, lets LootRegistry judge the active
 * ship's reach; the ship it reports is stored in `ship`, and Loot works on that stored ship. Loot
 * offers the find to the quests first and pays out goods or survivors only when they decline.
 * Looting and destructive hits both finish in End, which destroys the object.
 */
#include "platform/core/ToInt.h"
#include "world/FloatingCrate.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "quests/QuestsManager.h"
#include "screens/Mission_UI.h"
#include "ships/CannonBallBase.h"
#include "ships/Ship.h"
#include "ships/Ship_Collision.h"
#include "ships/ShipControl.h"
#include "state/Captains.h"
#include "state/Cargo.h"
#include "state/CargoHold.h"
#include "state/Economy.h"
#include "state/EconomyEvent.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eCaptain.h"
#include "ui/game/IngameUI.h"
#include "world/LootRegistry.h"
#include "world/Map.h"
#include "world/Wreck.h"

namespace {
// The first check comes this long after the crate starts.
constexpr float firstCheck = 5;
// Goods in a crate: 2 or 3, or 4 or 5 with Varnholt aboard.
constexpr int goodsMin = 2, varnholtGoodsMin = 4;
// The gold a lone survivor brings, a [min, max) draw, and what Brasken says on top.
constexpr int survivorGoldMin = 3, survivorGoldMax = 25;
constexpr int braskenExtra = 30;

// A ship without a manifest or a captain list counts as not having the captain.
bool HasCaptain(const Ship& s, eCaptain c) {
    return s.manifest && s.manifest->captains && s.manifest->captains->HasCaptain(ToInt(c));
}
}  // namespace

void FloatingCrate::Describe(TypeBuilder<FloatingCrate>& type) {
    type.Field("fx", &FloatingCrate::fx)
        .Field("sailors", &FloatingCrate::sailors)
        .Field("circle", &FloatingCrate::circle)
        .Field("circleRange", &FloatingCrate::circleRange)
        .Field("lootRange", &FloatingCrate::lootRange)
        .Field("immortal", &FloatingCrate::immortal)
        .Field("uid", &FloatingCrate::uid);
    type.Message("Hit", &FloatingCrate::Hit);
}
REGISTER_COMPONENT(FloatingCrate, Component)

int FloatingCrate::GetFreeUID() { return LootRegistry::FreeUID(spawnedObjects); }

FloatingCrate* FloatingCrate::GetFloatingCrateByUID(int id) { return LootRegistry::FindByUID(spawnedObjects, id); }

// The renderer is looked up here, ahead of Start, so that SetOnlyQuestLoot can colour the circle
// as soon as the crate is awake. Without a circle `cr` stays null, which SetOnlyQuestLoot tests
// for.
void FloatingCrate::Awake() {
    if (circle) cr = circle->GetComponentInChildren<Renderer>(true);
    LootRegistry::Register(spawnedObjects, this);
}

void FloatingCrate::Start() {
    if (fx) fx->SetActive(false);
    // Only a crate of goods gets a random tilt, and it keeps it, since Update changes just its
    // height. A boat stays upright here because Update rewrites its pitch every frame.
    if (sailors <= 0)
        transform()->Rotate(
            Vector3{Random::Range(-30.0f, 30.0f), Random::Range(-30.0f, 30.0f), Random::Range(-30.0f, 30.0f)});
    // A random phase keeps crates that float near each other from bobbing in step.
    offset = Random::Range(0.0f, 3.0f);
    if (fx) fx->SetActive(true);
    if (auto* rb = GetComponent<Rigidbody>()) rb->SetIsKinematic(false);
    if (circle) {
        // Detached with its world pose kept, the circle does not bob or tilt with the crate. It
        // also no longer goes when the crate's object does, so OnDestroy has to destroy it.
        circle->transform()->SetParent(nullptr, true);
        circle->SetActive(false);
    }
    time = Time::time() + firstCheck;
}

void FloatingCrate::OnDestroy() {
    if (circle) Object::Destroy(circle.get());
    LootRegistry::Unregister(spawnedObjects, this);
}

// The flag is set even when there is no circle to colour. Update hands it to the reach check
// together with the quests' own answer about this crate.
void FloatingCrate::SetOnlyQuestLoot() {
    onlyQuestLoot = true;
    // The crate's circle takes the same quest colour as a wreck's.
    if (cr != nullptr)
        if (auto m = cr->material()) m->SetColor(Wreck::questCircleColor);
}

void FloatingCrate::Update() {
    // The bobbing follows the unscaled clock: it runs on while the game is paused.
    const float u = Time::unscaledTime();
    Transform* t = transform();
    Vector3 p = t->position();
    // The height is written outright, so the height at which the crate was spawned does not
    // matter. A boat moves between -0.4 and 0 (sine -1 gives -0.2 - 0.2) and a crate between -0.2
    // and 0; one full swing takes about 3.5 s.
    if (sailors >= 1) {
        p.y = std::sin(1.8f * u + offset) * 0.2f - 0.2f;
        const Vector3 e = t->localEulerAngles();
        // The boat rocks 5 degrees either way in pitch; its heading and roll are kept.
        t->SetLocalEulerAngles(Vector3{std::sin(2 * u) * 5, e.y, e.z});
    } else {
        p.y = std::sin(1.8f * u + offset) * 0.1f - 0.1f;
    }
    t->SetPosition(p);
    // The effect is put back at a fixed height after the crate has moved, so it follows the crate
    // sideways but not up and down.
    if (fx) {
        Vector3 q = fx->transform()->position();
        q.y = 0.1f;
        fx->transform()->SetPosition(q);
    }
    // No crate is looted during a match or while the HUD is away.
    if (time >= Time::time() || !IngameUI::IsVisible() || MultiplayerGame::instance) return;
    const char* hint = sailors <= 0 ? "tStopToPickupCrate" : "tStopToRescueSurvivor";
    const LootRegistry::Reach reach = LootRegistry::CheckReach(
        *gameObject(), circle.get(), cr, time, onlyQuestLoot,
        [this] { return QuestsManager::CanLootQuestFloatingCrate(this); }, circleRange, lootRange, hint);
    // Stored before Loot is called, because Loot takes the ship from this field and does nothing
    // when it is empty.
    ship = reach.ship;
    if (reach.loot) Loot();
}

// Destruction is deferred, so a crate already looted can still be called in the same frame; the
// pending test keeps it from paying twice.
void FloatingCrate::Loot() {
    Ship* s = ship.get();
    if (s == nullptr || gameObject()->isDestroyPending()) return;
    s->Stop();
    // When the quests take the find, the ordinary payout, the message and the sound are skipped,
    // but the crate still goes through End.
    if (!QuestsManager::OnLootFloatingCrate(this)) {
        std::string text;
        if (sailors <= 0) {
            const int good = Cargo::GetRandomCivilCargo();
            const int amount = Random::Range(0, 2) + (HasCaptain(*s, eCaptain::Varnholt) ? varnholtGoodsMin : goodsMin);
            int added = 0;
            int free = 0;
            if (s->manifest && s->manifest->hold) {
                free = s->manifest->hold->GetFreeSpaceFor(good);
                // With 5 drawn and room for 3, 3 are added and the message says 3 and that space
                // ran out. With no room, or no hold at all, nothing is added and the message says
                // 5. The lower bound of 0 covers a negative free space.
                added = std::max(0, std::min(amount, free));
                if (added > 0) s->manifest->hold->Add(good, added);
            }
            ShipControl::UpdateUI();
            // The message tells what went into the hold, not what was drawn; with no room
            // at all, what was found.
            text = Trl::GetFormat("tCargoFound", std::to_string(added > 0 ? added : amount), Cargo::GetName(good));
            if (added < amount) text += "\n\n" + Trl::Get("tButWeHaveNoSpace");
        } else {
            // The ship's crew limit caps the gain: 48 aboard, 5 rescued and a limit of 50 leave
            // 50.
            if (s->manifest) s->manifest->crew = std::min(s->manifest->crew + sailors, ShipData::GetCrew(*s->manifest));
            const int d = Random::Range(survivorGoldMin, survivorGoldMax);
            if (HasCaptain(*s, eCaptain::Brasken)) {
                text = Trl::GetFormat("tBraskSurvivorsFound", std::to_string(d + braskenExtra));
            } else if (sailors >= 2) {
                text = Trl::GetFormat("tSurvivorsFound", std::to_string(sailors));
            } else {
                // Asked before the text is built, because the answer picks the text. The gold is
                // paid with or without a map.
                const bool map = Player::FoundNextTreasureMap_FromFloatingSailor();
                text = Trl::GetFormat(map ? "tSurvivorFound_WidthTreasureMap" : "tSurvivorFound", std::to_string(d));
                Player::AddGold(d);
            }
            // The rumour is a real event added to the economy, not just a line of text. When no
            // event comes back, or it is neither of the two price kinds, the message simply has no
            // rumour line.
            if (std::shared_ptr<EconomyEvent> e = Economy::CreateAndAddEvent()) {
                const char* key = e->type == eEconomyEvent::expensive ? "tSurvivorExpensiveCargo"
                                  : e->type == eEconomyEvent::cheap   ? "tSurvivorCheapCargo"
                                                                      : nullptr;
                if (key != nullptr)
                    text += "\n" + Trl::GetFormat(key, Map::GetLocationName(e->area), Cargo::GetName(e->cargo));
            }
        }
        Mission_UI::MessageBox(text, eCaptain::Bosun);
        SoundManager::Play(eSoundFX::item_found);
    }
    End();
}

// Gives no loot and shows no message. `immortal` guards only against hits: a looted crate goes
// regardless, as Loot calls End directly.
void FloatingCrate::Hit() {
    if (!immortal) End();
}

void FloatingCrate::OnTriggerEnter(Collider* other) {
    // What reaches the crate: a ship's hit zones and the shots; another crate, the sea or
    // a shore do not.
    if (other == nullptr) return;
    GameObject* go = other->gameObject();
    if (go->GetComponent<Ship_Collision>() != nullptr || go->GetComponent<CannonBallBase>() != nullptr) Hit();
}

// The circle and the entry in `spawnedObjects` are left to OnDestroy, so they are cleared however
// the object comes to be destroyed.
void FloatingCrate::End() { Object::Destroy(gameObject()); }

REGISTER_TEST_RESET(FloatingCrate)

/*
 * Carries a barrel from creation to explosion through two coroutines, a per-frame bob and the
 * contact callbacks. The first run hides the effects, starts the flight or lands the barrel at
 * once, and arms it a second later; landing switches on the bobbing. Trigger and collision
 * contacts share one handler, which explodes the barrel and reports a match barrel to the peers.
 * Destruction is deferred, so the handlers check for a pending one before they act.
 */
#include "ships/BarrelTrap.h"

#include <cmath>

#include "multiplayer/MultiplayerGame.h"
#include "looks/FireOnWater.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "ships/CannonBall.h"
#include "ships/ShipEffects.h"
#include "ships/Ship_Collision.h"
#include "ships/ShipsManager.h"
#include "ships/hpType.h"

void BarrelTrap::Describe(TypeBuilder<BarrelTrap>& type) {
    type.Field("damage", &BarrelTrap::damage)
        .Field("fx", &BarrelTrap::fx)
        .Field("warning", &BarrelTrap::warning)
        .Field("oil", &BarrelTrap::oil);
    type.Message("NoFly", &BarrelTrap::NoFly);
    type.Message("Hit", &BarrelTrap::Hit);
}

REGISTER_COMPONENT(BarrelTrap, Component)

GameObject* BarrelTrap::Template() { return ShipEffects::Load(templ, "Barrel_Trap"); }
GameObject* BarrelTrap::TemplateExtra() { return ShipEffects::Load(templateExtra, "Barrel_Trap_Extra"); }
GameObject* BarrelTrap::TemplateOil() { return ShipEffects::Load(templateOil, "Barrel_Trap_Oil"); }

void BarrelTrap::ResetForTests() {
    fireParty = 0;
    templ = templateExtra = templateOil = nullptr;
    expl = waterExpl = nullptr;
}

// The party is copied once here, so the thrower has to set fireParty before this barrel awakes; a
// later throw does not change it.
void BarrelTrap::Awake() { party = fireParty; }

void BarrelTrap::Start() { StartCoroutine(FirstRun()); }

// Contact reports an explosion only for a non-zero id, so 0 stands for a barrel outside a match.
void BarrelTrap::InitMultiplayer(bool client, int barrelMultiplayerID) {
    multiplayerID = barrelMultiplayerID;
    isClient = client;
    ShipsManager::AddBarrel(this);
}

void BarrelTrap::OnDestroy() {
    // However the barrel goes (explosion, burning out on landing, the thrower's timer, the
    // scene), the list never keeps it.
    ShipsManager::RemoveBarrel(this);
}

Routine BarrelTrap::FirstRun() {
    // Both effects are loaded up front because Fly, Bum and BumWater place them straight from
    // these references.
    ShipEffects::Load(expl, "Expl_Barrel");
    ShipEffects::Load(waterExpl, "Expl_Water");
    if (warning) warning->SetActive(false);
    if (fx) fx->SetActive(false);
    if (noFly)
        Land();
    else
        StartCoroutine(Fly());
    // The second runs alongside the flight, not after it. Until it is over Contact ignores every
    // touch, so the barrel does not go off against the ship it was thrown from.
    co_await WaitForSeconds{1};
    readyBum = true;
}

Routine BarrelTrap::Fly() {
    Transform* t = transform();
    const Vector3 spin(float(Random::Range(100, 200)), float(Random::Range(100, 200)), float(Random::Range(100, 200)));
    // Ten units per second forward and ten up against a pull of 15: the barrel rises about 3.3
    // units and is back at its launch height after about 1.3 seconds, some 13 units away when
    // thrown level.
    Vector3 velocity = t->forward() * 10 + Vector3(0, 10, 0) + t->right() * Random::Range(-2.0f, 2.0f);
    // A barrel that starts at or below height 0 skips the loop and lands at once.
    while (t->position().y > 0) {
        const float dt = Time::deltaTime();
        t->SetPosition(t->position() + velocity * dt);
        t->Rotate(spin * dt);
        velocity.y -= 15 * dt;
        co_await NextFrame{};
    }
    // An oil barrel that flew never reaches Land: it does not float, and its fire is a separate
    // copy that outlasts it. FirstRun switched fx off, so the copy has to be switched on, and it
    // takes over the barrel's party.
    if (oil) {
        Vector3 p = t->position();
        p.y = 0;
        t->SetPosition(p);
        if (fx) {
            GameObject* fire = Object::Instantiate(*fx, p, Quaternion::identity);
            if (fire != nullptr) {
                fire->SetActive(true);
                if (auto* burning = fire->GetComponent<FireOnWater>()) burning->InitParty(party);
            }
        }
        Object::Destroy(gameObject());
        co_return;
    }
    ShipEffects::Place(waterExpl.get(), t->position(), Quaternion::identity, 3);
    Land();
}

void BarrelTrap::Land() {
    Transform* t = transform();
    Vector3 p = t->position();
    // The last flight step usually ends a little below the surface.
    p.y = 0;
    t->SetPosition(p);
    readySwim = true;
    // A random phase keeps barrels laid out together from bobbing in step.
    offset = Random::Range(0.0f, 3.0f);
    if (fx) fx->SetActive(true);
    if (warning) {
        warning->SetActive(true);
        warning->SendMessage("Init", {}, SendMessageOptions::DontRequireReceiver);
    }
    if (auto* rb = GetComponent<Rigidbody>()) rb->SetIsKinematic(false);
    // Outside a match a floating barrel joins the list too, so that the crew's warning
    // hears of it (a match barrel joined it when it was thrown).
    if (!MultiplayerGame::instance) ShipsManager::AddBarrel(this);
}

void BarrelTrap::Update() {
    if (!readySwim) return;
    Transform* t = transform();
    Vector3 p = t->position();
    // Only the height is written, so sideways movement by physics or by the floating origin is
    // kept. One bob takes about 3.5 seconds and reaches 0.15 either way.
    p.y = std::sin(Time::time() * 1.8f + offset) * 0.15f;
    t->SetPosition(p);
    if (fx) {
        Transform* f = fx->transform();
        Vector3 q = f->position();
        // Set after the barrel has moved, so the effect stays level while the barrel bobs.
        q.y = 0.1f;
        f->SetPosition(q);
    }
}

void BarrelTrap::Bum() {
    ShipEffects::Place(expl.get(), transform()->position() + Vector3(0, 2, 0), Quaternion::identity, 3);
    Object::Destroy(gameObject());
    // The barrel leaves the list at once instead of waiting for the deferred OnDestroy, which then
    // removes it a second time.
    ShipsManager::RemoveBarrel(this);
}

void BarrelTrap::BumWater() {
    const Vector3 p = transform()->position();
    ShipEffects::Place(waterExpl.get(), Vector3(p.x, 0.3f, p.z), Quaternion::identity, 3);
}

void BarrelTrap::OnRemoteExploded(bool bumWater) {
    // A barrel that is already going ignores a late or repeated report.
    if (gameObject()->isDestroyPending()) return;
    if (bumWater) BumWater();
    Bum();
}

void BarrelTrap::OnTriggerEnter(Collider* other) { Contact(other); }
void BarrelTrap::OnCollisionEnter(const Collision& collision) { Contact(collision.collider.get()); }

void BarrelTrap::Contact(Collider* other) {
    // The pending check stops a second contact from exploding the same barrel twice.
    if (!readyBum || other == nullptr || gameObject()->isDestroyPending()) return;
    // A copy of another device's barrel waits for its owner's report.
    if (isClient && MultiplayerGame::instance) return;
    GameObject* go = other->gameObject();
    bool exploded = false, againstShip = false;
    if (auto* zone = go->GetComponent<Ship_Collision>()) {
        // The toucher's party is not asked: a ship can run onto its own barrel.
        CannonBall::hitPos = transform()->position();
        // Destroy only marks the object, so damage, party and multiplayerID can still be read
        // below.
        Bum();
        zone->Hit(damage, hpType::hull, party, 0);
        exploded = againstShip = true;
    } else if (auto* ball = go->GetComponent<CannonBall>()) {
        ball->Strike();
        Bum();
        exploded = true;
    }
    // The peers' copies replay it through OnRemoteExploded.
    if (MultiplayerGame* game = MultiplayerGame::instance.get(); exploded && multiplayerID != 0)
        game->OnExplodedBarrelTrap(multiplayerID, againstShip);
}

REGISTER_TEST_RESET(BarrelTrap)

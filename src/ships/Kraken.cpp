/*
 * Runs a sea monster from its placing to its end. Summon and AttackPlayer place a copy of the
 * shared template and set its flags; Start then runs Idle, which chooses its path by them. A
 * monster sent against the player goes straight for the active ship, while a summoned one rises
 * beside that ship, sinks and looks for an enemy. Both paths end in Strike, which holds the
 * victim, lets it fire back and deals the final blow. The static summon stamps drive the
 * cool-down, and the static count keeps a second summon out.
 */
#include "ships/Kraken.h"

#include <algorithm>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "ships/CameraMovement.h"
#include "ships/KrakenTentacle.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipEffects.h"
#include "ships/ShipsManager.h"
#include "state/Player.h"
#include "state/TimeManager.h"
#include "ui/MUI_data.h"
#include "ui/game/IngameUI.h"

namespace {

constexpr const char* templatePath = "Kraken";
// Where a new monster waits before it rises.
constexpr Vector3 startPosition{0, -50, 0};
constexpr int hoursPerDay = 24;
// Reach of the monster's search for a victim around the player's ship.
constexpr float victimRange = 400;
// Depth to which a risen monster sinks before it strikes, and its speed going down.
constexpr float sinkDepth = -30;
constexpr float sinkSpeed = 4;
// The blow that ends the victim, and the longest the monster stays on it afterwards.
constexpr float finalBlow = 100000;
constexpr float holdAfterBlow = 30;
// The foam where the monster rises or strikes fades by itself; its copy goes after this.
constexpr float foamSeconds = 10;
// Batteries the victim fires in turn, with the wait after each.
constexpr struct {
    int direction;
    float wait;
} fightBack[] = {{0, 1.5f}, {1, 1}, {2, 1}, {3, 0.5f}};

void NormalSpeed() {
    if (TimeManager* clock = TimeManager::Instance()) clock->ChangeTimeScale(1);
}

// The template, loaded on first use.
Ref<GameObject> templ;

// Gives null when the template, the copy or its Kraken component is missing, and both callers test
// for that. They set the flags on the returned component, which must happen before Start runs
// Idle, since Idle branches on them first.
Kraken* Place() {
    GameObject* t = ShipEffects::Load(templ, templatePath);
    if (!t) {
        Log::Error("Kraken: no template \"" + std::string(templatePath) + "\"");
        return nullptr;
    }
    GameObject* go = Object::Instantiate(*t, startPosition, Quaternion::identity);
    return go ? go->GetComponent<Kraken>() : nullptr;
}

}  // namespace

void Kraken::Describe(TypeBuilder<Kraken>& type) {
    type.Field("cameraLookAtOnStart", &Kraken::cameraLookAtOnStart)
        .Field("attackEnemy", &Kraken::attackEnemy)
        .Field("scaleFactor", &Kraken::scaleFactor)
        .Field("clipShow", &Kraken::clipShow)
        .Field("clipAttack", &Kraken::clipAttack)
        .Field("foam", &Kraken::foam)
        .Field("tentacle", &Kraken::tentacle);
}
REGISTER_COMPONENT(Kraken, Component)

int Kraken::HoursToSummonKraken() {
    // Day 0 with hour 0 stands for no summon at all, so there is nothing to wait for.
    if (lastSummonDay == 0 && lastSummonHour == 0) return 0;
    // A summon on day 10 at hour 20 with a delay of 72 leaves 20 + 72 - 48 - 6 = 38 hours on day
    // 12 at hour 6. Once the delay has passed the sum turns negative and is held at 0.
    return std::max(0, lastSummonHour + summonDelayHours - (Player::day - lastSummonDay) * hoursPerDay - Player::hour);
}

void Kraken::ResetLastSummonDay() {
    lastSummonDay = lastSummonHour = 0;
    if (ShipControl* c = ShipControl::instance.get()) c->UpdateAmmoText();
}

bool Kraken::Summon(bool cameraLookAt, bool attackEnemy) {
    // Monsters placed by AttackPlayer are counted too, so one of them also blocks a summon.
    if (aliveCnt > 0) return false;
    Kraken* k = Place();
    if (!k) return false;
    k->attackEnemy = attackEnemy;
    // The flag is only ever raised here: passing false keeps the value that the template carries.
    if (cameraLookAt) k->cameraLookAtOnStart = true;
    return true;
}

void Kraken::AttackPlayer(bool defeatRegardlessOfPlayerShipsCount) {
    if (Kraken* k = Place()) {
        k->attackEnemy = false;
        k->attackPlayer = true;
        k->defeatRegardlessOfPlayerShipsCount = defeatRegardlessOfPlayerShipsCount;
    }
}

void Kraken::Awake() { asrc = GetComponent<AudioSource>(); }

void Kraken::Start() { StartCoroutine(Idle()); }

void Kraken::Play(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || asrc == nullptr || !MUI_data::Get(eCheck::soundBattle)) return;
    asrc->SetVolume(MUI_data::GetFloat(eSlider::volumeBattle));
    asrc->SetClip(clip);
    asrc->SetLoop(false);
    asrc->Play();
}

void Kraken::PlaceFoam(float scale) {
    GameObject* f = ShipEffects::Place(foam.get(), transform()->position(), transform()->rotation(), foamSeconds);
    // The factor multiplies the copy's own scale, so the size set in the foam template still
    // counts.
    if (f != nullptr && scale != 1) f->transform()->SetLocalScale(f->transform()->localScale() * scale);
}

Routine Kraken::Idle() {
    Ref<Ship> victim;
    bool stamped = false;
    // Kept from before this summon overwrites them, so that Strike can put them back.
    const int32_t dayBefore = lastSummonDay, hourBefore = lastSummonHour;
    if (attackPlayer) {
        victim = ShipControl::GetShip();
        if (!victim) {
            Object::Destroy(gameObject());
            co_return;
        }
        NormalSpeed();
    } else {
        Ref<Ship> s = ShipControl::GetShip();
        if (!s) co_return;  // it stays below the sea
        Transform* t = transform();
        // This also lifts the monster from its starting depth to the ship's height, 20 units to
        // the ship's right.
        t->SetPosition(s->transform()->position() + s->transform()->right() * 20);
        Log::Info("Kraken: rises beside " + s->gameObject()->name());
        if (cameraLookAtOnStart) CameraMovement::LookAtPoint(t->position());
        Play(clipShow);
        PlaceFoam(1);
        // The short random waits keep the tentacles from moving in step; an empty slot still takes
        // its wait.
        for (const Ref<KrakenTentacle>& k : tentacle) {
            if (k) k->Play("macka3");
            co_await WaitForSeconds{Random::Range(0.2f, 0.4f)};
        }
        NormalSpeed();
        co_await WaitForSeconds{5};
        // From height 0 the way down to -30 at 4 units per second takes about 7.5 s.
        while (t->position().y > sinkDepth) {
            t->SetPosition(t->position() - Vector3{0, sinkSpeed * Time::deltaTime(), 0});
            co_await NextFrame{};
        }
        // Without an enemy to seize it waits below until the scene ends.
        if (!attackEnemy) co_return;
        // The player's ship may have gone during the waits, so it is tested again; without it
        // there is no victim.
        victim = s ? ShipsManager::FindNearestShipEnemyPartyForKraken(s.get(), victimRange) : nullptr;
        if (!victim) {
            Log::Info("Kraken: no enemy within reach; it goes");
            Object::Destroy(gameObject());
            co_return;
        }
        // The cool-down starts here and not in Summon, so a monster that finds no enemy costs the
        // player nothing.
        lastSummonDay = Player::day;
        lastSummonHour = Player::hour;
        stamped = true;
        if (ShipControl* c = ShipControl::instance.get()) {
            c->UpdateAmmoText();
            c->UpdateIsPirate();
        }
    }
    co_await Strike(victim, stamped, dayBefore, hourBefore);
}

Routine Kraken::Strike(Ref<Ship> v, bool stamped, int32_t dayBefore, int32_t hourBefore) {
    const bool defeats = defeatRegardlessOfPlayerShipsCount;
    Log::Info("Kraken: seizes " + v->gameObject()->name());
    v->KrakenAttack(defeats);
    if (defeats) IngameUI::Hide();
    Transform* t = transform();
    Transform* vt = v->transform();
    t->SetPositionAndRotation(vt->position(), vt->rotation());
    // With sizeV.x at 20 and the default factor 0.5 the monster's scale is 10, and the foam is
    // enlarged by 2.2 * 10 = 22.
    const float scale = v->sizeV.x * scaleFactor;
    t->SetLocalScale(Vector3{scale, scale, scale});
    Play(clipAttack);
    PlaceFoam(2.2f * scale);
    // Attached after it has been placed and scaled, so that it moves along with the victim through
    // the rest of the strike.
    t->SetParent(vt, true);
    for (size_t j = 0; j < tentacle.size(); ++j) {
        // The three animations repeat along the row: tentacles 0 to 4 play macka1, macka2, macka3,
        // macka1 and macka2.
        if (tentacle[j]) tentacle[j]->Play("macka" + std::to_string(j % 3 + 1));
        co_await WaitForSeconds{Random::Range(0.1f, 0.3f)};
    }
    NormalSpeed();
    co_await WaitForSeconds{1};
    for (const auto& shot : fightBack) {
        // The victim can vanish during any of the waits, so it is tested before every shot; the
        // waits run on regardless and add up to 4 s.
        if (v) v->Fire(shot.direction);
        co_await WaitForSeconds{shot.wait};
    }
    bool letGo = false;
    if (v) {
        // The HUD was hidden when the ship was seized, and the player's ship refuses damage while
        // it is hidden, so it has to be shown around the blow.
        if (defeats) IngameUI::Show();
        v->HitHull(finalBlow, Player::party);
        // A ship that refused the blow (every ship immune while the map shows, an immortal
        // one, the HUD hidden from the player's ship) is not sunk: it is let go, and a
        // summon that could not end its victim costs no cool-down.
        if (v && v->IsAlive()) {
            v->krakenAttack = v->krakenAttackDefeats = false;
            // Only a summon that set the stamps puts them back; an attack on the player never
            // touched them and leaves an earlier cool-down running.
            if (stamped) {
                lastSummonDay = dayBefore;
                lastSummonHour = hourBefore;
                if (ShipControl* c = ShipControl::instance.get()) c->UpdateAmmoText();
            }
            Log::Info("Kraken: the victim took no damage and is let go");
            letGo = true;
        } else if (v) {
            Log::Info("Kraken: " + v->gameObject()->name() + " sinks");
            v->Sink();
        }
        if (defeats) IngameUI::Hide();
    }
    const float start = Time::time();
    while (!letGo && v && Time::time() - start < holdAfterBlow) co_await NextFrame{};
    Object::Destroy(gameObject());
}

void Kraken::OnEnable() {
    // Being enabled again must not count the same monster twice, and OnDestroy takes back only
    // what was counted here. A count left too high would block every later summon.
    if (counted) return;
    counted = true;
    ++aliveCnt;
}

void Kraken::OnDestroy() {
    if (counted) --aliveCnt;
    counted = false;
}

void Kraken::ResetForTests() {
    // Statics outlive a scene, so the stamps, delay, count and template return to their starting
    // values here.
    lastSummonDay = lastSummonHour = 0;
    summonDelayHours = 72;
    aliveCnt = 0;
    templ = nullptr;
}

REGISTER_TEST_RESET(Kraken)

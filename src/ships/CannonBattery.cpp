/*
 * Runs a row of guns on one side of a ship: lays them out, loads them from the hold, fires them
 * together and keeps count of losses. Init must come first, as it ties the battery to its ship and
 * sets each gun's damage, yaw and delay. Balls leave the hold when a gun is loaded, not when it
 * fires, so every change of ammunition goes through Unload, then the change, then a new load. Fire
 * starts one routine per loaded gun and reloads at once, while NetFire replays a broadside
 * reported by a peer. Update counts down the reload time and refreshes the gun meshes when the
 * ship's mode changes.
 */
#include "ships/CannonBattery.h"

#include <algorithm>
#include <cmath>

#include "frame/DevConsole.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/text/Invariant.h"
#include "ships/Cannon.h"
#include "ships/Ship.h"
#include "ships/ShipEffects.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/Upgrade.h"
#include "state/eUpgrade.h"

void CannonBattery::Describe(TypeBuilder<CannonBattery>& type) {
    type.Field("dir", &CannonBattery::dir)
        .Field("dontMergeMesh", &CannonBattery::dontMergeMesh)
        .Field("maxDelay", &CannonBattery::maxDelay);
}

REGISTER_COMPONENT(CannonBattery, Component)

namespace {

std::array<Ref<GameObject>, 4> ammo;
bool ammoLoaded = false;
// The place in this list is the ammunition kind, 0 to 3, used for the hold and the templates
// alike.
constexpr const char* ammoPaths[4] = {"Ball", "Ball_Chain", "Ball_Crew", "Ball_Expl"};

void LoadAmmoTemplates() {
    if (ammoLoaded) return;
    // Set before the templates are fetched, so one that is not found is not looked for again.
    ammoLoaded = true;
    for (int i = 0; i < 4; ++i) ammo[i] = Templates::Get(ammoPaths[i]);
}

// The unsigned angle in degrees between two directions, 0 when either has no length.
float AngleBetween(const Vector3& a, const Vector3& b) {
    if (a.sqrMagnitude() < 1e-12f || b.sqrMagnitude() < 1e-12f) return 0;
    return Vector3::Angle(a, b);
}

}  // namespace

// Loads on demand, so it may be called before any battery has woken.
const std::array<Ref<GameObject>, 4>& CannonBattery::GetAmmoTemplates() {
    LoadAmmoTemplates();
    return ammo;
}

int CannonBattery::AmmoKindOf(const GameObject* ballTemplate) {
    if (ballTemplate == nullptr) return -1;
    for (int i = 0; i < 4; ++i)
        if (ammo[i].get() == ballTemplate) return i;
    return -1;
}

void CannonBattery::ResetForTests() {
    ammo = {};
    ammoLoaded = false;
    bigSmoke = nullptr;
}

void CannonBattery::Awake() {
    LoadAmmoTemplates();
    ammoType = 0;
    time = Time::time();
}

void CannonBattery::CollectCannons() {
    // The order found here gives each gun its index, which Hit, Fire and NetFire use to name guns.
    cannon.clear();
    for (Cannon* c : GetComponentsInChildren<Cannon>()) cannon.emplace_back(c);
}

void CannonBattery::MergeMeshes() {
    // The mesh merging of the ship looks answers this; without it the cannons stay as they are.
    if (!dontMergeMesh) gameObject()->SendMessage("MergeMeshNow", {}, SendMessageOptions::DontRequireReceiver);
}

void CannonBattery::StoreAmmo() {
    if (ship && ship->manifest) ship->manifest->SetBatteryAmmo(dir, ammoType, doubleAmmo);
}

// ---- Set-up -------------------------------------------------------------------------------

void CannonBattery::FlipX() {
    dir = 1;
    CollectCannons();
    Transform* t = transform();
    // The guns are detached with their world pose kept, so that moving and turning the battery
    // does not carry them along.
    for (const Ref<Cannon>& c : cannon) c->transform()->SetParent(nullptr, true);
    Vector3 p = t->localPosition();
    t->SetLocalPosition(Vector3(-p.x, p.y, p.z));
    t->Rotate(Vector3::up, 180);
    float bx = t->localPosition().x;
    for (const Ref<Cannon>& c : cannon) {
        Transform* ct = c->transform();
        ct->SetParent(t, true);
        Vector3 q = ct->localPosition();
        // Mirrors the gun across the ship's middle, which lies at z = bx in the turned battery.
        // With the battery moved from x 3 to -3, a gun that now reads z -6.5 goes to -6 + 6.5 =
        // 0.5.
        ct->SetLocalPosition(Vector3(q.x, q.y, 2 * bx - q.z));
        ct->Rotate(Vector3::up, 180);
        Vector3 e = ct->localEulerAngles();
        // Completes the mirror image: a level gun with yaw 10 reads -170 after the battery's turn,
        // 10 after its own, and ends at -10.
        ct->SetLocalEulerAngles(Vector3(-e.x, -e.y, e.z));
    }
}

void CannonBattery::Init(Ship* s, int count, bool load, int ammoKind, bool dbl) {
    ship = s;
    ammoType = IsAmmoKind(ammoKind) ? ammoKind : 0;
    if (!IsAmmoKind(ammoKind)) Log::Error("CannonBattery.Init: no such ammunition " + std::to_string(ammoKind));
    doubleAmmo = dbl;

    // The factors multiply, though dam2 replaces dam1 instead of adding to it. With dam1, a
    // non-player ship of rank 2 gets 1.1 * 1.24 = 1.364, and in a battery of dir 2 or 3 that times
    // 1.5.
    float m = 1;
    const Manifest* rec = s != nullptr ? s->manifest.get() : nullptr;
    if (rec != nullptr && rec->upgrade) {
        if (rec->upgrade->Has(ToInt(eUpgrade::dam2))) m = 1.2f;
        else if (rec->upgrade->Has(ToInt(eUpgrade::dam1))) m = 1.1f;
    }
    if (s != nullptr && !Party::IsPlayer(s->party)) m *= 1 + float(s->rank) * 0.12f;
    if (dir == 2 || dir == 3) m *= 1.5f;
    if (MultiplayerGame::instance && rec != nullptr) {
        const auto& perTier = ShipData::multiplayerAddDamageMulPerTier;
        const ShipDataElement* e = ShipData::GetOrNull(rec->typeID);
        int cls = e != nullptr ? ToInt(e->type) : 0;
        int tier = cls >= 0 && cls < static_cast<int>(ShipData::tier.size()) ? ShipData::tier[cls] : 0;
        // A tier past the end uses the last entry. The empty test is also needed because clamp
        // requires an upper bound no lower than 0.
        if (!perTier.empty()) m *= 1 + perTier[std::clamp(tier, 0, static_cast<int>(perTier.size()) - 1)];
    }

    CollectCannons();
    const int n = static_cast<int>(cannon.size());
    for (int i = 0; i < n; ++i) {
        Cannon& c = *cannon[i];
        c.damageMul = m;
        c.ship = s;
        // Up to 10 guns all use full effects, from 11 to 19 every second one is low-detail, and
        // from 20 on all are.
        c.lowResShoot = (i % 2 == 1 && n > 10) || n >= 20;
        c.UpdateMesh();
    }
    if (count < 0) count = n;

    // Starting from 0 keeps the battery's own origin within the span: guns at x 2, 4 and 6 give
    // size 7 and center 3.
    float mn = 0, mx = 0;
    for (const Ref<Cannon>& c : cannon) {
        float x = c->transform()->localPosition().x;
        mn = std::min(mn, x);
        mx = std::max(mx, x);
    }
    size = mx - mn + 1;
    center = (mx + mn) / 2;
    // The broadside runs along the side from one end at about k units per second.
    const float k = std::floor(std::clamp(size, 9.0f, 15.0f));
    for (const Ref<Cannon>& c : cannon) {
        float x = c->transform()->localPosition().x;
        // The two halves get opposite yaw: with center 0, a gun at x 5 gets -2 degrees and one at
        // x -5 gets +2.
        c->addAngle = (x - center) * -0.4f;
        // FlipX turns the battery half round, so its x axis runs the other way along the ship.
        // Measuring from the other end lets both sides start firing at the same end of the ship.
        float d = dir == 1 ? mx - x : x - mn;
        // For guns spanning 12 units, size is 13 and k is 13, so the last gun fires after about
        // 0.92 s plus up to 0.22 s of scatter.
        c->delay = Random::Range(0.0f, 0.22f) + d / k;
    }

    // When the hold cannot give every gun one ball of the chosen kind, the first kind that can is
    // taken. If none can, the choice stands.
    if (ship && ship->GetCargoCount(ammoType) < n) {
        for (int kind = 0; kind < 4; ++kind)
            if (ship->GetCargoCount(kind) >= n) {
                ammoType = kind;
                break;
            }
    }
    // Guns past the count are unmounted before loading, so they take no balls: with 8 guns and
    // count 6, those at 6 and 7 go.
    for (int i = std::max(count, 0); i < n; ++i) cannon[i]->DestroyNow();
    MergeMeshes();
    if (load) Load();
}

// ---- Loading ------------------------------------------------------------------------------

void CannonBattery::LoadCannon(Cannon& c, int p) {
    // The caller must have checked that there is a ship and that its hold has p balls of this
    // kind.
    c.LoadAmmo(GetAmmoTemplates()[ammoType].get());
    ship->AddAmmo(ammoType, -p);
    cannonsCount += 1;
    noAmmo = false;
}

// Expects empty guns: it does not look at HasAmmo, so a gun still loaded would be charged to the
// hold twice. With 5 balls, 4 guns and 2 balls per gun, two guns are loaded and one ball stays
// behind.
void CannonBattery::Load() {
    const int p = BallsPerCannon();
    cannonsCount = 0;
    noAmmo = true;
    delay = maxDelay;
    if (!ship) return;
    for (const Ref<Cannon>& c : cannon)
        if (c && c->Exist() && ship->GetCargoCount(ammoType) >= p) LoadCannon(*c, p);
}

// Tops up empty guns and leaves loaded ones alone. The reload time starts again only if a gun was
// actually filled.
void CannonBattery::LoadIfNeeded() {
    const int p = BallsPerCannon();
    noAmmo = true;
    if (!ship) return;
    for (const Ref<Cannon>& c : cannon) {
        if (!c || !c->Exist()) continue;
        if (c->HasAmmo()) {
            noAmmo = false;
        } else if (ship->GetCargoCount(ammoType) >= p) {
            LoadCannon(*c, p);
            delay = maxDelay;
        }
    }
}

// Gives balls back by the current kind and balls per gun, so it must run before either setting
// changes; otherwise the wrong balls would be returned.
void CannonBattery::Unload() {
    const int p = BallsPerCannon();
    cannonsCount = 0;
    for (const Ref<Cannon>& c : cannon) {
        if (!c || !c->Exist() || !c->HasAmmo()) continue;
        c->Unload();
        if (ship) ship->AddAmmo(ammoType, p);
    }
}

bool CannonBattery::Ready() const { return delay <= 0 && cannonsCount > 0; }

void CannonBattery::SetAmmo(int a) {
    if (!IsAmmoKind(a)) {
        Log::Error("CannonBattery.SetAmmo: no such ammunition " + std::to_string(a));
        return;
    }
    // Choosing the same kind again must not cost a fresh reload.
    if (a == ammoType) return;
    Unload();
    ammoType = a;
    StoreAmmo();
    Load();
}

void CannonBattery::SetDouble(bool val) {
    // The double load can be switched only while kind 0 is chosen.
    if (val == doubleAmmo || ammoType != 0) return;
    Unload();
    doubleAmmo = val;
    StoreAmmo();
    Load();
}

void CannonBattery::NextAmmo() {
    // Done first, so that the balls in the guns count as stock in the search below.
    Unload();
    const int o = ammoType;
    // Tries the other three kinds in a circle: from 2 it looks at 3, 0 and 1. If none has more
    // than one ball the kind stays, but the guns still reload from the start.
    for (int step = 1; step < 4; ++step) {
        int kind = (o + step) % 4;
        if (ship && ship->GetCargoCount(kind) > 1) {
            ammoType = kind;
            break;
        }
    }
    StoreAmmo();
    Load();
}

int CannonBattery::CountLoadedAmmo(int t) const {
    // A battery carries one kind at a time, so for any other kind nothing is loaded.
    if (t != ammoType) return 0;
    int n = 0;
    for (const Ref<Cannon>& c : cannon)
        if (c && c->Exist() && c->HasAmmo()) n += BallsPerCannon();
    return n;
}

// ---- Cannons lost and mended ----------------------------------------------------------

int CannonBattery::GetExistingCannons() const {
    int n = 0;
    for (const Ref<Cannon>& c : cannon)
        if (c && c->Exist()) ++n;
    return n;
}

bool CannonBattery::HasDamagedCannons() const {
    for (const Ref<Cannon>& c : cannon)
        if (c && !c->Exist()) return true;
    return false;
}

void CannonBattery::RemoveOneCannon() {
    for (const Ref<Cannon>& c : cannon)
        if (c && c->Exist()) {
            c->DestroyNow();
            cannonsCount -= 1;
            MergeMeshes();
            return;
        }
}

bool CannonBattery::HealCannon() {
    for (const Ref<Cannon>& c : cannon)
        if (c && !c->Exist()) {
            c->MountCannon();
            MergeMeshes();
            return true;
        }
    return false;
}

// Merges the meshes once after the loop instead of once per gun.
void CannonBattery::HealAllCannons() {
    for (const Ref<Cannon>& c : cannon)
        if (c && !c->Exist()) c->MountCannon();
    MergeMeshes();
}

int CannonBattery::Hit(int idx) {
    const int n = static_cast<int>(cannon.size());
    if (n == 0) return -1;
    if (idx < 0) {
        idx = Random::Range(0, n);
        // A random pick that lands on a lost gun moves to the one before it; if that is gone too,
        // the hit takes no gun and -1 is returned. So a thinned battery loses guns less often.
        if (idx >= 1 && cannon[idx] && !cannon[idx]->Exist()) idx -= 1;
    }
    if (idx >= n || !cannon[idx] || !cannon[idx]->Exist()) return -1;
    Cannon& c = *cannon[idx];
    // Only a loaded gun is part of cannonsCount. Losing the last one puts the battery back to a
    // full reload.
    if (c.HasAmmo()) {
        cannonsCount = std::max(0, cannonsCount - 1);
        if (cannonsCount == 0) {
            noAmmo = true;
            delay = maxDelay;
        }
    }
    c.DestroyFly();
    MergeMeshes();
    return idx;
}

// ---- Firing -----------------------------------------------------------------------------

float CannonBattery::GetElevation() const {
    int row = std::clamp(dir, 0, 3);
    // The double load has its own column, 4, after those of the four kinds.
    return IsDouble() ? angle[row][4] : angle[row][std::clamp(ammoType, 0, 3)];
}

std::optional<std::vector<int>> CannonBattery::Fire() {
    std::optional<std::vector<int>> fired;
    // Outside multiplayer the result has no value. In multiplayer it is a list of gun indices for
    // the peers, empty when nothing fired.
    if (MultiplayerGame::instance) fired.emplace();
    if (delay > 0 || !ship) return fired;
    const float e = GetElevation();
    bool any = false;
    for (int i = 0; i < static_cast<int>(cannon.size()); ++i) {
        Cannon* c = cannon[i].get();
        if (c == nullptr || !c->Exist() || !c->HasAmmo()) continue;
        c->StartCoroutine(c->Fire(e, IsDouble(), ship->party, 0, ship->captainFireMul, ship->captainFireExplode));
        any = true;
        if (fired) fired->push_back(i);
    }
    // Each shot has taken its load with it, so the next charge is drawn from the hold and the
    // reload time starts while the shots still wait out their delays.
    Load();
    if (any && !ship->HaveDirectionalCannon()) StartCoroutine(CreateFireSmokes());
    return fired;
}

void CannonBattery::NetFire(const std::vector<int>& firedCannons, int ammoT, bool doubleA, bool onlyRemoveAmmo,
                            int fireAtTargetId, int fireAtTargetParty, float fireAtTargetRelAngle) {
    // The ammunition kind comes from a peer: one outside the four is refused.
    if (!IsAmmoKind(ammoT)) {
        Log::Error("CannonBattery.NetFire: no such ammunition " + std::to_string(ammoT));
        return;
    }
    if (!ship) return;
    delay = 0;
    float o = 0;
    if (fireAtTargetId >= 0) {
        if (Ship* target = ShipsManager::FindMultiplayerShip(fireAtTargetParty, fireAtTargetId)) {
            Transform* t = ship->transform();
            float c = AngleBetween(t->forward(), target->transform()->position() - t->position());
            // Corrects for the ships standing differently here than at the sender: 92 degrees now
            // against 88 sent turns the shots by 4. A gap over 45 degrees is dropped, leaving the
            // shots uncorrected.
            o = std::fabs(c - fireAtTargetRelAngle) > 45 ? 0.0f : c - fireAtTargetRelAngle;
            DevConsole::Log("Fire colTarget recvRelAngle=" + Invariant::ToString(fireAtTargetRelAngle) +
                            " relAngleCurr=" + Invariant::ToString(c) + " offset=" + Invariant::ToString(o));
        }
    }
    // Before the kind and the double load are replaced, so the old balls return to their own
    // stock. It also zeroes cannonsCount, so Ready stays false until the battery is loaded again.
    Unload();
    ammoType = ammoT;
    doubleAmmo = doubleA;
    const float e = GetElevation();
    const int p = BallsPerCannon();
    bool any = false;
    for (int idx : firedCannons) {
        // The indices come from the peer as well, so those without a gun here are skipped.
        if (idx < 0 || idx >= static_cast<int>(cannon.size()) || !cannon[idx]) continue;
        Cannon& c = *cannon[idx];
        c.Unload();
        if (!onlyRemoveAmmo) c.LoadAmmo(GetAmmoTemplates()[ammoType].get());
        // Takes no more than the hold has, so the stock cannot go below zero: with 1 ball left and
        // 2 needed, it takes 1 and the gun still fires.
        ship->AddAmmo(ammoType, -std::min(ship->GetCargoCount(ammoType), p));
        if (!onlyRemoveAmmo) {
            c.StartCoroutine(c.Fire(e, IsDouble(), ship->party, o, ship->captainFireMul, ship->captainFireExplode));
            any = true;
        }
    }
    if (any) StartCoroutine(CreateFireSmokes());
}

float CannonBattery::GetRange() const {
    if (IsDouble()) return 50;
    switch (ammoType) {
        case 0: return 140;
        case 1: return 130;
        case 2: return 40;
        case 3: return 60;
        default: return 100;
    }
}

Routine CannonBattery::CreateFireSmokes() {
    ShipEffects::Load(bigSmoke, "Shoot_BigSmoke");
    // One puff for each started 12 units of size, as i takes the odd values only. Size 13 gives s
    // = 4 and two puffs, at a quarter and three quarters of the length.
    const int s = 2 * (static_cast<int>(size / 12) + 1);
    const float f = 1.0f / float(s);
    const Quaternion q = Quaternion::LookRotation(Vector3::up, Vector3::forward);
    Quaternion b = transform()->rotation();
    if (ship && ship->HaveDirectionalCannon() && !cannon.empty() && cannon[0]) {
        Vector3 e = b.eulerAngles();
        b = Quaternion::Euler(e.x, e.y + cannon[0]->transform()->localEulerAngles().y, e.z);
    }
    for (int i = 1; i <= s; i += 2) {
        co_await WaitForSeconds{0.4f};
        // Worked out after the wait, so the smoke appears where the ship has moved to; the
        // direction is the one at the time of firing.
        Vector3 p = transform()->position() + (b * Vector3::forward) * 10 +
                    (b * Vector3::right) * (center - size / 2 + f * float(i) * size);
        p.y = 5;
        ShipEffects::Place(bigSmoke.get(), p, q, 9.5f);
    }
}

// ---- Per frame --------------------------------------------------------------------------

void CannonBattery::Update() {
    if (!ship) return;
    // The time runs only while a gun is loaded. At crew speed 1, a double load with 7 s to go
    // takes 10 s.
    if (delay > 0 && cannonsCount > 0)
        delay -= (IsDouble() ? 0.7f : 1.0f) * Time::deltaTime() * ship->CrewLoadCannonSpeed();
    const float now = Time::time();
    // Looks at the mode about three times a second, which is enough for the gun ports and spares
    // the work on other frames.
    if (now > time) {
        time = now + 0.33f;
        int mode = ToInt(ship->mode);
        if (mode != batteryMode) {
            batteryMode = mode;
            for (const Ref<Cannon>& c : cannon)
                if (c) c->UpdateMesh();
            MergeMeshes();
        }
    }
}

REGISTER_TEST_RESET(CannonBattery)

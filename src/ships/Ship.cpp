/*
 * Sets up a ship, ties it to its manifest and works out its speed, captain effects, reload rate
 * and pirate status. Awake measures the hull, prepares the head and registers the ship;
 * AddManifest links the record; the start-up coroutine then shows the damage and, two frames
 * later, computes sail damage and captain effects. Conditions and counts are read from the
 * manifest at each call, but speed and the captain multipliers are stored, so TakeSpeed and
 * UpdateShipCaptainParams must run again when upgrades or captains change. The static overloads
 * forward to the member and accept a null ship.
 */
#include "platform/core/ToInt.h"
#include "ships/Ship.h"

#include <algorithm>
#include <cmath>

#include "frame/GameConfig.h"
#include "looks/Flag.h"
#include "looks/SteerWheel.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "ships/Mortar.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/Captains.h"
#include "state/CargoHold.h"
#include "state/Cargo.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/SailElementInfo.h"
#include "state/ShipCustomizationData.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/Upgrade.h"
#include "state/eCaptain.h"
#include "state/eUpgrade.h"
#include "world/Building.h"
#include "world/Fleet.h"
#include "world/Location.h"
#include "world/OpenWorldGenerator.h"

namespace {
// A shot by the player within this distance of the area's fort makes the player a pirate.
constexpr float fortSightRange = 250.0f;
// Where the helmsman's head stands from the steering wheel.
constexpr float headAboveWheel = 0.8f;
constexpr float headBehindWheel = 0.5f;
constexpr float headLeftOfWheel = 0.4f;
}  // namespace

void Ship::Describe(TypeBuilder<Ship>& type) {
    type.Field("hull", &Ship::hull)
        .Field("hullForDestruction", &Ship::hullForDestruction)
        .Field("hullForDestructionLeft", &Ship::hullForDestructionLeft)
        .Field("hullExtra", &Ship::hullExtra)
        .Field("hullExtra2", &Ship::hullExtra2)
        .Field("dontCloneHullLeft", &Ship::dontCloneHullLeft)
        .Field("sinkingFX", &Ship::sinkingFX)
        .Field("screams", &Ship::screams)
        .Field("barrelPos", &Ship::barrelPos)
        .Field("haveGalion", &Ship::haveGalion)
        .Field("canChangeColor", &Ship::canChangeColor)
        .Field("party", &Ship::party);
}

REGISTER_COMPONENT(Ship, Component)

namespace {

// A manifest without a captains object counts as having none; HasUpgrade treats missing upgrades
// the same way.
bool HasCaptain(const Manifest& m, eCaptain c) {
    return m.captains && m.captains->HasCaptain(ToInt(c));
}

bool HasUpgrade(const Manifest& m, eUpgrade u) { return m.upgrade && m.upgrade->Has(ToInt(u)); }

// A class-wide value replaced by its configuration key when the configuration has it.
float Configured(const char* key, float builtIn) {
    return GameConfig::HaveConfigValue(key) ? GameConfig::GetConfigValueAsFloat(key) : builtIn;
}

}  // namespace

bool Ship::HaveCaptain(int captain) const { return manifest && HasCaptain(*manifest, static_cast<eCaptain>(captain)); }

Ship::Ship() = default;
Ship::~Ship() = default;

// These getters look up their key at each call, with the static of the same name as fallback.
// Damage and ram values are copied into the captain multipliers, so a change there shows only
// after the next UpdateShipCaptainParams.
float Ship::NautilusDamageMul() { return Configured("NautilusDamageMul", nautilusDamageMul); }
float Ship::NautilusOrrickDamageMul() { return Configured("NautilusOrrickDamageMul", nautilusOrrickDamageMul); }
float Ship::NautilusRamMul() { return Configured("NautilusRamMul", nautilusRamMul); }
float Ship::NautilusOrrickRamMul() { return Configured("NautilusOrrickRamMul", nautilusOrrickRamMul); }
float Ship::NautilusAccelerateRamMul() { return Configured("NautilusAccelerateRamMul", nautilusAccelerateRamMul); }
float Ship::NautilusOrrickAccelerateRamMul() {
    return Configured("NautilusOrrickAccelerateRamMul", nautilusOrrickAccelerateRamMul);
}
float Ship::NautilusSpeedAccelerateReloadTime() {
    return Configured("NautilusSpeedAccelerateReloadTime", nautilusSpeedAccelerateReloadTime);
}
float Ship::NautilusOrrickSpeedAccelerateReloadTime() {
    return Configured("NautilusOrrickSpeedAccelerateReloadTime", nautilusOrrickSpeedAccelerateReloadTime);
}
float Ship::NautilusSpeedAccelerateTime() {
    return Configured("NautilusSpeedAccelerateTime", nautilusSpeedAccelerateTime);
}
float Ship::NautilusOrrickSpeedAccelerateTime() {
    return Configured("NautilusOrrickSpeedAccelerateTime", nautilusOrrickSpeedAccelerateTime);
}
float Ship::NautilusSpeedAccelerateAddSpeed() {
    return Configured("NautilusSpeedAccelerateAddSpeed", nautilusSpeedAccelerateAddSpeed);
}
float Ship::NautilusOrrickSpeedAccelerateAddSpeed() {
    return Configured("NautilusOrrickSpeedAccelerateAddSpeed", nautilusOrrickSpeedAccelerateAddSpeed);
}
float Ship::NautilusReloadMul() { return Configured("NautilusReloadMul", nautilusReloadMul); }
float Ship::NautilusOrrickReloadMul() { return Configured("NautilusOrrickReloadMul", nautilusOrrickReloadMul); }

// ---- Checks of hostile content --------------------------------------------------------

std::string Ship::RecordFault(const Manifest& m) {
    // The first failed check gives the message, and an empty string means that none failed. The
    // type is looked up with GetOrNull, so an unknown number is reported here instead of being
    // used.
    if (m.type != eManifest::ship) return "not a ship record";
    if (ShipData::GetOrNull(m.typeID) == nullptr) return "unknown ship type " + std::to_string(m.typeID);
    if (!m.upgrade) return "no upgrades";
    if (!m.captains) return "no captains";
    if (!m.hold) return "no hold";
    return {};
}

std::string Ship::TemplateFault(const GameObject& model) {
    // The checks follow what Awake and the sailing code need from a model; as in RecordFault, an
    // empty string means no fault was found.
    const Ship* s = model.GetComponent<Ship>();
    if (s == nullptr) return "no Ship on the root";
    if (model.GetComponent<Rigidbody>() == nullptr) return "no rigid body on the root";
    if (!s->hull) return "no hull";
    // A ship without a right hull renderer takes a default size; one with it takes the
    // size of the hull's mesh, which must have one (the sailing step divides by it).
    if (!s->hullForDestruction) return {};
    const MeshFilter* f = s->hullForDestruction->gameObject()->GetComponent<MeshFilter>();
    if (f == nullptr || !f->sharedMesh()) return "the right hull has no mesh";
    Vector3 size = f->sharedMesh()->bounds().size();
    // The test is written as "not above zero", so a size that is not a number fails as well, which
    // a plain "<= 0" would let through.
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) return "the right hull's mesh has no size";
    return {};
}

// ---- Creation ---------------------------------------------------------------------------

void Ship::Awake() {
    const std::string& name = gameObject()->name();
    TakeBody();
    allPaintSailElements = ShipCustomizationData::InitPaintSailsElements(this);
    // A shifted or scaled hull is only logged; the ship is set up all the same.
    if (hull && std::fabs(hull->localPosition().z) > 0) Log::Error("Hull pos not 0: " + name);
    mode = eShipMode::sail;
    sailDamage = {0, 0};
    sailDamageSetTime = {0, 0};
    sailsCount = {0, 0};
    if (hull && (hull->localScale() - Vector3::one).sqrMagnitude() >= 1e-10f) Log::Error("Hull scale !=1 " + name);
    // The barrel position is a marker: its mesh is hidden, but its transform stays usable.
    if (barrelPos)
        if (auto* r = barrelPos->gameObject()->GetComponent<MeshRenderer>()) r->SetEnabled(false);

    if (hullForDestruction) {
        // The mesh is the right half of the hull: its width counts twice.
        Vector3 s;
        if (const MeshFilter* f = hullForDestruction->gameObject()->GetComponent<MeshFilter>())
            if (f->sharedMesh()) s = f->sharedMesh()->bounds().size();
        Vector3 k = hullForDestruction->transform()->localScale();
        // At scale 1 a half-hull mesh of 4 by 6 by 30 gives a ship size of 8 by 6 by 30.
        sizeV = Vector3(2 * s.x * k.x, s.y * k.y, s.z * k.z);
        // With the flag set, the left half is the one the model itself provides in
        // hullForDestructionLeft.
        if (!dontCloneHullLeft) {
            Transform* right = hullForDestruction->transform();
            GameObject* left = Object::Instantiate(*right->gameObject(), right->position(), right->rotation());
            if (left != nullptr) {
                Vector3 ls = left->transform()->localScale();
                // Negating x mirrors the copy into the left half. It is then hung under the right
                // half and follows its movement.
                left->transform()->SetLocalScale(Vector3(-ls.x, ls.y, ls.z));
                left->transform()->SetParent(right, true);
                hullForDestructionLeft = left->GetComponent<MeshRenderer>();
            }
        }
        radarColor = eRadarColor::blue;
    } else {
        // Without a right hull there is no mesh to measure, so the ship takes a fixed size and the
        // green radar colour.
        sizeV = Vector3(5, 3, 5);
        radarColor = eRadarColor::green;
    }

    Transform* h = hull ? hull->Find("Head") : nullptr;
    if (h == nullptr) {
        GameObject* made = GameObject::Create("Head");
        Transform* parent = hull ? hull.get() : transform();
        made->transform()->SetParent(parent, false);
        made->transform()->SetPosition(parent->position() + Vector3(-0.3f * sizeV.x, 0.55f * sizeV.y, 0));
        head = made->transform();
        Log::Error("Head not found: " + name);
    } else {
        head = h;
        if (auto* r = h->gameObject()->GetComponent<MeshRenderer>()) r->SetEnabled(false);
    }
    topViewPoint = hull ? hull->Find("TOP_VIEW") : nullptr;
    // The helmsman stands behind the wheel, a little to its left.
    if (const SteerWheel* wheel = GetComponentInChildren<SteerWheel>(true)) {
        const Transform* t = transform();
        head->SetPosition(wheel->transform()->position() + Vector3::up * headAboveWheel -
                          t->forward() * headBehindWheel - t->right() * headLeftOfWheel);
    }

    timeOffset = Random::Range(0.0f, 360.0f);
    SetBodyConstraints(true);
    startPos = transform()->position();
    // Registration comes last, so code that finds the ship through the manager already sees its
    // size, head and radar colour.
    ShipsManager::Add(this);
}

// ---- Binding ------------------------------------------------------------------------------

void Ship::AddManifest(Ship* ship, const std::shared_ptr<Manifest>& record) {
    if (ship == nullptr || !record) {
        Log::Error("Ship.AddManifest: no ship or no record");
        return;
    }
    ship->AddManifest(record);
}

void Ship::AddManifest(const std::shared_ptr<Manifest>& m) {
    if (!m) return;
    // The record is brought into range before it is linked, so the code below sees no negative
    // crew.
    if (m->crew < 0) m->crew = 0;
    int typeHull = ShipData::GetHull(*m);
    // A side at zero or below is raised to 1 point, because IsAlive would count the ship as lost.
    // The minimum with typeHull keeps it at 0 for a type that has no hull points.
    if (m->hull <= 0) m->hull = std::min(1, typeHull);
    if (m->hullLeft <= 0) m->hullLeft = std::min(1, typeHull);
    manifest = m;
    // The link runs both ways: the ship shares ownership of the record, and the record points back
    // to the ship.
    m->ship = this;
    spawnArea = Player::area;
    // The copy goes into a hold object of its own, so the starting cargo can still be read after
    // the real hold has changed.
    m->holdCopyAtStart = std::make_shared<CargoHold>();
    if (m->hold) m->holdCopyAtStart->Copy(*m->hold);
    TakeSpeed();
    // Hidden gold is drawn only for ships outside the player's party. For other than cargo types
    // it follows the right hull side after the lift above: 100 points give a range that begins at
    // 50.
    if (party != playerParty) {
        if (ShipData::IsCargo(m->typeID)) {
            hiddenGold = Random::Range(20, 40);
        } else {
            int h = m->hull;
            // An empty range (hull below 2) draws nothing: the gold is its lower end.
            hiddenGold = h / 2 < h ? Random::Range(h / 2, h) : h / 2;
        }
    }
}

void Ship::UpdateAfterRemovedUpgrades(Ship* ship) {
    if (ship != nullptr) ship->UpdateAfterRemovedUpgrades();
}

void Ship::UpdateAfterRemovedUpgrades() {
    // The speed is built up again from the type, so the bonus of a removed upgrade drops out
    // without being undone.
    if (manifest) TakeSpeed();
}

void Ship::TakeSpeed() {
    // Starting from the type's own speed keeps repeated calls from stacking the bonuses. The
    // upgrades multiply: speed and yard_Sail together give x a factor of 1.1 * 1.2 = 1.32. The
    // manifest must be set, which both callers make sure of.
    speed = ShipData::GetSpeed(manifest->typeID);
    const Manifest& m = *manifest;
    if (HasUpgrade(m, eUpgrade::speed)) {
        speed.x *= 1.1f;
        speed.y *= 1.1f;
    }
    if (HasUpgrade(m, eUpgrade::yard_Sail)) speed.x *= 1.2f;
    if (HasUpgrade(m, eUpgrade::stay_Sail)) speed.y *= 1.2f;
    if (HasUpgrade(m, eUpgrade::steer)) speed.z *= 1.3f;
}

void Ship::TakeDeadAngle(float f) {
    if (!manifest) return;
    const ShipDataElement* e = ShipData::GetOrNull(manifest->typeID);
    if (e == nullptr) return;
    // The angle and its cosine are taken with the same factor so that they agree. The factor is 1
    // by default and 0.6 with Liraveth aboard the player's ship.
    deadAngleCos = e->GetDeadAngleCos(manifest.get(), f);
    deadAngle = e->GetDeadAngle(manifest.get(), f);
}

// ---- Start-up -----------------------------------------------------------------------------

void Ship::Start() { StartCoroutine(StartRoutine()); }

Routine Ship::StartRoutine() {
    // This is shared by the whole class, so each ship that starts clears it for the others too.
    allShipsImmune = 0;
    if (manifest) {
        multiplayerID = manifest->multiplayerID;
        // The integer range leaves out its upper end, so the + 1 is what lets the highest rank be
        // drawn: ranks 2 to 5 need Range(2, 6).
        rank = Random::Range(ShipData::GetShipMinRank(*manifest), ShipData::GetShipMaxRank(*manifest) + 1);
    }
    if (manifest) {
        // Hull damage goes to the materials before the first wait, so a ship with a damaged record
        // does not look whole for two frames.
        if (hullForDestruction)
            if (auto mat = hullForDestruction->material()) mat->SetFloat("_HP", HullCondition(*manifest, true));
        if (hullForDestructionLeft)
            if (auto mat = hullForDestructionLeft->material()) mat->SetFloat("_HP", HullCondition(*manifest, false));
    }
    if (hullForDestruction && !(manifest && manifest->nautilus)) {
        // The template is shared by the ships and looked up once; if the lookup fails, the next
        // ship tries again.
        static Ref<GameObject> shadowTemplate;
        if (!shadowTemplate) shadowTemplate = Templates::Get("ShipShadow");
        if (shadowTemplate && hull) {
            GameObject* s = Object::Instantiate(*shadowTemplate, hull->parent());
            if (s != nullptr) {
                // A ship 8 wide and 30 long gets a shadow of 13.6 by 27.
                s->transform()->SetLocalScale(Vector3(1.2f * sizeV.x + 4, 0.9f * sizeV.z, 1));
                shadow = s;
            }
        }
    }
    InitDirectionalCannonParticles();
    InitBatteries();
    // Awake sets the sail counts to zero and AddSail raises them. The damage below multiplies by
    // these counts, so a sail added after the two frames would be left out of it.
    co_await NextFrame{};
    co_await NextFrame{};
    // The record is tested again, since the first part of the routine also runs for a ship without
    // one.
    if (!manifest) co_return;
    if (const ShipDataElement* e = ShipData::GetOrNull(manifest->typeID)) steamSpeed = e->steamSpeed;
    TakeDeadAngle(1);
    int typeSail = ShipData::GetSail(*manifest);
    // This return also keeps a type without sail points away from the division below.
    if (typeSail <= 0) co_return;
    int groupSail[2] = {manifest->sail, manifest->sailBack};
    for (int g = 0; g < 2; ++g) {
        // Damage is measured in sails: a group with 150 of 200 points and 4 sails has 50 / 200 * 4
        // = 1 sail's worth.
        sailDamage[g] = float(typeSail - groupSail[g]) / float(typeSail) * float(sailsCount[g]);
        sailDamageSetTime[g] = Time::time();
    }
    const ShipDataElement* type = ShipData::GetOrNull(manifest->typeID);
    // The extra height is added to the place Awake gave the head at the wheel, so a ship without a
    // wheel does not get it.
    if (type && type->addHeadHeight != 0 && head && GetComponentInChildren<SteerWheel>(true))
        head->SetPosition(head->position() + Vector3::up * type->addHeadHeight);
    UpdateShipCaptainParams();
}

// ---- Captains -----------------------------------------------------------------------------

void Ship::UpdateShipCaptainParams(Ship* ship) {
    if (ship != nullptr) ship->UpdateShipCaptainParams();
}

void Ship::UpdateShipCaptainParams() {
    if (!manifest) return;
    const Manifest& m = *manifest;
    // The request for an update is cleared here, as this call fulfils it.
    if (m.captains) m.captains->updateCaptains = false;
    if (ShipControl::GetShip() == this && ShipControl::instance) ShipControl::instance->OnUpdatedCaptains();
    bool anyCaptain = m.captains && m.captains->GetCount() > 0;
    const bool playersShip = party == playerParty;
    // The old bonus is kept for the comparison at the end, so the log gets a line only when the
    // value has changed.
    const float speedBefore = captainAddSpeedPercent;
    // The player's ship sails at minus 40 percent without a captain, unless it counts as premium.
    // Ships of other parties get no such penalty.
    captainAddSpeedPercent = playersShip && !anyCaptain && !ShipData::IsPremium(m, true) ? -0.4f : 0.0f;
    captainFireExplode = 0;
    // The multipliers go back to neutral first, so the effect of a captain who has left does not
    // linger. Ships outside the player's party keep these neutral values.
    captainHitMul = captainRamMul = captainRepairMul = captainFireMul = 1;
    float f = 1;
    bool fog = false;
    if (playersShip) {
        if (HasCaptain(m, eCaptain::Tellquin)) {
            captainFireMul = 2;
            captainFireExplode = 1;
        }
        if (HasCaptain(m, eCaptain::Coldray)) captainRamMul = 3;
        if (HasCaptain(m, eCaptain::Soveen)) captainRepairMul = 3;
        if (HasCaptain(m, eCaptain::Liraveth)) {
            captainAddSpeedPercent = 0.1f;
            f = 0.6f;
        }
        if (HasCaptain(m, eCaptain::Tamsyl)) {
            captainHitMul = 0.5f;
            fog = true;
        }
        bool orrick = HasCaptain(m, eCaptain::Orrick);
        bool coldray = HasCaptain(m, eCaptain::Coldray);
        // On an ordinary ship Orrick's value replaces the 3 that Coldray set above; with both
        // aboard the 3 is added to it, not multiplied.
        if (!m.nautilus && orrick) captainRamMul = orrickOtherRamMul + (coldray ? 3.0f : 0.0f);
        if (m.nautilus) {
            // The boost is looked at only now, so the ram multiplier follows its start or end when
            // this method is called again.
            bool boosting = speedAccelerateLeftTime > 0;
            if (orrick) {
                captainFireMul = NautilusOrrickDamageMul();
                captainRamMul = boosting ? NautilusOrrickAccelerateRamMul() : NautilusOrrickRamMul();
            } else {
                captainFireMul = NautilusDamageMul();
                captainRamMul = boosting ? NautilusAccelerateRamMul() : NautilusRamMul();
            }
            // The nautilus values have overwritten Tellquin's factor of 2, so that captain counts
            // as plus 1 here: a base of 3 becomes 4. The fire explosion set above stays.
            if (HasCaptain(m, eCaptain::Tellquin)) captainFireMul += 1;
            if (coldray) captainRamMul += 3;
        }
    }
    if (fog) {
        // An existing fog is reused and only attached and scaled again, so repeated updates do not
        // pile up fog objects.
        if (!captainFog) {
            if (GameObject* t = Templates::Get("ShipFog"))
                captainFog = Object::Instantiate(*t, transform()->position(), transform()->rotation());
        }
        if (captainFog) {
            captainFog->transform()->SetParent(transform(), true);
            captainFog->transform()->SetLocalScale(Vector3(3.8f * sizeV.x, 3 * sizeV.y + 20, sizeV.z));
        }
    } else if (captainFog) {
        Object::Destroy(captainFog.get());
        // Clearing the reference lets a new fog be made if the captain comes back.
        captainFog = nullptr;
    }
    TakeDeadAngle(f);
    if (playersShip && captainAddSpeedPercent != speedBefore)
        Log::Info("Ship " + m.myName + ": the captains' speed bonus is " +
                  Invariant::ToString(static_cast<int>(std::lround(captainAddSpeedPercent * 100))) + "%");
}

// ---- Life ---------------------------------------------------------------------------------

void Ship::UpdateSpawnedShip(Ship* ship) {
    if (ship != nullptr) ship->UpdateSpawnedShip();
}

void Ship::UpdateSpawnedShip() {
    if (!manifest || party != playerParty) return;
    Manifest& m = *manifest;
    // Only a white flag lets the rest run. The next line replaces it with the player's flag, so a
    // later call does not raise the values again as long as that flag is not white itself.
    if (!IsWhiteFlag(m.flag)) return;
    m.flag = Player::flag;
    Flag::updateFlags = true;
    int fullCrew = ShipData::GetCrew(m);
    int minCrew = ShipData::GetMinCrew(m.typeID);
    // A crew at or below the minimum is raised by a fifth of the full crew: minimum 20 and full
    // 100 give 40. The full crew is the cap.
    if (m.crew <= minCrew)
        m.crew = static_cast<int>(std::min(float(minCrew) + 0.2f * float(fullCrew), float(fullCrew)));
    // Each hull side is lifted to 30 percent of the type's points and never lowered: with 200
    // points, 45 becomes 60 and 120 stays.
    int h = static_cast<int>(0.3f * float(ShipData::GetHull(m)));
    if (m.hull < h) m.hull = h;
    if (m.hullLeft < h) m.hullLeft = h;
    // The sail groups get the same floor, but a ship that has no sails is not given sail points.
    if (m.haveSails) {
        int sp = static_cast<int>(0.3f * float(ShipData::GetSail(m)));
        if (m.sail < sp) m.sail = sp;
        if (m.sailBack < sp) m.sailBack = sp;
    }
}

void Ship::OnOffsetPositions(const Vector3& offset) {
    // The pilot keeps world positions of its own; the ship keeps none.
    gameObject()->SendMessage("OnOffsetPositions", offset, SendMessageOptions::DontRequireReceiver);
}

void Ship::SetFleet(Fleet* f) { fleet = f; }
Fleet* Ship::GetFleet() const { return fleet.get(); }

void Ship::KrakenAttack(bool defeats) {
    krakenAttackDefeats = defeats;
    krakenAttack = true;
}

// Both sides must have points left, so losing one side is enough to lose the ship. A ship without
// a record counts as not alive.
bool Ship::IsAlive() const { return manifest && manifest->hull > 0 && manifest->hullLeft > 0; }

void Ship::OnDestroy() {
    UnloadAllAmmo();
    // This is the one place that reports a ship's end to the match, whether it sank below
    // −20 or was removed otherwise; only the ship's owner reports it.
    if (MultiplayerGame* game = MultiplayerGame::instance.get()) game->OnDestroyedShip(this);
    // This undoes the registration made in Awake.
    ShipsManager::Remove(this);
}

void Ship::ResetForTests() {
    // Static values outlive the single ships, so without this reset one test could affect the
    // next.
    allShipsImmune = 0;
    soundTime = -100;
    clampSpeed = 40;
}

// ---- Party and pirate status ------------------------------------------------------------

void Ship::SetParty(Ship* ship, int p) {
    if (ship != nullptr) ship->SetParty(p);
}

void Ship::SetParty(int p) {
    party = p;
    // The flag in the record follows the party, and the Flag class is told through its shared
    // switch that flags have changed.
    if (manifest) manifest->flag = p;
    Flag::updateFlags = true;
    if (p == 0) hiddenGold = 0;
}

// Party and flag are separate here: the ship still belongs to the player's party while its record
// flies a pirate flag.
bool Ship::HavePlayerPirateFlag() const { return party == playerParty && manifest && Party::IsPirate(manifest->flag); }

namespace {
bool AtOwnTown() {
    // Without a current location the answer is no, so the pirate rules below apply there.
    const Location* loc = OpenWorldGenerator::currentLocation.get();
    return loc != nullptr && loc->IsTown() && loc->party == playerParty;
}
}  // namespace

void Ship::SetPlayerPirateStatusIfHavePirateFlag() {
    if (!manifest || !HavePlayerPirateFlag() || manifest->isPirate) return;
    // The three status methods only ever set the mark, and none of them does so at a town of the
    // player's party.
    if (!AtOwnTown()) manifest->isPirate = true;
}

void Ship::SetPlayerPirateStatusAfterAIFire() {
    if (!manifest || party != playerParty || manifest->isPirate) return;
    if (!AtOwnTown()) manifest->isPirate = true;
}

void Ship::SetPlayerPirateStatusAfterPlayerFireOrOtherAttack() {
    if (!manifest || manifest->isPirate || party != playerParty || AtOwnTown()) return;
    const Location* loc = OpenWorldGenerator::currentLocation.get();
    // The player's own town was ruled out above, so the wider radius of 500 applies at a town of
    // another party and 250 elsewhere.
    float r = loc != nullptr && loc->IsTown() ? 500.0f : 250.0f;
    if (ShipsManager::FindNearestShipEnemyParty(this, r, true) != nullptr) {
        manifest->isPirate = true;
        return;
    }
    // Or the area's fort sees the shot.
    const GameObject* fort = Building::GetCurrentLevelBuildingObject(eBuilding::Fort);
    // The fort is tried only when no enemy ship was near enough, and a shot at exactly the sight
    // range does not count.
    if (fort != nullptr && Vector3::Distance(fort->transform()->position(), transform()->position()) < fortSightRange)
        manifest->isPirate = true;
}

// Boarding is barred both ways for the nautilus and for ships with disabledBoarding set: this
// method answers for the attacker and the next one for the target.
bool Ship::CanDoAbordage() const { return !(manifest && manifest->nautilus) && !disabledBoarding; }
bool Ship::IsResistantToAbordage() const { return (manifest && manifest->nautilus) || disabledBoarding; }
bool Ship::CannotRemoveCannons() const { return manifest && manifest->nautilus; }
bool Ship::HaveSpeedAccelerate() const { return manifest && manifest->nautilus; }

// ---- Guns, cargo, conditions ------------------------------------------------------------


int Ship::GetPackedGunsCount() const {
    // Each gun kind takes two decimal digits: counts of 12, 3, 0 and 1 pack to 1000312. A count of
    // 100 or more would run into the next kind's digits.
    return GetGunsCount(0) + 100 * GetGunsCount(1) + 10000 * GetGunsCount(2) + 1000000 * GetGunsCount(3);
}

int Ship::GetCargoCount(int cargo) const { return manifest && manifest->hold ? manifest->hold->GetCount(cargo) : 0; }

int Ship::AddAmmo(int cargo, int amount) {
    // Without a hold nothing is stowed, so the whole amount is handed back. The static overload
    // answers the same way for a null ship.
    if (!manifest || !manifest->hold) return amount;
    return manifest->hold->Add(cargo, amount);
}

int Ship::AddAmmo(Ship* ship, int kind, int count) { return ship != nullptr ? ship->AddAmmo(kind, count) : count; }

int Ship::GetSailClothCountForRecycle() const {
    if (!manifest) return 0;
    // The sum of both groups over twice the points per cloth works on their average. If a cloth
    // were worth 10 points, 90 and 70 would give 160 / 20 = 8, and a remainder is dropped.
    return (manifest->sail + manifest->sailBack) / (2 * Cargo::sailPointsRepairPerSailCloth);
}

int Ship::GetWoodsCountForRecycle() const {
    if (!manifest) return 0;
    // The hull uses the same average of its two sides, again rounded down to whole planks.
    return (manifest->hull + manifest->hullLeft) / (2 * Cargo::hullPointsRepairPerPlanks);
}

int Ship::GetCrewCount() const { return manifest ? manifest->crew : 0; }

float Ship::GetHP(hpType kind) const {
    if (!manifest) return 0;
    switch (kind) {
        // The hull and sail values are those of the right side and the front group; the left side
        // and the back group are not included.
        case hpType::hull: return float(manifest->hull);
        case hpType::sail: return float(manifest->sail);
        case hpType::crew: return float(manifest->crew);
        default: return 0;
    }
}

float Ship::HullCondition(const Manifest& m, bool right) {
    int max = ShipData::GetHull(m);
    return float(right ? m.hull : m.hullLeft) / float(max);
}

float Ship::CrewCondition() const {
    if (!manifest) return 0;
    return float(manifest->crew) / float(std::max(1, ShipData::GetCrew(*manifest)));
}

float Ship::SailCondition() const { return manifest ? SailCondition(*manifest) : 0; }

float Ship::SailCondition(const Manifest& m) {
    // This is the mean of both groups: 100 and 50 points of 200 give 0.375. The lower limit of 1
    // avoids a division by zero for a type without sail points.
    return float(m.sail + m.sailBack) * 0.5f / float(std::max(1, ShipData::GetSail(m)));
}

float Ship::SailConditionFront(const Manifest& m) { return float(m.sail) / float(std::max(1, ShipData::GetSail(m))); }
float Ship::SailConditionBack(const Manifest& m) {
    return float(m.sailBack) / float(std::max(1, ShipData::GetSail(m)));
}

float Ship::CrewLoadCannonSpeed() const {
    if (!manifest) return 0;
    float x = 1;
    // For a nautilus the configured factor takes the place of the reload upgrade, so the two do
    // not add up.
    if (manifest->nautilus)
        x = HasCaptain(*manifest, eCaptain::Orrick) ? NautilusOrrickReloadMul() : NautilusReloadMul();
    else if (HasUpgrade(*manifest, eUpgrade::reload))
        x = 1.2f;
    // Rank helps only ships that are not the player's, at 2 percent a step: rank 5 gives 1.1.
    if (!Party::IsPlayer(party) && rank > 0) x *= 1 + 0.02f * float(rank);
    float mul = 1;
    if (mode == eShipMode::sail) mul = 0.7f;
    else if (mode == eShipMode::guns) mul = sailState == eSailState::none ? 1.2f : 1.0f;
    // With the reload upgrade, rank 5, a full crew and sail mode the result is 1.2 * 1.1 * 1 * 0.7
    // = 0.924; half a crew halves it.
    return x * CrewCondition() * mul;
}

void Ship::AddSail(int group) {
    // There are two groups, and any other number is ignored so that it cannot index outside the
    // counts.
    if (group == 0 || group == 1) sailsCount[group] += 1;
}

void Ship::ActivateBattery(Ship* ship, int direction) {
    if (ship != nullptr) ship->ActivateBattery(direction);
}

void Ship::DeactivateBattery(Ship* ship, int direction) {
    if (ship != nullptr) ship->DeactivateBattery(direction);
}

// A null ship has no loaded ammunition, so the count is 0.
int Ship::CountLoadedAmmo(Ship* ship, int kind) { return ship != nullptr ? ship->CountLoadedAmmo(kind) : 0; }
void Ship::UnloadAllAmmo(Ship* ship) {
    if (ship != nullptr) ship->UnloadAllAmmo();
}
void Ship::LoadBatteriesIfNeeded(Ship* ship) {
    if (ship != nullptr) ship->LoadBatteriesIfNeeded();
}

void Ship::InitMultiplayer(bool client, bool ai) {
    isClient = client;
    // This is set for the ships of both sides of a match; isClient and isAiMultiplayer tell them
    // apart.
    isMultiplayer = true;
    isAiMultiplayer = ai;
}

void Ship::InitMultiplayer(Ship* ship, bool client, bool ai) {
    if (ship != nullptr) ship->InitMultiplayer(client, ai);
}

void Ship::DisableLOD(Ship* ship, bool disable) {
    if (ship != nullptr) ship->DisableLOD(disable);
}

void Ship::Stop(Ship* ship) {
    if (ship != nullptr) ship->Stop();
}

REGISTER_TEST_RESET(Ship)

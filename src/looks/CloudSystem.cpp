/*
 * Keeps the cloud slots filled and works out how strong a storm is at the player. Update either
 * starts a pass that turns the clouds, when the reference point has moved enough, or every 20 s
 * drops distant clouds and then adds new ones over locations and, once, at random. A cloud goes
 * through MakeCloud, Create and AddCloud in that order, since Create measures from the cloud's
 * position and AddCloud reads the storm flag that Create sets.
 */
#include "looks/CloudSystem.h"

#include <algorithm>

#include "looks/Cloud.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/OpenWorldGenerator.h"

void CloudSystem::Describe(TypeBuilder<CloudSystem>& type) {
    type.Field("cloudTemplate", &CloudSystem::cloudTemplate).Field("cirrus", &CloudSystem::cirrus);
}
REGISTER_COMPONENT(CloudSystem, Component)

namespace {
// Clouds farther than this from the scene's origin are dropped (squared: 5.625e7).
constexpr float farthest = 7500;
// Locations within this many miles get their clouds.
constexpr float locationRange = 14;
// The clouds are looked after every 20 s; turned to the camera after it moved 200.
constexpr float tickSeconds = 20;
constexpr float firstTick = 0.5f;
constexpr float moveToTurn = 200;
constexpr float turnEvery = 0.25f;
// Heights of clouds and of the storm's centre; a storm sits 200 north of its location.
constexpr int lowest = 400, highestBelow = 650;
constexpr float stormHeight = 400, stormNorth = 200;
// Storm strength: full within d² = 9e5, gone 3e6 beyond; storm clouds farther than d² = 9e6
// are not looked at.
constexpr float fullStormD2 = 9e5f, stormFadeD2 = 3e6f, stormReachD2 = 9e6f;
// Random clouds: up to six, the i-th 1000 × (i + 3) from the origin.
constexpr float randomStep = 1000;

// The point clouds and storms are measured from: the player's active ship, else the
// camera; the scene origin when there is neither.
Vector3 ReferencePoint() {
    if (Ship* ship = ShipControl::GetShip()) return ship->transform()->position();
    if (CameraMovement::t) return CameraMovement::t->position();
    if (Camera* cam = Camera::main()) return cam->transform()->position();
    return Vector3::zero;
}

float SquaredDistance(const Vector3& cloud, const Vector3& ref) {
    // The height is compared with 400 and not with the reference point, so the camera's or ship's
    // own height does not change the storm's strength.
    const float dx = cloud.x - ref.x, dy = cloud.y - stormHeight, dz = cloud.z - ref.z;
    return dx * dx + dy * dy + dz * dz;
}

// Height counts as well: a storm at height 400 may lie up to about 7489 away horizontally.
bool TooFar(const Vector3& p) { return p.sqrMagnitude() > farthest * farthest; }

}  // namespace

void CloudSystem::Awake() {
    instance = this;
    time = Time::time() + firstTick;
    if (cirrus) {
        const Vector3 p = Random::insideUnitSphere();
        Transform* t = cirrus->transform();
        t->SetLocalPosition(Vector3{2 * p.x, Random::Range(0.75f, 0.9f), 2 * p.z});
        t->SetLocalRotation(Quaternion::Euler(0, float(Random::Range(0, 360)), 0));
        Vector3 s = t->localScale();
        if (Random::Range(0, 2) == 0) s.x = -s.x;
        if (Random::Range(0, 2) == 0) s.y = -s.y;
        t->SetLocalScale(s);
    }
}

void CloudSystem::OnDestroy() {
    // A system created later may already have taken this place, and its entry must stay.
    if (instance.get() == this) instance = nullptr;
    stormsNum = 0;
}

void CloudSystem::Update() {
    const Vector3 d = ReferencePoint() - transform()->position();
    // The turning pass goes first: a timed tick that is due now runs in a later frame.
    if ((d - lastCameraDifference).magnitude() > moveToTurn) {
        lastCameraDifference = d;
        StartCoroutine(UpdateClouds());
        return;
    }
    if (Time::time() < time) return;
    time = Time::time() + tickSeconds;
    // Removal comes first so that its slots are free for new clouds. Locations come before the
    // random clouds, which add a storm only if none has been counted by then.
    RemoveCloudsTooFar();
    GenerateCloudsOverIslands();
    if (firstUpdate) GenerateRandomClouds();
}

bool CloudSystem::CanAddCloud() const {
    return std::any_of(clouds.begin(), clouds.end(), [](const Ref<Cloud>& c) { return !c; });
}

void CloudSystem::AddCloud(Cloud* c) {
    if (!c) return;
    if (c->storm) ++stormsNum;
    for (auto& slot : clouds) {
        if (!slot) {
            slot = c;
            return;
        }
    }
}

bool CloudSystem::HaveCloudForArea(int area) const {
    return std::any_of(clouds.begin(), clouds.end(), [area](const Ref<Cloud>& c) { return c && c->area == area; });
}

void CloudSystem::RemoveCloudsTooFar() {
    for (auto& slot : clouds) {
        if (!slot || !TooFar(slot->transform()->position())) continue;
        if (slot->storm) --stormsNum;
        Object::Destroy(slot->gameObject());
        // Emptied at once, so that CanAddCloud and HaveCloudForArea no longer see the cloud within
        // this tick.
        slot = nullptr;
    }
}

void CloudSystem::GenerateCloudsOverIslands() {
    for (Location* l : Map::GetLocationsInRangeMiles(locationRange)) {
        if (!l || HaveCloudForArea(l->area)) continue;
        if (l->storm) CreateStorm(*l);
        else CreateClouds(*l);
    }
}

Cloud* CloudSystem::MakeCloud(const Vector3& position, int area) {
    GameObject* go = cloudTemplate ? Object::Instantiate(*cloudTemplate, position, Quaternion::identity)
                                   : GameObject::Create("Cloud");
    // With a template, Instantiate has already placed the cloud; either way the position is set
    // before Create sorts and shades by it.
    if (!cloudTemplate) go->transform()->SetPosition(position);
    Cloud* c = go->GetComponent<Cloud>();
    if (!c) c = go->AddComponent<Cloud>();
    c->area = area;
    return c;
}

Cloud* CloudSystem::CreateStorm(const Location& l) {
    const Vector3 at = OpenWorldGenerator::Map2SceneCoordinates(l.Pos()) + Vector3{0, stormHeight, stormNorth};
    // Tested before a slot is cleared, so no cloud is given up for a storm that is not made.
    if (TooFar(at)) return nullptr;
    if (!CanAddCloud()) {
        // A storm takes the first slot's place (its storm count is kept, as it always was).
        if (clouds[0]) Object::Destroy(clouds[0]->gameObject());
        clouds[0] = nullptr;
    }
    Cloud* c = MakeCloud(at, l.area);
    // The four layers are 8, 8, 7 and 7 cells a side, which makes 64 + 28 + 24 + 24 = 140
    // segments.
    c->Create(8, 4, true);
    AddCloud(c);
    return c;
}

Cloud* CloudSystem::CreateClouds(const Location& l, int) {
    if (!CanAddCloud()) return nullptr;
    Vector3 at = OpenWorldGenerator::Map2SceneCoordinates(l.Pos());
    at.y = float(Random::Range(lowest, highestBelow));
    if (TooFar(at)) return nullptr;
    Cloud* c = MakeCloud(at, l.area);
    // The upper bounds are exclusive: 3 to 6 cells wide with 1 to 3 layers.
    c->Create(Random::Range(3, 7), Random::Range(1, 4), false);
    AddCloud(c);
    return c;
}

void CloudSystem::GenerateRandomClouds() {
    firstUpdate = false;
    const int count = Random::Range(0, 7);
    for (int i = 0; i < count && CanAddCloud(); ++i) {
        const Vector3 p = Random::insideUnitSphere();
        Vector3 dir{p.x, 0, p.z};
        // A point almost straight above or below the centre has no usable direction and puts the
        // cloud over the origin.
        dir = dir.magnitude() > 1e-5f ? dir.normalized() : Vector3::zero;
        Vector3 at = dir * (randomStep * float(i + 3));
        // Asked anew for each cloud: once AddCloud has counted a storm, the rest are normal ones.
        const bool makeStorm = stormsNum == 0;
        at.y = makeStorm ? float(lowest) : float(Random::Range(lowest, highestBelow));
        Cloud* c = MakeCloud(at, -1);
        if (makeStorm) c->Create(8, 6, true);
        else c->Create(Random::Range(2, 6), Random::Range(1, 4), false);
        AddCloud(c);
    }
}

Routine CloudSystem::UpdateClouds() {
    if (updatingClouds) co_return;
    updatingClouds = true;
    for (auto& slot : clouds) {
        if (!slot) continue;
        slot->UpdateCloud();
        // Spreads the ray casts and mesh writes over time: at time scale 1, eight clouds take 2 s.
        // A slot may empty during the wait, so each is tested when its turn comes.
        co_await WaitForSeconds{turnEvery * Time::timeScale()};
    }
    updatingClouds = false;
}

float CloudSystem::StormIntensity() {
    if (stormsNum < 1) return 0;
    const Vector3 ref = ReferencePoint();
    float d2 = 0;
    // With a single storm, the transform found by an earlier search is used while it lives,
    // without walking the slots.
    if (stormsNum == 1 && stormTransform) {
        d2 = SquaredDistance(stormTransform->position(), ref);
    } else {
        if (!instance) return 0;
        bool found = false;
        // Starting at 9e6 leaves out storms 3000 or more away, which would give 0 anyway.
        float best = stormReachD2;
        for (const auto& c : instance->clouds) {
            if (!c || !c->storm) continue;
            const float d = SquaredDistance(c->transform()->position(), ref);
            if (d < best) {
                best = d;
                stormTransform = c->transform();
                found = true;
            }
        }
        if (!found) return 0;
        d2 = best;
    }
    // A squared distance of 2.4e6, about 1549 units, gives (2.4e6 - 9e5) / 3e6 = 0.5 and so half
    // strength.
    const float t = (d2 - fullStormD2) / stormFadeD2;
    return t < 0 ? 1.0f : 1.0f - std::min(t, 1.0f);
}

void CloudSystem::ResetForTests() {
    instance = nullptr;
    stormsNum = 0;
    stormTransform = nullptr;
}

REGISTER_TEST_RESET(CloudSystem)

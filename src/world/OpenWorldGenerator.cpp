/*
 * Keeps the sea scene centred on the player, so map, shore, area object and fleets are all placed
 * relative to a scene origin that stands for the player's map position. A frame in which the world
 * was shifted triggers a rebuild: the shift becomes map movement, then the shore, the area object
 * and the fleets follow in that order, since each step relies on the ones before it. Static
 * conversions go through the live instance for the map scale, and the free-water search sees
 * whatever has been placed so far. The sea encounters are started and stepped from here as well.
 */
#include "world/OpenWorldGenerator.h"

#include <array>
#include <cstdio>
#include <string>

#include "frame/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Textures.h"
#include "frame/SoundManager.h"
#include "quests/Mission_Smuggler.h"
#include "screens/Mission_UI.h"
#include "screens/Window_OpenWorldLocations.h"
#include "ships/CameraMovement.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/eParty.h"
#include "ui/SendMessageParams.h"
#include "world/Fleet.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/SpawnTownProtectionFleet.h"

namespace {

// Scene units per map unit when no generator is live.
constexpr float defaultMapScale = 20000;
// The player's area object is built for the nearest place within this range (miles).
constexpr float areaRangeMiles = 25;
// No horizon or land-ho sound this long after the generator started (game seconds).
constexpr float quietStart = 10;
constexpr float shoreHeight = -4;
// A map fleet within this distance of the player's map position is met (map units, 2-D).
constexpr float fleetSearchRadius = 550, fleetSphere = 100;

// The free-point search's directions, in order; the diagonals are 0.7 per axis.
constexpr std::array<Vector3, 8> searchDirections = {
    Vector3(-1, 0, 0),      Vector3(1, 0, 0),      Vector3(0, 0, -1),     Vector3(0, 0, 1),
    Vector3(-0.7f, 0, 0.7f), Vector3(-0.7f, 0, -0.7f), Vector3(0.7f, 0, 0.7f), Vector3(0.7f, 0, -0.7f)};

// The player's distance to a place, for the log.
std::string MilesAway(const Location* l) {
    if (l == nullptr) return "?";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", Map::GetDistanceInMilesFlt(l, Player::mapPos));
    return text;
}

float MapScale() { return OpenWorldGenerator::instance ? OpenWorldGenerator::instance->mapScale : defaultMapScale; }

}  // namespace

void OpenWorldGenerator::Describe(TypeBuilder<OpenWorldGenerator>& type) {
    type.Field("mapTexture", &OpenWorldGenerator::mapTexture)
        .Field("shoreTemplate", &OpenWorldGenerator::shoreTemplate)
        .Field("startPlayer", &OpenWorldGenerator::startPlayer)
        .Field("shoreSize", &OpenWorldGenerator::shoreSize)
        .Field("mapScale", &OpenWorldGenerator::mapScale)
        .Field("topRightCorner", &OpenWorldGenerator::topRightCorner)
        .Field("bottomLeftCorner", &OpenWorldGenerator::bottomLeftCorner)
        .Field("wreckTemplates", &OpenWorldGenerator::wreckTemplates);
}
REGISTER_COMPONENT(OpenWorldGenerator, Component)

Vector3 OpenWorldGenerator::Map2SceneCoordinates(const Vector3& mapPos) {
    // With the player at map (2, 3) and a scale of 20000, the map point (2.05, 2.9) lands at scene
    // (1000, 0, -2000). The result holds only until the player's map position next changes.
    const float s = MapScale();
    return Vector3((mapPos.x - Player::mapPos.x) * s, 0, (mapPos.y - Player::mapPos.y) * s);
}

Vector2 OpenWorldGenerator::Map2Texture(const Vector2& mapPos) const {
    // With the default corners the world is 32.62 map units wide, so the map point (0, 0) gives
    // 17.685 / 32.62 = 0.542 and 13.355 / 32.62 = 0.409.
    const float k = Map2TextureMul();
    return {(mapPos.x - bottomLeftCorner.x) * k, (mapPos.y - bottomLeftCorner.y) * k};
}

bool OpenWorldGenerator::IsLocationSpawned() { return static_cast<bool>(currentLocation); }

Vector3 OpenWorldGenerator::GetLocationPosInScene() {
    if (!instance || !instance->locationGO) return Vector3(0, 0, 0);
    return instance->locationGO->transform()->position();
}

void OpenWorldGenerator::Awake() {
    startScriptTime = Time::time();
    reef = {};
    ReadEncounterConfig();
    // Must be set before Generate, because the static coordinate conversion takes this generator's
    // mapScale through it and would otherwise use the default.
    instance = this;
    if (shoreTemplate) {
        shoreTemplate->SetActive(false);
        GameObject* copy = Object::Instantiate(*shoreTemplate, Vector3(0, shoreHeight, 0), Quaternion::identity);
        shore = copy;
        copy->SetActive(true);
    } else {
        Log::Error("OpenWorldGenerator: no shore template; the shore is not generated");
    }
    UpdateTextureMap();
    // Runs before the start marker is placed, so that the shore, the area object and the first
    // fleets are already there for the free-water search to avoid.
    Generate(true);
    if (startPlayer) {
        const Vector3 p = GetFreeRandomPointAround(Vector3(0, 0, 0), 1300, 100);
        // No free water found: the marker stays where the template put it.
        if (p.sqrMagnitude() >= 1e-10f)
            startPlayer->transform()->SetPosition(p);
        else
            Log::Warning("OpenWorldGenerator: no free water for the fleet's start; it stays where it was");
    }
    StartEncounterTimers();
    Party::SetFriend(playerParty, Player::flag);
}

void OpenWorldGenerator::OnEnable() { startScriptTime = Time::time(); }

void OpenWorldGenerator::Update() {
    // Generate sets the offset back to zero, so one shift causes one rebuild, and frames without a
    // shift skip the costly part.
    if (CameraMovement::worldOffset.sqrMagnitude() >= 1e-10f) Generate(false);
    UpdateEncounters();
}

bool OpenWorldGenerator::PastQuietStart() const { return Time::time() - startScriptTime > quietStart; }

void OpenWorldGenerator::PlayLandHo() const {
    Log::Info("OpenWorld: land ho");
    SoundManager::Play(eSoundFX::land_ho);
}

void OpenWorldGenerator::UpdateTextureMap() {
    // The flag is static and outlives the generator, so a generator created later in the same
    // process does not stamp again.
    if (mapTextureUpdated) return;
    mapTextureUpdated = true;
    if (!mapTexture) return;
    Texture2D& tex = *mapTexture;
    // The 15 x 15 stamp from the texture's corner, centred on each location's pixel.
    std::array<std::array<Color, 15>, 15> stamp;
    // The whole stamp is copied out before any location is drawn, so a location whose square
    // overlaps the corner cannot alter the pattern used for the next one.
    for (int i = 0; i < 15; ++i)
        for (int j = 0; j < 15; ++j) stamp[size_t(i)][size_t(j)] = tex.GetPixel(i, j);
    if (!Map::locations) return;
    // The width scales both axes below, which relies on a square texture.
    const float w = static_cast<float>(tex.width());
    for (const auto& loc : *Map::locations) {
        if (!loc) continue;
        const Vector3 p = loc->Pos();
        const Vector2 t = Map2Texture(Vector2{p.x, p.y});
        for (int a = 0; a < 15; ++a)
            for (int b = 0; b < 15; ++b) {
                // Subtracting 7 puts the middle cell of the stamp on the location: at t.x = 0.5
                // and a width of 1024, the columns run from 505 to 519 around 512.
                const int px = static_cast<int>(t.x * w + float(a) - 7);
                const int py = static_cast<int>(t.y * w + float(b) - 7);
                Color c = tex.GetPixel(px, py);
                // Only the red channel takes the stamp; green, blue and alpha keep what the map
                // texture held.
                c.r = stamp[size_t(a)][size_t(b)].r;
                tex.SetPixel(px, py, c);
            }
    }
}

void OpenWorldGenerator::Generate(bool fromStart) {
    ++rebuildCount;
    const Vector3 off = CameraMovement::worldOffset;
    const Vector3 m = Player::mapPos;
    // The world slides opposite to the player, hence the minus: an offset of 500 in x at a scale
    // of 20000 lowers the map x by 0.025.
    const Vector2 n{m.x - off.x / mapScale, m.y - off.z / mapScale};
    // Comes before all placement below, since scene positions are computed from the player's map
    // position. The offset is cleared right after, or the same shift would be counted again at the
    // next rebuild.
    Player::MoveTo(Vector3(n.x, n.y, m.z), true);
    CameraMovement::worldOffset = Vector3(0, 0, 0);

    int faces = 0;
    if (shore) {
        shore->transform()->SetPosition(Vector3(0, shoreHeight, 0));
        shore->SendMessage("SetCenter", Map2Texture(n));
        // The shore's side as a fraction of the world texture: 2000 / 20000 is 0.1 map units, and
        // 0.1 / 32.62 is about 0.0031.
        shore->SendMessage("SetScaleXZ", shoreSize / mapScale * Map2TextureMul());
        shore->SendMessage("SetSize", shoreSize);
        SendMessageParams p;
        shore->SendMessage("GenerateGround", p);
        // The receiver hands the face count back through the parameter object. Without a shore the
        // count stays 0.
        faces = p.iret1;
        shore->SendMessage("GeneratePalms");
    }
    // The area object is built before the fleets are checked, so that a fleet's search for open
    // water takes the new land into account.
    GenerateLocation(fromStart);
    CheckFleets();
    Mission_UI::EnableMap();
    // Sounds only when a shore without faces gains some. The initial -1 keeps the first build from
    // counting as such a change.
    if (lastShoreMeshFaces == 0 && faces > 0 && PastQuietStart()) PlayLandHo();
    lastShoreMeshFaces = faces;
}

void OpenWorldGenerator::TearDownLocation() {
    // The guards are told while the current location is still set, so callers clear it only after
    // this method returns.
    SpawnTownProtectionFleet::OnDestroyingLocation(currentLocation.get());
    Mission_Smuggler::UnloadLocation();
    if (locationGO) {
        Log::Info("OpenWorld: area " + std::to_string(lastGeneratedLoc) + " unloaded at " +
                  MilesAway(currentLocation.get()) + " miles");
        Object::Destroy(locationGO.get());
    }
    locationGO = nullptr;
}

void OpenWorldGenerator::GenerateLocation(bool fromStart) {
    Location* loc = Map::FindNearestLocationToPlayerPositionPossibleToUncover(areaRangeMiles);
    if (loc == nullptr) {
        if (locationGO) TearDownLocation();
        currentLocation = nullptr;
        return;
    }
    if (loc != currentLocation.get() && locationGO) {
        TearDownLocation();
        currentLocation = nullptr;
    }
    // The same place with a live object is left alone. If its object is gone or was never built,
    // the code goes on and tries again at each rebuild.
    if (loc == currentLocation.get() && locationGO) return;

    currentLocation = loc;
    Window_OpenWorldLocations::location = loc;
    std::string path = "Area/Area_" + std::to_string(loc->area);
    // An area without a template of its own takes its kind's.
    if (!Resources::Resolve(path, {".prefab.json"})) {
        if (loc->IsTown())
            path = loc->party == smugglersParty ? "Area/Area_Town_Smugglers"
                   : loc->party == cannibalParty ? "Area/Area_Town_Cannibals"
                                                                       : "Area/Area_Town";
        else
            path = "Area/Area_Mission";
    }
    // Templates::Get logs a missing template; nothing is then built.
    if (GameObject* original = Templates::Get(path)) {
        GameObject* go = Object::Instantiate(*original, Map2SceneCoordinates(loc->Pos()), Quaternion::identity);
        locationGO = go;
        go->SetActive(true);
        Log::Info("OpenWorld: area " + std::to_string(loc->area) + " loaded from " + path + " at " +
                  MilesAway(loc) + " miles");
    }
    if (!fromStart && loc->IsTown()) Player::SpawnShipsInOpenWorldCreatedTown(loc, locationGO.get());
    // A teardown does not reset lastGeneratedLoc, so leaving area 7 and coming straight back is
    // silent, while a visit to area 9 in between makes 7 sound again.
    if (loc->area != lastGeneratedLoc && PastQuietStart()) PlayLandHo();
    lastGeneratedLoc = loc->area;
    Mission_Smuggler::LoadLocation(loc->area);
}

void OpenWorldGenerator::CheckFleets() {
    const auto fleets = Fleet::GetFleetsAtMap(Player::mapPos);
    if (!fleets) return;
    for (Fleet* f : *fleets) {
        if (f == nullptr || !f->CanSpawn()) continue;
        // Searched one fleet at a time, after the previous one has spawned, so that ships already
        // placed count as obstacles.
        const Vector3 at = GetFreeRandomPointAround(Map2SceneCoordinates(f->mapPos), fleetSearchRadius, fleetSphere);
        // No open water near the fleet: its ships would appear on top of the player at the
        // scene origin. It stays on the map and is met at a later rebuild.
        if (at.sqrMagnitude() < 1e-10f) {
            Log::Warning("OpenWorld: no free water for fleet " + std::to_string(f->uid) + "; it is not spawned");
            continue;
        }
        f->Spawn(at);
    }
}

Vector3 OpenWorldGenerator::GetFreeRandomPointAround(const Vector3& pos, float maxSearchRadius, float sphereRadius) {
    return GetFreeRandomPointAround(false, pos, maxSearchRadius, sphereRadius);
}

Vector3 OpenWorldGenerator::GetFreeRandomPointAround(bool includePos, const Vector3& pos, float maxSearchRadius,
                                                     float sphereRadius) {
    if (sphereRadius <= 10) return Vector3(0, 0, 0);
    // The casts' origin height and length come from the first radius for every pass.
    const float h = sphereRadius + 900;
    // Origin height minus length is -100 whatever the radius, so each sphere's centre sweeps from
    // high above down to 100 below sea level. For a radius of 100 that is from 1000 to -100.
    const float length = sphereRadius + 1000;
    const float d0 = includePos ? 0.0f : 10.0f;
    // What was placed just before (the fleets spawned so far) must be in the way.
    Physics::SyncTransforms();
    // A size is tried at every distance before it shrinks, so wide clearance wins over closeness.
    // From 100 the radii go 100, 80, 64 and so on down to about 10.7, eleven passes in all.
    for (float r = sphereRadius; r > 10; r *= 0.8f) {
        // With a search radius of 550 the distances are 10, 60, up to 510, which makes at most 88
        // casts per pass.
        for (float d = d0; d < maxSearchRadius; d += 50) {
            for (const Vector3& u : searchDirections) {
                const Vector3 at(pos.x + d * u.x, h, pos.z + d * u.z);
                RaycastHit hit;
                // All layers count, so whatever the cast can hit rules the point out, not just
                // land. The returned point is put at sea level, not at the cast's height.
                if (!Physics::SphereCast(at, r, Vector3(0, -1, 0), hit, length, Physics::AllLayers))
                    return Vector3(at.x, 0, at.z);
                // At the centre itself one direction is enough.
                if (d == 0) break;
            }
        }
    }
    return Vector3(0, 0, 0);
}

Vector3 OpenWorldGenerator::GetRandomPointAround(const Vector3& pos, float radius) {
    // Both parts are at least 1, so the vector is never zero when normalized; the signs are drawn
    // separately to reach all four quadrants. Drawing 30 and 40 gives (0.6, 0, 0.8), and a radius
    // of 500 then adds (300, 0, 400).
    const float a = Random::Range(1.0f, 100.0f);
    const float b = Random::Range(1.0f, 100.0f);
    Vector3 v = Vector3(a, 0, b).normalized();
    if (Random::Range(0, 2) == 1) v.x = -v.x;
    if (Random::Range(0, 2) == 1) v.z = -v.z;
    return pos + v * radius;
}

bool OpenWorldGenerator::IsPointOnIsland(const Vector3& p) {
    // The mask is looked up on first use, and again while the layer has no name yet.
    if (islandLayerMask == 0) islandLayerMask = LayerMask::GetMask({"Island"});
    // A mask of 0 would match no layer, so the answer is no island until the layer can be found.
    if (islandLayerMask == 0) return false;
    // The ray starts at 900 and is 900 long, so it ends at sea level, and ground lying wholly
    // under water does not count as island.
    return Physics::Raycast(Vector3(p.x, 900, p.z), Vector3(0, -1, 0), 900, islandLayerMask);
}

// The statics outlive any single generator, so without a reset one test's location, counters and
// flags would carry over into the next.
REGISTER_TEST_RESET(OpenWorldGenerator)

#pragma once
// The open-world streaming of the sea scene, on the open-world root object: it turns the
// floating origin's shifts into the player's movement on the world map, rebuilds the
// shore around the new map position, builds the object of the nearest area within 25
// miles and removes it beyond, spawns the map fleets the player reached, and converts
// between map, scene and texture coordinates. It also owns the free-point search and the
// island test. Each frame it also runs the sea encounters (other ships, reefs, the
// floating crate, the survivors, the wreck, ships aground, the player's ships left
// behind; OpenWorldEncounters.cpp). One per sea scene; the statics are process-wide.
// Game thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/eSoundFX.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class GameObject;
class Location;
class Ship;
class Texture2D;
template <class T> class TypeBuilder;

class OpenWorldGenerator : public Component {
public:
    // ---- Coordinates -------------------------------------------------------------------
    // The scene position of a map point: ((m.x - mapPos.x) x 20000, 0, (m.y - mapPos.y) x
    // 20000); map y is scene z.
    static Vector3 Map2SceneCoordinates(const Vector3& mapPos);
    // A scene position in map units (p / mapScale).
    Vector2 Scene2Map(const Vector2& p) const { return {p.x / mapScale, p.y / mapScale}; }
    // Texture coordinates of the world square (both axes by its x extent).
    Vector2 Map2Texture(const Vector2& mapPos) const;
    float Map2TextureMul() const { return 1.0f / (topRightCorner.x - bottomLeftCorner.x); }

    // ---- Area objects ------------------------------------------------------------------
    static bool IsLocationSpawned();
    // The scene position of the live generator's area object; (0, 0, 0) without one.
    static Vector3 GetLocationPosInScene();

    // Moves the map position by the accumulated origin shift and rebuilds the
    // surroundings: shore, area object, fleets.
    void Generate(bool fromStart);
    void GenerateLocation(bool fromStart);
    void CheckFleets();
    // Stamps the locations into the world texture, once per process.
    void UpdateTextureMap();

    // ---- Searches ----------------------------------------------------------------------
    // Open water near pos: downward sphere casts along eight fixed directions at growing
    // distances, the sphere shrinking by 0.8 each pass while above 10. (0, 0, 0) when
    // nothing is free or the sphere is 10 or less; callers read that as no point.
    static Vector3 GetFreeRandomPointAround(const Vector3& pos, float maxSearchRadius, float sphereRadius);
    static Vector3 GetFreeRandomPointAround(bool includePos, const Vector3& pos, float maxSearchRadius,
                                            float sphereRadius);
    // pos plus radius times a random horizontal unit vector.
    static Vector3 GetRandomPointAround(const Vector3& pos, float radius);
    // Whether a ray from (p.x, 900, p.z) straight down over 900 units hits the layer
    // "Island"; p.y plays no part.
    static bool IsPointOnIsland(const Vector3& p);

    // ---- Encounters (OpenWorldEncounters.cpp) ------------------------------------------
    // The other ship of a slot: frees a slot whose ship strayed beyond 1300 of the origin,
    // else spawns a merchant, warship, whaler or ghost ship 900 ahead of the active ship.
    void OtherShip(int slot);
    // A group of up to three reefs 1000 ahead, once the last group's anchor lies 1500
    // behind.
    void GenerateReef();
    // Keeps the one floating crate within 1200 of the active ship.
    void GenerateFloatingCrate();
    // Keeps the one survivor boat within 1100 of the active ship; sets its own timer.
    void GenerateSurvivors();
    // Removes wrecks left 2500 behind and places a new one beside a shore when none is.
    void GenerateWreck();
    // A wreck beside the shore met by a sphere cast across the bearing (radians) 1400 out.
    bool TryCreateAtAngle(float bearing);
    void CreateWreck(const Vector3& p);
    // Destroys the other ships that stand on an island.
    void CheckShips();
    // Sends one of the player's ships left farther than 1500 behind to a town.
    void CheckPlayerShips();
    // The looted wreck stays until far away; the next wreck may come once both are gone.
    static void LootWreck();
    // The number of other-ship slots a configured count gives: a negative count is none,
    // and a count above maxOtherShips is cut to it (the slots are an array).
    static int BoundOtherShipCount(int configured);
    static constexpr int maxOtherShips = 16;

    void Awake() override;
    void OnEnable() override;
    // When the world was shifted, Generate(false); then the encounter steps.
    void Update() override;

    static void Describe(TypeBuilder<OpenWorldGenerator>& type);

    // ---- Fields ------------------------------------------------------------------------
    std::shared_ptr<Texture2D> mapTexture;
    static inline bool mapTextureUpdated = false;
    Ref<GameObject> shoreTemplate;
    Ref<GameObject> shore;
    Ref<GameObject> startPlayer;
    float shoreSize = 2000;
    float mapScale = 20000;
    Vector2 topRightCorner{14.935f, 19.265f};
    Vector2 bottomLeftCorner{-17.685f, -13.355f};
    float startScriptTime = 0;
    int32_t lastShoreMeshFaces = -1;
    int32_t lastGeneratedLoc = -1;
    Ref<GameObject> locationGO;

    static inline Ref<OpenWorldGenerator> instance;
    // The location whose area object is live, or none.
    static inline Ref<Location> currentLocation;
    static inline int islandLayerMask = 0;
    // Counts the rebuilds of the surroundings (Generate); a quest object that found no
    // free water waits for the next one.
    static inline int32_t rebuildCount = 0;

    // ---- Encounter fields (scene units, seconds of game time) ---------------------------
    int otherShipCount = 5;
    std::array<int, 5> otherShipChance{100, 70, 50, 25, 10};
    float otherShipNextDelay = 50.2f;
    int otherShipCivilChance = 50;
    std::vector<Ref<Ship>> otherShipArr;
    float sTime = 0;
    float gTime = 0;
    float suTime = 0;
    float wTime = 0;
    float checkShipTime = 0;
    // The live reef group; slot 0 is its anchor.
    std::array<Ref<GameObject>, 3> reef;
    static inline int ghostShipCounter = 5;
    static inline int whalerCounter = 4;
    static inline Ref<GameObject> floatingCrateTemplate;
    static inline Ref<GameObject> floatingCrate;
    static inline std::array<Ref<GameObject>, 5> survivorTemplates;
    static inline bool survivorTemplatesLoaded = false;
    static inline Ref<GameObject> survivor;
    std::vector<Ref<GameObject>> wreckTemplates;
    static inline Ref<GameObject> wreck;
    static inline Ref<GameObject> lootedWreck;
    Ref<Ship> ship;

    static void ResetForTests() {
        instance = nullptr;
        currentLocation = nullptr;
        islandLayerMask = 0;
        rebuildCount = 0;
        mapTextureUpdated = false;
        ghostShipCounter = 5;
        whalerCounter = 4;
        floatingCrateTemplate = nullptr;
        floatingCrate = nullptr;
        survivorTemplates = {};
        survivorTemplatesLoaded = false;
        survivor = nullptr;
        wreck = nullptr;
        lootedWreck = nullptr;
    }

private:
    // The encounter parts of creation: the configuration overrides, then the timers and
    // counters.
    void ReadEncounterConfig();
    void StartEncounterTimers();
    // The encounter steps of one frame, on their timers.
    void UpdateEncounters();
    // The ship wave: the guards, then each slot by its chance.
    void ShipWave();
    // The area object lies within range of the scene origin.
    bool AreaObjectWithin(float range) const;
    // p = the active ship's position + forward x F + right x R, moved to free water; (0,
    // 0, 0) for no place.
    static Vector3 PlaceAhead(const Ship& s, float forward, float right, float searchRadius, float sphere);
    // Moves a crate or survivor boat left farther than leftBehind to free water `forward`
    // ahead of the ship and up to `aside` to either side, then calls it over the horizon.
    void KeepAhead(GameObject& object, const Ship& s, float leftBehind, float forward, int aside, const char* kind,
                   eSoundFX sound) const;
    // A horizon sound, after the quiet start only.
    void PlayHorizon(eSoundFX sound) const;
    // The quiet start: no horizon or land-ho sound in the first 10 s.
    bool PastQuietStart() const;
    void PlayLandHo() const;
    // Removes the area object with the town's guards and the smugglers' meeting.
    void TearDownLocation();
};

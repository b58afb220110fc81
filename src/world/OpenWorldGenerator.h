#pragma once
// The open-world streaming of the sea scene, on the open-world root object: it turns the
// floating origin's shifts into the player's movement on the world map, rebuilds the
// shore around the new map position, builds the object of the nearest area within 25
// miles and removes it beyond, spawns the map fleets the player reached, and converts
// between map, scene and texture coordinates. It also owns the free-point search and the
// island test. One per sea scene; the statics are process-wide. Game thread only.
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class GameObject;
class Location;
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

    void Awake() override;
    void OnEnable() override;
    // When the world was shifted, Generate(false).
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

    static void ResetForTests() {
        instance = nullptr;
        currentLocation = nullptr;
        islandLayerMask = 0;
        mapTextureUpdated = false;
    }

private:
    // The quiet start: no horizon or land-ho sound in the first 10 s.
    bool PastQuietStart() const;
    void PlayLandHo() const;
    // Removes the area object with the town's guards and the smugglers' meeting.
    void TearDownLocation();
};

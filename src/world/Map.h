#pragma once
// The world-map screen's component of the sea scene: while its screen object is on it is
// `instance`, and it builds the registry of the scene's locations once per scene. The
// registry is static so that records and goods can look up the player's area.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Location;
template <class T> class TypeBuilder;

class Map : public Component {
public:
    // Fills `locations` from the scene objects tagged "Location".
    static void InitLocations();
    // The first registered location of the area, or none.
    static Location* GetLocation(int area);
    // The areas of the known towns owned by the player or a nation (party 12 or lower), in
    // registry order; none (not an empty list) when there is none.
    static std::optional<std::vector<int>> GetTownsForEconomy();
    // The area of a random free island (IsLocationFreeIslandArea), -1 when there is none.
    static int GetRandomFreeIslandArea();
    // A place that is not a town, may hold a treasure, is no side-quest base, is not hidden
    // by quests, holds no treasure yet, carries no quest marker and is not the smugglers'
    // meeting place.
    static bool IsLocationFreeIslandArea(const Location* l);

    // Map units to miles and back, by the current screen's `mileMul` (55.3 without a
    // screen).
    static float Map2Miles(float p);
    static float Miles2Map(float p);
    // The location nearest to Player::mapPos among those strictly closer than the range
    // (miles); of two at the same distance the earlier in the registry. None without one.
    static Location* FindNearestLocationToPlayerPosition(float rangeInMiles);
    // The areas of the free islands strictly inside the circle whose diameter joins the two
    // areas' locations, in registry order; none when there is none or a location is missing.
    static std::optional<std::vector<int>> GetFreeMissionLocationBetween(int area1, int area2);
    // After a match: BackFromSessionMenu (5) destroys the locations kept for the match
    // shop; any other result keeps them again when a map screen exists.
    static void BackFromMulti(int result);

    // Component fields by name (mileMul).
    static void Describe(TypeBuilder<Map>& type);

    // Opening: the registry is built once per scene, the game runs at speed 1; closing
    // restores the speed it had before.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static inline Ref<Map> instance;
    // All locations of the world map; none before the map is set up.
    static inline std::optional<std::vector<Ref<Location>>> locations;
    // The holder of the locations kept for the match lobby's shop, or none.
    static inline Ref<GameObject> groupLocationsForMultiShop;

    // Miles per map unit.
    float mileMul = 55.3f;
    // The game speed before the map opened; -1 before the first opening.
    float timeScaleBeforeMap = -1.0f;

    static void ResetForTests();

private:
    // Moves every registered location under the holder object that survives scene loads.
    static void KeepLocationsForMultiShop();
    // Destroys the kept locations and the holder, and drops the registry.
    static void DestroyLocationsForMultiShop();

    bool locationsInitialized = false;
};

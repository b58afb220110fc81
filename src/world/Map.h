#pragma once
// The world-map screen's component of the sea scene: while its screen object is on it is
// `instance`, and it builds the registry of the scene's locations once per scene. The
// registry is static so that records and goods can look up the player's area.
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Location;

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

    void OnEnable() override;
    void OnDestroy() override;

    static inline Ref<Map> instance;
    // All locations of the world map; none before the map is set up.
    static inline std::optional<std::vector<Ref<Location>>> locations;

    static void ResetForTests();

private:
    bool locationsInitialized = false;
};

#pragma once
// The world-map screen's component of the sea scene and the registry of the world's
// locations: while its screen object is on it is `instance`, and each opening rebuilds the
// registry of the scene's markers. The registry, the distances in miles, the nearest-place
// searches and the random pickers are statics, used by every subsystem. Game thread only.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Fleet;
class GameObject;
class Location;
template <class T> class TypeBuilder;

class Map : public Component {
public:
    // ---- Registry -------------------------------------------------------------------------
    // Rebuilds `locations` from the active scene objects tagged "Location", in the engine's
    // order, making the screen's object active first (the markers are below it) and
    // creating each marker's Location once.
    static void InitLocations();
    // The first registered location of the area, or none.
    static Location* GetLocation(int area);
    // The registry itself; none before the first build.
    static std::optional<std::vector<Ref<Location>>>& GetAllLocations() { return locations; }
    // Location::GetName of the area's location, or the empty text.
    static std::string GetLocationName(int area);
    // Location::Pos of the area's location, or (0, 0, 0).
    static Vector3 GetLocationPos(int area);

    // ---- Units and distances ----------------------------------------------------------
    // Map units to miles and back, by the current screen's `mileMul` (55.3 without a
    // screen).
    static float Map2Miles(float p);
    static float Miles2Map(float p);
    // Whole miles between two areas' locations (truncated toward zero); 0 when either is
    // missing (the open sea -1 has none).
    static int GetDistanceInMiles(int area1, int area2);
    static int GetDistanceInMiles(const Location* l1, const Location* l2);
    // Miles between two locations, or a location and a map position; 0 without a location.
    static float GetDistanceInMilesFlt(const Location* l1, const Location* l2);
    static float GetDistanceInMilesFlt(const Location* l, const Vector3& mapPos);
    // Every location strictly nearer than the range (miles) to Player::mapPos, in registry
    // order; an empty list without a registry.
    static std::vector<Location*> GetLocationsInRangeMiles(float rangeInMiles);

    // ---- Nearest searches --------------------------------------------------------------
    // All three: the location nearest to Player::mapPos among those strictly closer than
    // the range (miles); of two at the same distance the earlier in the registry. None
    // without one.
    static Location* FindNearestLocationToPlayerPosition(float rangeInMiles);
    // Skips places hidden by quests unless known or unlocked.
    static Location* FindNearestLocationToPlayerPositionPossibleToUncover(float rangeInMiles);
    // Only known towns that hold a ship of the player's or that the player can sail to.
    static Location* FindNearesAvailableTownToPlayerPosition(float rangeInMiles);

    // ---- Pickers: a random candidate (registry order, engine's generator) --------------
    // A town the player does not know that quests do not hide.
    static Location* GetRandomUncoveredTown();
    // A known nation town (party 12 or lower, the player's conquests included).
    static Location* GetRandomKnownTown();
    // A known nation town whose civil fleet the player could still intercept; logs the
    // candidates.
    static Location* GetRandomKnownTownForCivilFleet();
    // The areas of the known nation towns in registry order; none (not an empty list)
    // when there is none.
    static std::optional<std::vector<int>> GetTownsForEconomy();
    // The giver's base; none for eSideQuestsGiver none.
    static Location* GetSideQuestsGiverBaseLocation(int giver);
    // A free treasure island less than 5 map units from the town; -1 when there is none.
    static int GetRandomTreasureIslandLocationAround(const Location* town);
    // The area of a random free island (IsLocationFreeIslandArea), -1 when there is none.
    static int GetRandomFreeIslandArea();
    // A place that is not a town, may hold a treasure, is no side-quest base, is not hidden
    // by quests, holds no treasure yet, carries no quest marker and is not the smugglers'
    // meeting place.
    static bool IsLocationFreeIslandArea(const Location* l);
    // Locations whose party after creation is p; one hidden by quests counts only when
    // includeHidden is set or it is known or unlocked.
    static int CountLocationsOfParty(int party, bool includeHidden);
    // The areas of the free islands strictly inside the circle whose diameter joins the two
    // areas' locations, in registry order; none when there is none or a location is missing.
    static std::optional<std::vector<int>> GetFreeMissionLocationBetween(int area1, int area2);
    // Logs the town numbers 100 to 199 that no location uses (a developer aid).
    static void PrintFreeTowns();

    // ---- Selection on the screen --------------------------------------------------------
    // Shows the description window of the selected place or fleet (the screen's panel).
    static void ShowDescriptionWindow();

    // After a match: BackFromSessionMenu (5) destroys the locations kept for the match
    // shop; any other result keeps them again when a map screen exists.
    static void BackFromMulti(int result);

    // Component fields by name (mileMul, show, hide).
    static void Describe(TypeBuilder<Map>& type);

    // Opening: the registry is rebuilt, the game runs at speed 1; closing restores the
    // speed it had before.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static inline Ref<Map> instance;
    // The map's show or hide switch is in progress (the quest engine waits it out).
    bool busy = false;
    // All locations of the world map; none before the map is set up.
    static inline std::optional<std::vector<Ref<Location>>> locations;
    // The holder of the locations kept for the match lobby's shop, or none.
    static inline Ref<GameObject> groupLocationsForMultiShop;
    // The place or fleet selected on the screen.
    static inline Ref<Location> activeLocation;
    static inline Ref<Fleet> activeFleet;

    // Miles per map unit.
    float mileMul = 55.3f;
    // Shown, respectively hidden, when the description window opens.
    std::vector<Ref<GameObject>> show;
    std::vector<Ref<GameObject>> hide;
    // The game speed before the map opened; -1 before the first opening.
    float timeScaleBeforeMap = -1.0f;

    static void ResetForTests();

private:
    // Moves every registered location under the holder object that survives scene loads.
    static void KeepLocationsForMultiShop();
    // Destroys the kept locations and the holder, and drops the registry.
    static void DestroyLocationsForMultiShop();

    // True while InitLocations switches the screen's object on from its own OnEnable.
    static inline bool building_ = false;
};

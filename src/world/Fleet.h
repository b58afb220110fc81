#pragma once
// An AI fleet of the world map: a marker object that survives scene loads and stays
// inactive but while the map shows it, carrying this component. Fleets set out from the
// route node next to their town, sail toward it while game hours pass on the map and turn
// into ships when the player meets them at sea. The static registry owns the list of
// fleets and their text field in the save record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "ships/ShipsList.h"

class Location;
template <class T> class TypeBuilder;

class Fleet : public Component {
public:
    // ---- Registry ----------------------------------------------------------------------
    // Adds f unless registered: into the first empty slot (a destroyed fleet's slot counts
    // as empty), else the registry grows by 8 slots; with no registry one of 8 is made.
    static void Register(Fleet* f);
    // Removes f: the last slot's entry moves into f's slot, the registry shrinks by one
    // and f's marker object is destroyed. Nothing for none, no registry, or unregistered.
    static void RemoveFleet(Fleet* f);
    // RemoveFleet for every live fleet whose destination is the area, last slot first.
    static void RemoveFleetsWithDestination(int area);
    // RemoveFleet for every live fleet, from the last slot to the first.
    static void ClearAllFleets();
    static void ClearAllMembers();
    static int GetCount();
    static int GetMilitaryCount();
    static Fleet* GetFleetByUID(int uid);
    static Fleet* GetFleetHeadingTo(int area);
    // The first live fleet whose destination is the area and that has arrived there.
    static Fleet* GetFleetInTown(int area);
    // Every live fleet that has arrived in the area; none when there is none.
    static std::optional<std::vector<Fleet*>> GetFleetsInTown(int area);
    // Every live fleet less than 0.1 map units (2-D) from mapPos; none when there is none.
    static std::optional<std::vector<Fleet*>> GetFleetsAtMap(const Vector3& mapPos);
    // A live fleet lies closer than range (2-D) to mapPos.
    static bool IsFleetAround(const Vector3& mapPos, float range);
    // A uid no live fleet uses, drawn from the game time.
    static int GetFreeUID();

    // ---- Creation ------------------------------------------------------------------------
    // A fleet of the town's former owner heading to it from the route node that leads to
    // it; none (and an error logged) without the town, its node or a start node.
    static Fleet* CreateFleetHeadingTo(int destArea, bool military);
    static Fleet* CreateMilitaryFleetHeadingTo(int area) { return CreateFleetHeadingTo(area, true); }
    static Fleet* CreateCivilFleetHeadingTo(int area) { return CreateFleetHeadingTo(area, false); }
    // A quest's fleet from the start place to a destination its node leads to (a negative
    // destination: standing in the start town), with the given ship types (a negative id
    // is drawn); its uid, or -1 with the reason logged.
    static int CreateFleet(bool military, int party, int startArea, int destinationArea,
                           const std::vector<int>& shipsIds);
    // Fills the ship list: 2 to 6 warships by the day for a military fleet, 1 or 2
    // merchants for a civil one, all of the fleet's party.
    void Generate();

    // Arrived and standing in its destination town. Every test of arrival uses this one
    // rule (day 0 counts), so an arrived fleet never sails on and restarts its siege.
    bool IsInTown() const { return arrivedDay >= 0; }
    // The days a siege lasts before the town is lost: "FleetSiegeDays", else 8.
    static int GetMilitaryFleetSiegeDays();

    // A ship of the fleet sank or was taken: a fleet of fewer than 2 ships is removed,
    // else one ship of that type leaves its list.
    void RemoveShip(int typeId);

    // Marks every fleet as not present in the sea scene.
    static void UnspawnFleets();
    // Not in the sea scene yet.
    bool CanSpawn() const { return !spawned; }
    // Makes the fleet's ships around the scene point and marks it spawned; each ship
    // points back to this fleet.
    void Spawn(const Vector3& scenePos);
    // Whether a fleet that set out now toward the town could still be met before it
    // arrives; false without the town, its route node or the start node's location.
    static bool IsFleetDestinationInterceptableFromCurrentPlayerPosition(int destArea);
    // Clears every fleet's planned interception.
    static void ClearMapDestination();
    // Where the player meets the fleet: where it will be after half the hours the player
    // needs to sail to where it is now; plans those hours as its interceptTime.
    Vector3 FindInterceptPoint();
    // The map's selection of the fleet: its description, and the voyage set to meet it
    // (or to its town when it would arrive first). Also the "Click" message of a marker.
    void Click();

    // ---- Map display ---------------------------------------------------------------------
    // The map opens: every fleet under way is shown on the chart at its map position, with
    // the mark the quests give it.
    static void Show();
    // The map closes: every marker leaves the chart, hidden, surviving scene loads.
    static void Hide();
    std::string GetFleetName() const;

    // ---- Movement --------------------------------------------------------------------------
    // Move(hours) for every live fleet that is not spawned.
    static void MoveFleets(int hours);
    // Sails toward the destination by `speed` miles per hour for the hours (the whole hours
    // of a planned interception instead, which it consumes); arrives when within one step.
    void Move(int hours);
    // Marker local position and mapPos = (p.x, p.y, 0).
    void SetPos(const Vector3& p);
    // At the destination: a civil fleet is removed, a military one records the day.
    void Arrived();
    // Whole hours to the destination at `speed`; 10000 without the destination.
    int HoursToDestination() const;
    // Kind, destination and hours to it, for the map's panels.
    std::string GetDescription() const;

    // ---- Save field ----------------------------------------------------------------------
    // All live fleets as one ','-terminated text without ';' ("0" without fleets).
    static std::string GetSaveString();
    // Removes all fleets and rebuilds them from a text of GetSaveString.
    // False when the text could not be read whole (the whole fleets are kept).
    static bool LoadFromString(const std::string& s);

    // A copy of the marker template "Fleet" or "FleetCivil" (a plain object carrying the
    // component when the template is missing): inactive, surviving scene loads.
    static Fleet* CreateMarker(bool military);

    static void Describe(TypeBuilder<Fleet>& type);

    // Most fleets and ships a fleet that the save field may hold: a damaged or hostile
    // field is cut there (the rest of it is skipped) instead of growing the registry.
    static constexpr int maxSavedFleets = 256;
    static constexpr int maxSavedShips = 64;

    // For tests: removes every fleet and drops the registry.
    static void ResetForTests();

    // ---- Fields ------------------------------------------------------------------------
    int32_t destinationArea = 0;
    int32_t party = 0;
    Vector3 mapPos{0, 0, 0};
    bool military = false;
    int32_t arrivedDay = -1;
    ShipsList ships;
    int32_t uid = 0;
    bool spawned = false;
    float interceptTime = -1.0f;

    static inline float speed = 3.0f;
    // The registry; may hold empty slots (none before the first Register).
    static inline std::optional<std::vector<Ref<Fleet>>> fleets;
    // The quests' marks placed on the fleets' markers by Show, removed by Hide.
    static inline std::vector<Ref<GameObject>> particlesOnMap;
};

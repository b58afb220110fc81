#pragma once
// An AI fleet of the world map: a marker object that survives scene loads and stays
// inactive, carrying this component. The static registry owns the list of fleets and
// their text field in the save record.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "ships/ShipsList.h"

class Fleet : public Component {
public:
    // ---- Registry ----------------------------------------------------------------------
    // Adds f unless registered: into the first empty slot (a destroyed fleet's slot counts
    // as empty), else the registry grows by 8 slots; with no registry one of 8 is made.
    static void Register(Fleet* f);
    // Removes f: the last slot's entry moves into f's slot, the registry shrinks by one
    // and f's marker object is destroyed. Nothing for none, no registry, or unregistered.
    static void RemoveFleet(Fleet* f);
    // RemoveFleet for every live fleet, from the last slot to the first.
    static void ClearAllFleets();
    static void ClearAllMembers();
    static int GetCount();
    static int GetMilitaryCount();
    static Fleet* GetFleetByUID(int uid);
    static Fleet* GetFleetHeadingTo(int area);
    // The first live fleet whose destination is the area and that arrived after day 0.
    static Fleet* GetFleetInTown(int area);
    // Every live fleet less than 0.1 map units (2-D) from mapPos; none when there is none.
    static std::optional<std::vector<Fleet*>> GetFleetsAtMap(const Vector3& mapPos);
    // A live fleet lies closer than range (2-D) to mapPos.
    static bool IsFleetAround(const Vector3& mapPos, float range);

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
    static void LoadFromString(const std::string& s);

    // Creates an inactive marker object that survives scene loads, carrying a Fleet.
    static Fleet* CreateMarker(bool military);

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
};

#pragma once
// The schedule of the military fleets that come to take back conquered towns, and its
// field in the save record. Static state, lives for the process.
#include <cstdint>
#include <string>
#include <vector>

class FleetManager {
public:
    // The day of the next military fleet generation in decimal.
    static std::string SaveToString();
    // Sets the next generation day; an empty text or one that is not a number gives 0.
    static void LoadFromString(const std::string& s);
    // The player's towns that a military fleet may attack, in the order of his list. With
    // skipDelayAndFleet the delay after conquest and a fleet already under way do not
    // count; quests' disabled destinations, a fort above level 5 and a former owner left
    // without any town always protect (unless the settings switch those off).
    static std::vector<int> GetTownsPossibleToAttackByFleet(bool skipDelayAndFleet);
    // New game: no fleet scheduled (-1).
    static void ClearAllMembers() { nextFleetGenerateDay = -1; }
    static void ResetForTests() { nextFleetGenerateDay = -1; }

    // -1 none scheduled, 0 schedule at the next check, above 0 the day of the next fleet.
    static inline int32_t nextFleetGenerateDay = -1;
};

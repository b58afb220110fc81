#pragma once
// The schedule of the military fleets that come to take back conquered towns, and its
// field in the save record. The schedule is static and lives for the process; the
// component sits in the sea scene and runs one scheduling step shortly after each start.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

class Routine;

class FleetManager : public Component {
public:
    // The day of the next military fleet generation in decimal.
    static std::string SaveToString();
    // Sets the next generation day; an empty text or one that is not a number gives 0.
    // False when the text is not a day number (the day is then 0).
    static bool LoadFromString(const std::string& s);
    // The player's towns that a military fleet may attack, in the order of his list. With
    // skipDelayAndFleet the delay after conquest and a fleet already under way do not
    // count; quests' disabled destinations, a fort above level 5 and a former owner left
    // without any town always protect (unless the settings switch those off).
    static std::vector<int> GetTownsPossibleToAttackByFleet(bool skipDelayAndFleet);
    // One scheduling step: with no military fleet at sea, draws the day of the next one
    // when none is due, and on or after that day sends one to a random attackable town
    // (not while the player is at or comes from a side-quest giver's base).
    static void ProcessGenerateFleet();
    // New game: no fleet scheduled (-1).
    static void ClearAllMembers() { nextFleetGenerateDay = -1; }
    static void ResetForTests() { nextFleetGenerateDay = -1; }

    // Waits 27 frames, then ProcessGenerateFleet once.
    void Start() override;

    // -1 none scheduled, 0 schedule at the next check, above 0 the day of the next fleet.
    static inline int32_t nextFleetGenerateDay = -1;

private:
    Routine StartRoutine();
};

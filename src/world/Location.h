#pragma once
// A place of the world map (a town or an island of missions), placed in the sea scene on
// an object tagged "Location"; the world map keeps the registry of them.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

template <class T> class TypeBuilder;

class Location : public Component {
public:
    // The location's type is town (1).
    bool IsTown() const { return type == 1; }
    // The base of a side-quest giver.
    bool IsSideQuestsBase() const { return sideQuestsGiverBase != 0; }
    // Gives the location the party it had before any conquest.
    void RestoreOriginalParty() { party = originalParty; }
    // The position on the world map: the marker's local (x, y), z 0.
    Vector3 Pos() const;
    // Places a copy of the match map template "Area/Area_Multiplayer_" + mType at the
    // scene origin, for a town turned about the vertical axis by area x 30 degrees; a
    // missing template places nothing.
    void StartMissionMulti(int mType);

    // The scene fields below, by name.
    static void Describe(TypeBuilder<Location>& type);

    // The name shown; "Town" when the scene sets none (mission places get generated ones).
    std::string lName = "Town";
    // Area number.
    int32_t area = 0;
    // Owning party (eParty) and the party before any conquest.
    int32_t party = 0;
    int32_t originalParty = 0;
    // eLocSize.
    int32_t size = 0;
    // eLoc: mission 0, town 1.
    int32_t type = 0;
    // eSideQuestsGiver: whose base this is (none 0, Ghost 1, Merchant 2).
    int32_t sideQuestsGiverBase = 0;
    // ePremiumMap: the premium map that uncovers this town when the player gets it.
    int32_t premiumMap = 0;
    // The place may hold a treasure (a free island when nothing else claims it).
    bool treasureIsland = true;
    // The place stays off the map until quests unlock it.
    bool hiddenByQuests = false;
    // Clouds over this island are storm clouds.
    bool storm = false;
};

#pragma once
// The marker effect the world map shows on a location (Player::ShowLocationParticles and
// the quest engines' GetLocationSelectionOnMap); num means no marker.
#include "platform/core/ToInt.h"

enum class eParticleSelection : int {
    mission = 0,
    baseUnderSiege = 1,
    passenger = 2,
    quest = 3,
    sideQuest = 4,
    num = 5,
};

// "No marker" (eParticleSelection::num), as the map and the quest engines answer it.
inline constexpr int noParticleSelection = ToInt(eParticleSelection::num);

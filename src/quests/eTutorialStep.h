/*
 * Pairs the numeric tutorial steps with a compile-time table of their names, so that a step can be
 * held as a number and spelled as text.
 */
#pragma once
// The tutorial's steps, saved as numbers in the tutorial record and named in the quest
// project ("Step", "StartStep" properties).
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "quests/EnumNames.h"

// The values are written out because saved records hold them: a stored 14 means anchorTown just as
// long as that number stays with it. A new step takes the next free number, 26, and leaves the
// others unchanged.
enum class eTutorialStep : int32_t {
    none = 0,
    raiseSails = 1,
    steerShip = 2,
    openMap = 3,
    openMenu = 4,
    openCurrentTask = 5,
    openAbordage = 6,
    crewExchange = 7,
    openFlag = 8,
    openCaptains = 9,
    openCannons = 10,
    openFleet = 11,
    openBuildings = 12,
    openShipyard = 13,
    anchorTown = 14,
    openShipInfo = 15,
    renameShip = 16,
    shipRenamed = 17,
    openShop = 18,
    openUpgrade = 19,
    shotCannons = 20,
    clickCannonballs = 21,
    clickBombs = 22,
    shootMortar = 23,
    speedUpOrPause = 24,
    openTavern = 25,
};

template <>
struct Qorquest::EnumNames<eTutorialStep> {
    // The extent has to grow with the enumeration: the values 0 to 25 make 26 pairs. One pair too
    // many fails to compile, but one too few compiles and leaves a last entry with an empty name
    // and the value none.
    static constexpr std::array<std::pair<std::string_view, eTutorialStep>, 26> members = {{
        {"none", eTutorialStep::none},
        {"raiseSails", eTutorialStep::raiseSails},
        {"steerShip", eTutorialStep::steerShip},
        {"openMap", eTutorialStep::openMap},
        {"openMenu", eTutorialStep::openMenu},
        {"openCurrentTask", eTutorialStep::openCurrentTask},
        {"openAbordage", eTutorialStep::openAbordage},
        {"crewExchange", eTutorialStep::crewExchange},
        {"openFlag", eTutorialStep::openFlag},
        {"openCaptains", eTutorialStep::openCaptains},
        {"openCannons", eTutorialStep::openCannons},
        {"openFleet", eTutorialStep::openFleet},
        {"openBuildings", eTutorialStep::openBuildings},
        {"openShipyard", eTutorialStep::openShipyard},
        {"anchorTown", eTutorialStep::anchorTown},
        {"openShipInfo", eTutorialStep::openShipInfo},
        {"renameShip", eTutorialStep::renameShip},
        {"shipRenamed", eTutorialStep::shipRenamed},
        {"openShop", eTutorialStep::openShop},
        {"openUpgrade", eTutorialStep::openUpgrade},
        {"shotCannons", eTutorialStep::shotCannons},
        {"clickCannonballs", eTutorialStep::clickCannonballs},
        {"clickBombs", eTutorialStep::clickBombs},
        {"shootMortar", eTutorialStep::shootMortar},
        {"speedUpOrPause", eTutorialStep::speedUpOrPause},
        {"openTavern", eTutorialStep::openTavern},
    }};
};

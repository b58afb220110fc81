#pragma once
// The kinds of side-quest missions; stored as integers in the side-quest record.
#include <cstdint>

enum class eSideQuestMissionType : int32_t {
    none = 0,
    destroyOneShip = 1,
    destroyManyShips = 2,
    captureShip = 3,
    captureShipWithEscort = 4,
    captureTown = 5,
    findTreasure = 6,
    passengerTransport = 7,
    buySellGoods = 8,
    smuggler = 9,
    captureShipAndDeliver = 10,
    escortShip = 11,
    justForFun = 12,
    num = 13,
};

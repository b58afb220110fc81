/*
 * Answers the active ship, but none while the treasure island runs.
 */
#include "quests/QuestSeaWait.h"

#include "ships/ShipControl.h"
#include "world/TreasureIsland.h"

Ship* QuestSeaWait::ActiveShipAtSea() { return TreasureIsland::instance ? nullptr : ShipControl::GetShip(); }

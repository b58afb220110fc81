#include "world/TreasureIsland.h"

#include "platform/core/TestResets.h"

REGISTER_TEST_RESET(TreasureIsland)

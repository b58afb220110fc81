#include "looks/Seagull.h"

#include "platform/core/TestResets.h"

REGISTER_TEST_RESET(Seagull)

#include "looks/Weather.h"

#include "platform/core/TestResets.h"

REGISTER_TEST_RESET(Weather)

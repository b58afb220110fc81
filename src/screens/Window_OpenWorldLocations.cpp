#include "screens/Window_OpenWorldLocations.h"

#include "platform/core/TestResets.h"

REGISTER_TEST_RESET(Window_OpenWorldLocations)

#pragma once
// One price event: in the town of `area`, good `cargo` is expensive or cheap since
// `startDay`. A plain record owned by Economy's slots.
#include "state/eEconomyEvent.h"

struct EconomyEvent {
    eEconomyEvent type = eEconomyEvent::none;
    int startDay = 0;
    int area = 0;
    int cargo = 0;
};

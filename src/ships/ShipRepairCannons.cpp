// The ship's cannons re-mounted by a repair (the shipyard's repair window).
#include "ships/CannonBattery.h"
#include "ships/Ship.h"
#include "state/Manifest.h"

namespace {
constexpr int batteryCount = 4;
}

void Ship::RepairCannons(int n) {
    if (!manifest) return;
    // Each pass gives a battery at most one cannon: with n = 3 and two damaged cannons in each of
    // batteries 0 and 1, they regain 2 and 1. A pass that mounts nothing ends the loop.
    for (bool mounted = true; n > 0 && mounted;) {
        mounted = false;
        for (int d = 0; d < batteryCount && n > 0; ++d) {
            CannonBattery* b = GetBattery(d);
            if (!manifest->HasBattery(d) || !b || !b->HasDamagedCannons()) continue;
            if (!b->HealCannon()) continue;
            mounted = true;
            --n;
        }
    }
    for (int d = 0; d < batteryCount; ++d) manifest->SetGuns(d, GetGunsCount(d));
    netSetHP = true;
    netHitByParty = noParty;
}

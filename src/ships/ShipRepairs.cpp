// The ship's repairs: the operations the port screens, the upgrades and the repair kit call
// with the points they paid for, and repair mode, in which the crew mends hull, sails and
// gun places from the hold every 7 seconds.
#include <algorithm>
#include <cmath>

#include "frame/Trl.h"
#include "looks/Sail.h"
#include "platform/log/Log.h"
#include "screens/Message.h"
#include "ships/CannonBattery.h"
#include "ships/Ship.h"
#include "state/Cargo.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/eCargo.h"

namespace {
// Seconds between two passes of repair mode.
constexpr float repairPassDelay = 7.0f;
// Seconds the message line names the new state of repair mode.
constexpr float repairModeMessageTime = 3.0f;
}  // namespace

float Ship::HullCondition(bool right) const { return manifest ? HullCondition(*manifest, right) : 0; }
float Ship::SailConditionFront() const { return manifest ? SailConditionFront(*manifest) : 0; }
float Ship::SailConditionBack() const { return manifest ? SailConditionBack(*manifest) : 0; }

void Ship::RepairHull(Ship* ship, int side, int points) {
    if (ship != nullptr) ship->RepairHull(side, points);
}

void Ship::RepairHull(int side, int points) {
    if (!manifest || !IsAlive()) return;
    Manifest& m = *manifest;
    int max = ShipData::GetHull(m);
    int& value = side == 0 ? m.hull : m.hullLeft;
    // Widened so that a huge repair cannot overflow before the cap.
    value = static_cast<int>(std::min<long long>(static_cast<long long>(value) + points, max));
    UpdateHullTexture();
    netSetHP = true;
    netHitByParty = noParty;
}

void Ship::RepairSail(Ship* ship, bool back, float points) {
    if (ship != nullptr) ship->RepairSail(back, points);
}

void Ship::RepairSail(bool back, float points) {
    if (!manifest || !manifest->haveSails || !IsAlive()) return;
    Manifest& m = *manifest;
    int& value = back ? m.sailBack : m.sail;
    double v = std::min(double(value) + double(points), double(std::max(ShipData::GetSail(m), 1)));
    value = static_cast<int>(std::max(v, 0.0));
    // The torn cloth: the group's share of the points, counted in whole sails, is handed to
    // the group's sails in scene order until it is used up.
    const int group = back ? 1 : 0;
    float share = points / float(std::max(ShipData::GetSail(m), 1)) * float(sailsCount[static_cast<size_t>(group)]);
    for (Sail* s : GetComponentsInChildren<Sail>(true)) {
        if (share <= 0) break;
        if (s->IsBack() == back) share = s->RepairSail(share);
    }
    netSetHP = true;
    netHitByParty = noParty;
}

int Ship::RepairCannons(int n) {
    int mounted = 0;
    if (!manifest) return 0;
    // One cannon per battery in turn, until n are back or a pass finds none to mount.
    for (bool any = true; n > 0 && any;) {
        any = false;
        for (int d = 0; d < 4 && n > 0; ++d) {
            CannonBattery* b = battery[static_cast<size_t>(d)].get();
            if (b == nullptr || !manifest->HasBattery(d) || !b->HasDamagedCannons()) continue;
            if (!b->HealCannon()) continue;
            any = true;
            --n;
            ++mounted;
        }
    }
    for (int d = 0; d < 4; ++d) {
        CannonBattery* b = battery[static_cast<size_t>(d)].get();
        if (b != nullptr) manifest->SetGuns(d, b->GetExistingCannons());
    }
    netSetHP = true;
    netHitByParty = noParty;
    return mounted;
}

void Ship::RepairCrew(float men) {
    if (!manifest) return;
    Manifest& m = *manifest;
    double v = std::min(double(m.crew) + double(men), double(ShipData::GetCrew(m)));
    m.crew = static_cast<int>(std::max(v, 0.0));
    netSetHP = true;
    netHitByParty = noParty;
}

void Ship::SwitchRepairMode() {
    repairMode = !repairMode;
    Message::Show(Trl::Get(repairMode ? "tRepairModeOn" : "tRepairModeOff"), repairModeMessageTime);
}

void Ship::ExecuteRepairMode(float dt) {
    if (!repairMode) return;
    repairDelay -= dt;
    if (repairDelay > 0) return;
    repairDelay = repairPassDelay;
    // All three every time: each mends its own part.
    const bool hull = AutoRepairHull();
    const bool sails = AutoRepairSail();
    const bool cannons = AutoMountCannon();
    if (!hull && !sails && !cannons) SwitchRepairMode();
}

namespace {

// Takes one unit of a repair good from the hold; false when there is none.
bool TakeOne(Manifest& m, int good) {
    if (!m.hold || m.hold->GetCount(good) <= 0) return false;
    m.hold->Add(good, -1);
    return true;
}

// The number of one-point steps a unit gives: the counter runs while i < mul × 5.
int RepairSteps(float mul, int pointsPerUnit) {
    int k = 0;
    while (float(k) < mul * float(pointsPerUnit)) ++k;
    return k;
}

}  // namespace

bool Ship::AutoRepairHull() {
    if (!manifest || !manifest->hold || manifest->hold->GetCount(ToInt(eCargo::planks)) <= 0) return false;
    if (HullCondition(true) >= 1 && HullCondition(false) >= 1) return false;
    TakeOne(*manifest, ToInt(eCargo::planks));
    const int k = RepairSteps(captainRepairMul, Cargo::hullPointsRepairPerPlanks);
    for (int i = 0; i < k; ++i) {
        const float cr = HullCondition(true), cl = HullCondition(false);
        if (cr < 1 && cr <= cl)
            RepairHull(0, 1);
        else if (cr > cl && cl < 1)
            RepairHull(1, 1);
    }
    return true;
}

bool Ship::AutoRepairSail() {
    if (!manifest || !manifest->hold || manifest->hold->GetCount(ToInt(eCargo::sailCloth)) <= 0) return false;
    if (SailConditionFront() >= 1 && SailConditionBack() >= 1) return false;
    TakeOne(*manifest, ToInt(eCargo::sailCloth));
    const int k = RepairSteps(captainRepairMul, Cargo::sailPointsRepairPerSailCloth);
    for (int i = 0; i < k; ++i) {
        const float cf = SailConditionFront(), cb = SailConditionBack();
        if (cf < 1 && cf <= cb)
            RepairSail(false, 1);
        else if (cf > cb && cb < 1)
            RepairSail(true, 1);
    }
    return true;
}

int Ship::FullGunsCount(const Manifest& m) {
    const ShipDataElement* el = ShipData::GetOrNull(m.typeID);
    return el != nullptr ? el->GetTotalGunsCount(m.HasBattery(2), m.HasBattery(3)) : 0;
}

bool Ship::AutoMountCannon() {
    if (!manifest || !manifest->hold || manifest->hold->GetCount(ToInt(eCargo::cannon)) <= 0) return false;
    const int total = FullGunsCount(*manifest);
    if (captainRepairMul <= 0) return false;
    int used = 0;
    while (manifest->hold->GetCount(ToInt(eCargo::cannon)) > 0 && manifest->GetTotalGunsCount() < total) {
        // A cannon leaves the hold only when one was re-mounted: a gun place with no
        // knocked-out cannon to put back (a cannon sold or never fitted) takes nothing, and
        // the pass ends, so that repair mode can end by itself.
        if (RepairCannons(1) == 0) break;
        TakeOne(*manifest, ToInt(eCargo::cannon));
        ++used;
        if (!(captainRepairMul > float(used))) break;
    }
    return used > 0;
}

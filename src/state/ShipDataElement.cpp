/*
 * Answers questions about one ship type by combining its content-set fields with the class tables
 * in ShipData and, for the dead angle, with the upgrades of a ship record. The blocking rules feed
 * the gun totals, and those feed the build price, so a change to what is blocked also moves
 * prices. Of the methods here, SetGuns alone writes a field.
 */
#include "platform/core/ToInt.h"
#include "state/ShipDataElement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "state/Upgrade.h"

namespace {

constexpr int batteryCount = 4;

// A null record, or one without an upgrade set, counts as not having the upgrade.
bool RecordHas(const Manifest* record, eUpgrade u) {
    return record && record->upgrade && record->upgrade->Has(ToInt(u));
}

bool Contains(const std::vector<eUpgrade>& list, eUpgrade u) {
    return std::find(list.begin(), list.end(), u) != list.end();
}

}  // namespace

bool ShipDataElement::HasUpgrade(eUpgrade u) const { return Contains(upgrade, u); }

bool ShipDataElement::HasBlockedUpgrade(eUpgrade u) const {
    const int cls = ToInt(type);
    // A class outside the tables (bad content) blocks nothing class-wide.
    if (cls >= 0 && cls < ShipData::classCount) {
        if (u == eUpgrade::ram && ShipData::ram[cls] == 0) return true;
        // Both mortar upgrades share one table entry, so a 0 blocks the two together.
        if ((u == eUpgrade::mortar1 || u == eUpgrade::mortar2) && ShipData::mortar[cls] == 0)
            return true;
    }
    return Contains(blockUpgrade, u);
}

int ShipDataElement::GetGuns(int battery) const {
    if (battery < 0 || battery >= static_cast<int>(guns.size())) return 0;
    return guns[battery];
}

void ShipDataElement::SetGuns(int battery, int n) {
    if (battery < 0 || battery >= batteryCount) {
        Log::Error("ShipDataElement.SetGuns: battery out of range: " + std::to_string(battery));
        return;
    }
    // Growing keeps the existing entries: with guns {6, 6}, setting battery 2 to 3 gives {6, 6, 3,
    // 0}.
    if (guns.size() < batteryCount) guns.resize(batteryCount, 0);
    guns[battery] = n;
}

int ShipDataElement::GetTotalGunsCount(bool front, bool back) const {
    int total = GetGuns(0) + GetGuns(1);
    // The side batteries count in any case, the front and back ones only when asked for and not
    // blocked. With guns {10, 10, 2, 2} and cannonBack blocked, (true, true) gives 22.
    if (front && !HasBlockedUpgrade(eUpgrade::cannonFront)) total += GetGuns(2);
    if (back && !HasBlockedUpgrade(eUpgrade::cannonBack)) total += GetGuns(3);
    return total;
}

int ShipDataElement::GetInitialTotalGunsCount() const {
    return GetTotalGunsCount(HasUpgrade(eUpgrade::cannonFront), HasUpgrade(eUpgrade::cannonBack));
}

int ShipDataElement::GetBuildPrice() const {
    // The integer division comes first, so cargo adds 5 per full 25: cargo 60 adds 10, not 12.
    return (cargo / 25) * 5 + hull * 10 + sail * 10 + GetTotalGunsCount(true, true) * 50;
}

float ShipDataElement::GetDeadAngle(const Manifest* record, float mul) const {
    // The stronger upgrade is tested first and the factors don't stack: 20 degrees becomes 18 with
    // deadAngle2, even if deadAngle1 is held too.
    if (RecordHas(record, eUpgrade::deadAngle2)) return deadAngle * 0.9f * mul;
    if (RecordHas(record, eUpgrade::deadAngle1)) return deadAngle * 0.95f * mul;
    return deadAngle * mul;
}

float ShipDataElement::GetDeadAngleCos(const Manifest* record, float mul) const {
    constexpr float pi = 3.1415927f;
    // std::cos takes radians, while deadAngle is in degrees.
    return std::cos(GetDeadAngle(record, mul) * pi / 180.0f);
}

void ShipDataElement::Describe(TypeBuilder<ShipDataElement>& type) {
    type.Field("makeModel", &ShipDataElement::makeModel)
        .Field("id", &ShipDataElement::id)
        // Content names the class "shipType": "type" is the component key of documents.
        .Field("shipType", &ShipDataElement::type)
        .Field("speed", &ShipDataElement::speed)
        .Field("Crew", &ShipDataElement::Crew)
        .Field("deadAngle", &ShipDataElement::deadAngle)
        .Field("hull", &ShipDataElement::hull)
        .Field("sail", &ShipDataElement::sail)
        .Field("cargo", &ShipDataElement::cargo)
        .Field("steamSpeed", &ShipDataElement::steamSpeed)
        .Field("upgrade", &ShipDataElement::upgrade)
        .Field("blockUpgrade", &ShipDataElement::blockUpgrade)
        .Field("modelName", &ShipDataElement::modelName)
        .Field("portFee", &ShipDataElement::portFee)
        .Field("guns", &ShipDataElement::guns)
        .Field("purpose", &ShipDataElement::purpose)
        .Field("keepDefaultGalion", &ShipDataElement::keepDefaultGalion)
        .Field("addHeadHeight", &ShipDataElement::addHeadHeight)
        .Field("haveSails", &ShipDataElement::haveSails);
}

REGISTER_COMPONENT(ShipDataElement, Component)

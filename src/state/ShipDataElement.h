#pragma once
// One ship type of the catalogue: a component on a child of the ShipData object, its
// values set by content. Owned by the ShipData catalogue object; read by everyone.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "state/eShipPurpose.h"
#include "state/eShipType.h"
#include "state/eUpgrade.h"

class Manifest;
template <class T> class TypeBuilder;

class ShipDataElement : public Component {
public:
    // u is in the built-in list.
    bool HasUpgrade(eUpgrade u) const;
    // ram and the mortars are blocked class-wide by the class tables; everything else by
    // the type's own blockUpgrade list.
    bool HasBlockedUpgrade(eUpgrade u) const;

    // Batteries: right 0, left 1, front 2, back 3. A battery outside 0..3 or a missing
    // list reads 0.
    int GetGuns(int battery) const;
    int GetGunsCount(int battery) const { return GetGuns(battery); }
    // Makes the list of four first when there is none; a battery outside 0..3 is logged.
    void SetGuns(int battery, int n);
    int GetTotalGunsCount(bool front, bool back) const;
    int GetInitialTotalGunsCount() const;
    int GetBuildPrice() const;

    // record may be null.
    float GetDeadAngle(const Manifest* record, float mul) const;
    float GetDeadAngleCos(const Manifest* record, float mul) const;

    int GetPortFee() const { return portFee; }
    eShipPurpose GetPurpose() const { return purpose; }

    static void Describe(TypeBuilder<ShipDataElement>& type);

    bool makeModel = false;
    int id = 0;
    eShipType type = eShipType::cutter;
    Vector3 speed{0, 0, 0};
    int Crew = 0;
    float deadAngle = 20;
    int hull = 15;
    int sail = 10;
    int cargo = 8;
    float steamSpeed = 0;
    std::vector<eUpgrade> upgrade;
    std::vector<eUpgrade> blockUpgrade;
    std::string modelName;
    int portFee = 1;
    std::vector<int> guns;
    eShipPurpose purpose = eShipPurpose::cargo;
    bool keepDefaultGalion = false;
    float addHeadHeight = 0;
    bool haveSails = true;
};

#pragma once
// The rules of town buildings by kind (eBuilding): their names and which goods they
// produce. A class of statics without state.
#include <string>

class BData {
public:
    // The translated name of the kind (key "t" + the kind's name); empty for an unknown kind.
    static std::string GetName(int type);
    // Goods produced by town buildings: ball, chainball, crewball, planks, sailCloth, rum.
    static bool IsCargoProducedInBuilding(int cargo);
};

#pragma once
// The rules of town buildings by kind (eBuilding): their names and which goods they
// produce. A class of statics without state.
#include <string>

class Manifest;

class BData {
public:
    // The translated name of the kind (key "t" + the kind's name); empty for an unknown kind.
    static std::string GetName(int type);
    // Goods produced by town buildings: ball, chainball, crewball, planks, sailCloth, rum.
    static bool IsCargoProducedInBuilding(int cargo);

    // Daily production of the kind at a level (the level's entry of the goods table's
    // production rows, the last entry past them; 0 for a kind without a row), at level 1,
    // and at the record's level.
    static int Production(int type, int level);
    static int Production(int type);
    static int Production(const Manifest& m);
    // Daily resource use of a producing kind: production × product weight ÷ resource weight.
    static int ResourceUsage(int type, int level);
    // The good a kind produces / the resource a good is made of; num (14) for none.
    static int GetCargoTypeProductionInBuilding(int type);
    static int GetResourceForProduction(int good);
    // Applies the production of the days since the record last produced (into the town's
    // warehouse, or sold by the merchant guild); returns the gold of an automatic sale.
    static int Process(Manifest* m);
};

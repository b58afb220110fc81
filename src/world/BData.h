#pragma once
// The rules of town buildings by kind (eBuilding): prices, hit points, levels, names, the
// default buildings of each town, construction, upgrades, demolition and the daily
// production of the building records (Manifest) that Player owns. A class of statics; its
// tables are constant.
#include <memory>
#include <string>
#include <vector>

#include "world/TownParams.h"
#include "world/eBuilding.h"

class Manifest;

class BData {
public:
    // Gold to build a kind: 1 for a kind priced in rubies.
    static int BCost(int type);
    // The price of the upgrade from level l to l + 1: 1 for a kind priced in rubies, else
    // ((l - 1) x 0.8 + 1) x the kind's upgrade price, and a fort's fifth upgrade costs one
    // upgrade price more.
    static int UCost(int type, int level);
    // The factor applied to every price.
    static int CostMul() { return 1; }
    // Whether the kind is priced in rubies (build and upgrade).
    static bool IsRubinPrice(int type);
    // A building can go up from this level: below 5, below 6 for the fort.
    static bool CanUpgrade(int type, int level);
    // The kind that must exist before this one; num for none (and past the table).
    static eBuilding PrevRequired(int type);
    // The translated name of the kind; empty for an unknown kind.
    static std::string GetName(int type);
    // Hit points of the record's kind at its level.
    static int GetMaxHP(const Manifest& m);

    // A new record of the kind at level 1 in the player's area, or in `area` raised to
    // `level`. The caller adds it to the player's records.
    static std::shared_ptr<Manifest> Construct(int type, bool autoInit);
    static std::shared_ptr<Manifest> Construct(int type, bool autoInit, int area, int level);
    // One level up: hit points raised (to at most the new maximum), no longer a default
    // building of a foreign town, a warehouse's hold expanded.
    static void Upgrade(Manifest& m);
    // Level 0, out of every area.
    static void Demolish(Manifest& m);

    // Goods produced by town buildings: ball, chainball, crewball, planks, sailCloth, rum.
    static bool IsCargoProducedInBuilding(int cargo);
    // Daily production of the kind at a level (the level's entry of the goods table's
    // production rows, the last entry past them; 0 for a kind without a row), at level 1,
    // and at the record's level.
    static int Production(int type, int level);
    static int Production(int type);
    static int Production(const Manifest& m);
    // Daily resource use of a producing kind: production x product weight / resource
    // weight; likewise at level 1 and at the record's level.
    static int ResourceUsage(int type, int level);
    static int ResourceUsage(int type);
    static int ResourceUsage(const Manifest& m);
    // The good a kind produces / the resource a good is made of; num (14) for none.
    static int GetCargoTypeProductionInBuilding(int type);
    static int GetResourceForProduction(int good);
    // The record's production when it makes that good, else 0.
    static int ProdAmountOfType(const Manifest& m, int good);
    // Applies the production of the days since the record last produced (into the town's
    // warehouse, or sold by the merchant guild); returns the gold of an automatic sale.
    static int Process(Manifest* m);
    // Goods got from recycling `count` of a good in a town whose shipyard record is given:
    // a shipyard of level 2 or more adds at least its level - 1.
    static int GetShipyardRecycleCargoCount(const Manifest* shipyard, int good, int count);

    // The town's default buildings: the same for an area whatever the random generator did
    // before (its state is kept).
    static TownParams GetTownParams(int area);

    // The kinds a town can have by default, in the order they are drawn.
    static const std::vector<eBuilding> buildingsCreatedInTowns;
};

#pragma once
// The goods table (weights, prices, shop stock per eCargo good, a 15th entry of 1s for
// `num`), the goods' names, icons and descriptions, and the fixed prices of smugglers and
// jobs. A class of statics.
#include <array>
#include <memory>
#include <string>

#include "state/eCargo.h"

class Material;

class Cargo {
public:
    // --- The goods table, indexed by eCargo (entry 14, for num, holds 1 everywhere) ---
    static constexpr std::array<int, goodsCount + 1> weight = {1, 1, 1, 1, 50, 25, 30, 30, 30, 25, 60, 50, 50, 50, 1};
    // The shop's selling price per unit, and that price during a cheap-price event.
    static constexpr std::array<int, goodsCount + 1> priceB = {1, 1, 2, 4, 10, 18, 10, 18, 19, 18, 21, 22, 31, 30, 1};
    static constexpr std::array<int, goodsCount + 1> priceBcheap = {1, 1, 2, 4, 7, 10, 6, 9, 10, 9, 12, 13, 19, 18, 1};
    // What the shop pays per unit, and that price during an expensive-price event.
    static constexpr std::array<int, goodsCount + 1> priceS = {1, 1, 1, 1, 4, 12, 7, 9, 10, 10, 12, 13, 21, 20, 1};
    static constexpr std::array<int, goodsCount + 1> priceSexp = {1, 1, 1, 1, 10, 14, 9, 13, 14, 15, 16, 20, 24, 25, 1};
    // What smugglers pay per unit.
    static constexpr std::array<int, goodsCount + 1> priceSmug = {1, 1, 1, 1, 17, 15, 18, 23, 24, 26, 28, 30, 38, 40, 1};
    // The base stock of a town shop.
    static constexpr std::array<int, goodsCount + 1> shopCount = {1500, 800, 1000, 500, 30, 60, 60, 25, 30, 45, 60, 50, 40, 30, 1};

    // Per producing building: its kind (eBuilding) and its production at levels 1 to 6.
    static constexpr std::array<std::array<int, 7>, 4> cargoProductionInBuilding = {{
        {11, 100, 150, 200, 250, 300, 350},  // Forge
        {2, 4, 6, 8, 10, 12, 14},            // Lumbermill
        {4, 4, 6, 8, 10, 12, 14},            // Sailmaker
        {5, 4, 6, 8, 10, 12, 14},            // Rummaker
    }};
    static constexpr int hullPointsRepairPerPlanks = 5;
    static constexpr int sailPointsRepairPerSailCloth = 5;
    static constexpr int warehouseHoldInitSize = 10000;
    static constexpr int warehouseHoldExpandSize = 3000;
    static constexpr int shopSize = 1000000;
    // The goods of floating cargo: planks, sailCloth, powder, oil, rum, cotton, wood.
    static constexpr std::array<int, 7> floatingCargo = {
        ToInt(eCargo::planks), ToInt(eCargo::sailCloth), ToInt(eCargo::powder), ToInt(eCargo::oil),
        ToInt(eCargo::rum),    ToInt(eCargo::cotton),    ToInt(eCargo::wood)};

    // A good number 0 to 13.
    static bool IsGood(int good) { return good >= 0 && good < goodsCount; }

    // amount × the good's weight (saturated to the 32-bit range).
    static int GetWeight(int good, int amount);
    // The good's icon: on the first call all 14 materials "cargo/" + the good's member
    // name are loaded (one that is missing stays none).
    static std::shared_ptr<Material> GetIcon(int good);
    // The translation of "tCargo_" + the good's member name.
    static std::string GetName(int good);
    // The good's eCargo member name ("ball" .. "wood"); another number as its digits.
    static std::string EnumName(int good);
    // The translation of "tCargoD_" + member name + "2" when the table has that key, else
    // of "tCargoD_" + member name; planks and sail cloth fill in their repair points.
    static std::string GetDescription(int good);

    // Prices in the player's area (Player::area), which follow the area's price events
    // (Economy) and whether the player owns the area's town. A number outside the goods is
    // logged and gives 0 / false.
    // 1 for the ammunition goods and 5 for the others in a town the player owns; else 0.
    static int PlayerTownPriceRaise(int good);
    // What the player pays per unit.
    static int BuyPrice(int good);
    // What the player is paid per unit; never below 1.
    static int SellPrice(int good);
    // The area's location is a town and the good is its expensive (cheap) good.
    static bool IsExpensive(int good);
    static bool IsCheap(int good);

    // What smugglers pay per unit / what a job pays per unit (priceB + 3).
    static int SellPriceSmuggler(int good);
    static int SellPriceJob(int good);

    // Random goods: cannon to wood; planks to wood; one of floatingCargo; one of rum,
    // oil, cannon, powder, sugar. One integer draw each.
    static int GetRandomCargoNoAmmo();
    static int GetRandomCivilCargo();
    static int GetRandomFloatingCargo();
    static int GetSmugglerCargo();

    // Forgets the loaded icons; for tests.
    static void ResetForTests();

private:
    static inline std::array<std::shared_ptr<Material>, goodsCount> icon{};
    static inline bool iconsLoaded = false;
};

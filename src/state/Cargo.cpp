/*
 * Works out prices, weights, names and icons of goods from the constant tables of the class. Shop
 * prices combine a table lookup with the cheap and expensive goods that Economy reports for
 * Player::area and with the raise for a conquered town, so the same call can give another result
 * once the player moves. Lookups by good check IsGood before indexing, which also keeps callers
 * off the tables' extra last entry. Icons are loaded together on first use and kept in static
 * storage.
 */
#include "state/Cargo.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "frame/Trl.h"
#include "platform/core/TestResets.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Materials.h"
#include "state/Economy.h"
#include "state/Player.h"
#include "state/eCargo.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {
// Indexed by the good's number and used in translation keys and icon paths, so the order must
// follow eCargo.
constexpr std::array<std::string_view, goodsCount> goodNames = {
    "ball", "chainball", "crewball", "explball", "cannon", "planks", "sailCloth",
    "powder", "oil", "rum", "cotton", "sugar", "iron", "wood"};

// The goods smugglers ask for: rum, oil, cannon, powder, sugar.
constexpr std::array<int, 5> smugglerCargo = {ToInt(eCargo::rum), ToInt(eCargo::oil), ToInt(eCargo::cannon),
                                                ToInt(eCargo::powder), ToInt(eCargo::sugar)};

// The eCargo member name; a number outside the goods is written as its number.
std::string MemberName(int good) {
    if (Cargo::IsGood(good)) return std::string(goodNames[static_cast<std::size_t>(good)]);
    return std::to_string(good);
}

std::size_t Index(int good) { return static_cast<std::size_t>(good); }

int Saturate(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(v);
}
}  // namespace

int Cargo::GetWeight(int good, int amount) {
    if (!IsGood(good)) {
        Log::Error("Cargo.GetWeight: no good " + std::to_string(good));
        return 0;
    }
    // The product is taken in 64 bits: 100,000,000 cannons at weight 50 make 5,000,000,000, which
    // Saturate cuts to 2,147,483,647 where an int product would overflow.
    return Saturate(static_cast<int64_t>(amount) * weight[Index(good)]);
}

std::shared_ptr<Material> Cargo::GetIcon(int good) {
    if (!iconsLoaded) {
        // Set whatever the loads return, so a missing icon is not looked for again on later calls.
        iconsLoaded = true;
        for (int i = 0; i < goodsCount; ++i) icon[Index(i)] = Materials::Load("cargo/" + MemberName(i));
    }
    if (!IsGood(good)) return nullptr;
    return icon[Index(good)];
}

std::string Cargo::GetName(int good) { return Trl::Get("tCargo_" + MemberName(good)); }

std::string Cargo::EnumName(int good) { return MemberName(good); }

std::string Cargo::GetDescription(int good) {
    std::string key = "tCargoD_" + MemberName(good);
    if (Trl::Has(key + "2")) key += "2";
    if (good == ToInt(eCargo::planks))
        return Trl::GetFormat(key, std::to_string(hullPointsRepairPerPlanks));
    if (good == ToInt(eCargo::sailCloth))
        return Trl::GetFormat(key, std::to_string(sailPointsRepairPerSailCloth));
    return Trl::Get(key);
}

// Range leaves out its upper bound, so wood can come up and num cannot.
int Cargo::GetRandomCargoNoAmmo() { return Random::Range(ToInt(eCargo::cannon), goodsCount); }

int Cargo::GetRandomCivilCargo() { return Random::Range(ToInt(eCargo::planks), goodsCount); }

// The 7 is the size of floatingCargo and must change with it, as the 5 below must with
// smugglerCargo.
int Cargo::GetRandomFloatingCargo() { return floatingCargo[Index(Random::Range(0, 7))]; }

int Cargo::GetSmugglerCargo() { return smugglerCargo[Index(Random::Range(0, 5))]; }

void Cargo::ResetForTests() {
    icon = {};
    iconsLoaded = false;
}

int Cargo::SellPriceSmuggler(int good) {
    if (!IsGood(good)) {
        Log::Error("Cargo.SellPriceSmuggler: no good " + std::to_string(good));
        return 0;
    }
    return priceSmug[Index(good)];
}

int Cargo::SellPriceJob(int good) {
    if (!IsGood(good)) {
        Log::Error("Cargo.SellPriceJob: no good " + std::to_string(good));
        return 0;
    }
    return priceB[Index(good)] + 3;
}

int Cargo::PlayerTownPriceRaise(int good) {
    if (!IsGood(good)) {
        Log::Error("Cargo.PlayerTownPriceRaise: no good " + std::to_string(good));
        return 0;
    }
    if (!Player::IsTownConquered(Player::area)) return 0;
    // One comparison is enough because the ammunition goods have the lowest numbers.
    return good <= lastAmmo ? 1 : 5;
}

int Cargo::BuyPrice(int good) {
    if (!IsGood(good)) {
        Log::Error("Cargo.BuyPrice: no good " + std::to_string(good));
        return 0;
    }
    const int cheap = Economy::GetCheapCargo(Player::area);
    const int expensive = Economy::GetExpensiveCargo(Player::area);
    // Rum costs 18 normally, 9 as the cheap good and 18 + 11 = 29 as the expensive one; the raise
    // for a conquered town comes on top.
    int price = good == cheap ? priceBcheap[Index(good)] : priceB[Index(good)];
    if (good == expensive) price += 11;
    return price + PlayerTownPriceRaise(good);
}

int Cargo::SellPrice(int good) {
    if (!IsGood(good)) {
        Log::Error("Cargo.SellPrice: no good " + std::to_string(good));
        return 0;
    }
    const int cheap = Economy::GetCheapCargo(Player::area);
    const int expensive = Economy::GetExpensiveCargo(Player::area);
    // The reverse of BuyPrice: here the expensive good switches tables and the cheap one takes a
    // fixed step. Rum pays 10, 15 when expensive and 10 - 5 = 5 when cheap.
    int price = good == expensive ? priceSexp[Index(good)] : priceS[Index(good)];
    if (good == cheap) price -= 5;
    price += PlayerTownPriceRaise(good);
    // The floor comes last, after the raise has had its chance to lift the price: a cheap cannon
    // without a raise gives 4 - 5 = -1 and is paid 1.
    return price < 2 ? 1 : price;
}

namespace {
// The area's location when it is a town.
const Location* AreaTown() {
    // Null both when the area has no location and when that location is not a town.
    const Location* l = Map::GetLocation(Player::area);
    return l && l->IsTown() ? l : nullptr;
}
}  // namespace

bool Cargo::IsExpensive(int good) {
    const Location* town = AreaTown();
    // The town test comes before Economy is asked, so outside a town no good counts as expensive.
    return IsGood(good) && town && Economy::GetExpensiveCargo(town->area) == good;
}

bool Cargo::IsCheap(int good) {
    const Location* town = AreaTown();
    return IsGood(good) && town && Economy::GetCheapCargo(town->area) == good;
}

REGISTER_TEST_RESET(Cargo)

/*
 * Keeps the amounts of goods in a weight-limited hold, moves them between holds, turns them into
 * save text and back, and stocks ships and town shops. Until the lists are built, for example by
 * Init or a successful load, amounts read 0 and additions are refused. The starting cargoes load
 * through Add, which cuts a load to the free space, so the order of the calls decides which goods
 * get the room. The area, day and match state of the last shop restock are static, so one shop's
 * restock counts for the others too.
 */
#include "state/CargoHold.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/core/TestResets.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/text/Invariant.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerSession.h"
#include "ships/Ship.h"
#include "state/Economy.h"
#include "state/Player.h"
#include "world/Location.h"
#include "world/Map.h"
#include "state/Manifest.h"
#include "state/Cargo.h"
#include "state/eCargo.h"

namespace {
std::size_t Index(int good) { return static_cast<std::size_t>(good); }

// Clamps to the int32 limits, so a sum past the top stays at 2147483647 instead of wrapping to a
// negative amount.
int Saturate(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(v);
}

// Truncation toward zero of a float draw, saturated so that a huge hold cannot overflow.
int Truncate(float v) {
    // NaN is the one value that differs from itself; casting it to int is undefined, so it becomes
    // 0.
    if (!(v == v)) return 0;
    // The bound is 2^31 because 2147483647 has no exact float; casting 2^31 or more to int would
    // be undefined.
    if (v >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(v);
}

// Must run before a good is used as an index, since neither the vectors nor the weight table check
// their bounds here.
bool CheckGood(int good, const char* where) {
    if (Cargo::IsGood(good)) return true;
    Log::Error(std::string("CargoHold.") + where + ": no good " + std::to_string(good));
    return false;
}

// The capacity of a good: whole units of it that a hold of size s takes.
int Capacity(int s, int good) { return s / Cargo::weight[Index(good)]; }
}  // namespace

void CargoHold::Init(int n) {
    size = n;
    hold.assign(goodsCount, 0);
    merchantAuto.assign(goodsCount, false);
}

void CargoHold::ExpandBy(int n) { size = Saturate(static_cast<int64_t>(size) + n); }

int CargoHold::GetHold(int good) const {
    if (!CheckGood(good, "GetHold") || !HasAmounts()) return 0;
    return hold[Index(good)];
}

void CargoHold::SetHold(int good, int n) {
    if (!CheckGood(good, "SetHold")) return;
    if (!HasAmounts()) {
        Log::Error("CargoHold.SetHold: the hold has no amounts");
        return;
    }
    hold[Index(good)] = n;
}

int CargoHold::GetCount(int good) const {
    if (!CheckGood(good, "GetCount") || !HasAmounts()) return 0;
    return hold[Index(good)];
}

void CargoHold::ClearCargo(int good) {
    if (CheckGood(good, "ClearCargo") && HasAmounts()) hold[Index(good)] = 0;
}

void CargoHold::ClearSlot(int good) {
    if (CheckGood(good, "ClearSlot") && HasAmounts()) hold[Index(good)] = 0;
}

bool CargoHold::GetMerchantAuto(int good) const {
    if (!CheckGood(good, "GetMerchantAuto") || merchantAuto.size() != goodsCount) return false;
    return merchantAuto[Index(good)];
}

void CargoHold::SetMerchantAuto(int good, bool flag) {
    if (!CheckGood(good, "SetMerchantAuto")) return;
    // Builds the flag list on first use, so a flag can be set on a hold that never went through
    // Init.
    if (merchantAuto.size() != goodsCount) merchantAuto.assign(goodsCount, false);
    merchantAuto[Index(good)] = flag;
}

void CargoHold::Clear() {
    // A missing list stays missing: clearing does not turn a hold without amounts into one that
    // accepts cargo.
    if (HasAmounts()) hold.assign(goodsCount, 0);
    if (merchantAuto.size() == goodsCount) merchantAuto.assign(goodsCount, false);
}

void CargoHold::ClampNegativeAmounts() {
    for (int& amount : hold)
        if (amount < 0) amount = 0;
}

int CargoHold::GetTotalWeight() const {
    int64_t sum = 0;
    if (HasAmounts())
        for (int i = 0; i < goodsCount; ++i) sum += static_cast<int64_t>(hold[Index(i)]) * Cargo::weight[Index(i)];
    // Capping at the size keeps the free space from going negative in an overloaded hold: with
    // size 100 and goods weighing 130 this gives 100, so 0 is free.
    return Saturate(std::min<int64_t>(size, sum));
}

int CargoHold::GetFreeSpace() const {
    if (!HasAmounts()) return 0;
    return Saturate(static_cast<int64_t>(size) - GetTotalWeight());
}

int CargoHold::GetFreeSpaceFor(int good) const {
    if (!CheckGood(good, "GetFreeSpaceFor") || !HasAmounts()) return 0;
    // The division drops the rest: 30 free units and a weight of 20 leave room for 1.
    return Saturate((static_cast<int64_t>(size) - GetTotalWeight()) / Cargo::weight[Index(good)]);
}

int CargoHold::Add(int good, int n) { return Add(good, n, false); }

int CargoHold::Add(int good, int n, bool ignoreSpace) {
    if (!CheckGood(good, "Add") || !HasAmounts()) return n;
    int& amount = hold[Index(good)];
    if (n <= 0) {
        // Taking 8 from 5 leaves 0, and the result is still 0; a caller that needs the number
        // really taken must limit n first, as Move does.
        amount = Saturate(std::max<int64_t>(0, static_cast<int64_t>(amount) + n));
        return 0;
    }
    int room = GetFreeSpaceFor(good);
    if (room < n && !ignoreSpace) {
        // With room for 3 and n of 5, 3 are added and 2 are returned as left over.
        amount = Saturate(static_cast<int64_t>(amount) + room);
        return n - room;
    }
    amount = Saturate(static_cast<int64_t>(amount) + n);
    return 0;
}

int CargoHold::Move(CargoHold& from, CargoHold& to, int good, int n) {
    const int amount = std::min(n, from.GetCount(good));
    if (amount <= 0 || &from == &to) return 0;
    // The receiver goes first because only its Add tells how much fits. For 10 units with room for
    // 6, Add returns 4, so 6 were moved and exactly 6 leave the giver; no unit is lost or doubled.
    const int moved = amount - to.Add(good, amount);
    from.Add(good, -moved);
    return moved;
}

void CargoHold::Copy(const CargoHold& other) {
    if (&other == this) return;
    shipGuns = other.shipGuns;
    size = other.size;
    // A list missing in the other hold leaves this hold's own list as it was. The shop mark is not
    // copied.
    if (other.HasAmounts()) hold = other.hold;
    if (other.merchantAuto.size() == goodsCount) merchantAuto = other.merchantAuto;
}

void CargoHold::CopyCargoFromMultiplayer(const CargoHold& other) {
    if (&other == this) return;
    shipGuns = other.shipGuns;
    size = other.size;
    // Unlike Copy, this does not create a list here: a hold without amounts stays without them.
    if (HasAmounts() && other.HasAmounts()) hold = other.hold;
    if (merchantAuto.size() == goodsCount && other.merchantAuto.size() == goodsCount) merchantAuto = other.merchantAuto;
}

std::string CargoHold::GetSaveString(const Manifest* record) const {
    // Balls loaded in a live ship's guns are saved as cargo, so that they are not lost.
    Ship* ship = record ? record->ship.get() : nullptr;
    std::string s = Invariant::ToString(static_cast<int32_t>(size)) + ",";
    for (int i = 0; i < goodsCount; ++i) {
        // A hold without amounts writes zeros, so the text has 29 fields in any case: the size, 14
        // amounts and 14 flags.
        int64_t amount = HasAmounts() ? hold[Index(i)] : 0;
        if (ship && i <= lastAmmo) amount += Ship::CountLoadedAmmo(ship, i);
        s += Invariant::ToString(static_cast<int32_t>(Saturate(amount))) + ",";
    }
    for (int i = 0; i < goodsCount; ++i) s += (GetMerchantAuto(i) ? "1," : "0,");
    return s;
}

int CargoHold::LoadFromStringTable(const std::vector<std::string>& fields, int index) {
    // The views point into the caller's strings, which is enough because the parsed numbers are
    // stored and the views are not.
    return LoadFromStringTable(std::vector<std::string_view>(fields.begin(), fields.end()), index);
}

int CargoHold::LoadFromStringTable(const std::vector<std::string_view>& fields, int index) {
    if (index < 0) {
        Log::Error("CargoHold.LoadFromStringTable: bad start index");
        return -1;
    }
    const std::size_t start = static_cast<std::size_t>(index);
    if (fields.size() < start + 1 + goodsCount) {
        Log::Error("CargoHold.LoadFromStringTable: the hold string ends before its 14 amounts");
        return -1;
    }
    // Everything required is parsed into locals first, so a failed read leaves the hold unchanged.
    int32_t newSize = 0;
    std::vector<int> amounts(goodsCount, 0);
    bool ok = Invariant::TryParseInt(fields[start], newSize);
    for (std::size_t i = 0; ok && i < goodsCount; ++i) ok = Invariant::TryParseInt(fields[start + 1 + i], amounts[i]);
    if (!ok) {
        Log::Error("CargoHold.LoadFromStringTable: the size or an amount is not an integer");
        return -1;
    }
    size = newSize;
    hold = std::move(amounts);
    merchantAuto.assign(goodsCount, false);
    std::size_t next = start + 1 + goodsCount;
    // Up to 14 following fields are taken as flags whatever they contain, so text without flags
    // must end the table. With index 5 and a full string, the amounts end at field 19 and the
    // result is 34.
    for (std::size_t i = 0; i < goodsCount && next < fields.size(); ++i, ++next) {
        int32_t flag = 0;
        merchantAuto[i] = Invariant::TryParseInt(fields[next], flag) && flag == 1;
    }
    return static_cast<int>(next);
}

void CargoHold::FillMilitary() {
    if (!HasAmounts()) return;
    Clear();
    const int64_t g = shipGuns;
    const float s = static_cast<float>(size);
    // The product is formed in 64 bits, so a large gun count saturates. Five guns ask for 60
    // balls.
    Add(ToInt(eCargo::ball), Saturate(12 * g));
    Add(ToInt(eCargo::chainball), Saturate(8 * g));
    Add(ToInt(eCargo::crewball), Saturate(8 * g));
    // For size 1000 the draw runs from 0 to 8 planks, and fractions are dropped.
    Add(ToInt(eCargo::planks), Truncate(Random::Range(0.0f, s * 0.2f / 25.0f)));
    Add(ToInt(eCargo::sailCloth), Truncate(Random::Range(0.0f, s * 0.2f / 30.0f)));
    // The second load of balls comes last, so it takes only the room that the other goods have
    // left.
    Add(ToInt(eCargo::ball), Saturate(12 * g));
}

void CargoHold::FillMerchant() {
    if (!HasAmounts()) return;
    Clear();
    const int64_t g = shipGuns;
    Add(ToInt(eCargo::ball), Saturate(8 * g));
    Add(ToInt(eCargo::chainball), Saturate(8 * g));
    int a = Cargo::GetRandomCivilCargo();
    int c = Capacity(size, a);
    // A capacity of 20 draws from 5 up to 10 units. The second good may turn out to be the same
    // one, and the amounts then add up.
    Add(a, Random::Range(c / 4, c / 2));
    int b = Cargo::GetRandomCivilCargo();
    c = Capacity(size, b);
    Add(b, Random::Range(1, c / 4));
}

void CargoHold::FillEscortedMerchant() {
    if (!HasAmounts()) return;
    // Must come before the extra goods, because FillMerchant clears the hold.
    FillMerchant();
    for (int k = 0; k < 2; ++k) {
        int good = Cargo::GetRandomCivilCargo();
        int c = Capacity(size, good);
        Add(good, Random::Range(1, c / 4));
    }
}

void CargoHold::FillTaxShip() {
    if (!HasAmounts()) return;
    Clear();
    const int64_t g = shipGuns;
    Add(ToInt(eCargo::ball), Saturate(7 * g));
    Add(ToInt(eCargo::chainball), Saturate(7 * g));
    for (int k = 0; k < 4; ++k) {
        int good = Cargo::GetRandomCivilCargo();
        int c = Capacity(size, good);
        Add(good, Random::Range(c / 4, c / 2));
    }
}

void CargoHold::FillWhalerCargo() {
    if (!HasAmounts()) return;
    Clear();
    Add(ToInt(eCargo::ball), Saturate(8 * static_cast<int64_t>(shipGuns)));
    // Asks for a whole hold of oil; Add cuts it to what the balls leave free.
    Add(ToInt(eCargo::oil), Capacity(size, ToInt(eCargo::oil)));
}

void CargoHold::FillFloatingCargo() {
    if (!HasAmounts()) return;
    Clear();
    const float s = static_cast<float>(size);
    // Each row holds the smallest draw in units and the share of the size that bounds the largest.
    // Size 100 and weight 10 give 1 to 8, 1 to 5 and 2 to 5 units.
    const float shares[3][2] = {{1.0f, 0.8f}, {1.0f, 0.5f}, {2.0f, 0.5f}};
    for (const auto& share : shares) {
        int good = Cargo::GetRandomFloatingCargo();
        float w = static_cast<float>(Cargo::weight[Index(good)]);
        Add(good, Truncate(Random::Range(share[0], s * share[1] / w)));
    }
}

int CargoHold::GetTotalSellCargoValue() const {
    if (!HasAmounts()) return 0;
    int64_t sum = 0;
    for (int i = 0; i < goodsCount; ++i) sum += static_cast<int64_t>(hold[Index(i)]) * Cargo::SellPrice(i);
    return Saturate(sum);
}

void CargoHold::StartShop() {
    // Set before the early return, so that Show gives a button to sold-out goods even when no
    // restock is due.
    shop = true;
    const bool multi = static_cast<bool>(MultiplayerSession::instance) || static_cast<bool>(MultiplayerGame::instance);
    const int area = Player::area;
    const int today = Player::day;
    // Keeps goods bought today from reappearing when the shop is opened again on the same day.
    if (area == lastArea && today == lastDay && multi == lastIsMulti) return;

    const Location* loc = Map::GetLocation(area);
    float f = 1.0f;
    if (multi) {
        f = 5.0f;
    } else if (loc) {
        switch (loc->size) {
            case 4: f = 3.0f; break;
            case 3: f = 2.0f; break;
            case 1: f = 0.5f; break;
            default: break;
        }
    }
    // A shop seen a few days ago has restocked only in part: a quarter per day, full after
    // four days.
    if (area == lastArea && lastDay < today)
        f *= static_cast<float>(std::min<int64_t>(static_cast<int64_t>(today) - lastDay, 4)) * 0.25f;

    // The loop below writes straight into the amounts, so they must exist by now.
    if (!HasAmounts()) Init(Cargo::shopSize);
    const bool isTown = loc && loc->IsTown();
    const int eventGood = Economy::GetExpensiveCargo(area);
    for (int i = 0; i < goodsCount; ++i) {
        const int base = Cargo::shopCount[Index(i)];
        int stock;
        // The order of the cases matters: an expensive good gets a third of its base stock,
        // without the factor f, even if it is also the event's good. In a match both scarcity
        // cases are skipped.
        if (!multi && Cargo::IsExpensive(i)) {
            stock = base / 3;
        } else if (!multi && !isTown && i == eventGood) {
            stock = 0;
        } else if (Cargo::IsCheap(i)) {
            // The remainder varies the stock by day and good. With f 2, base 10, day 4 and good 2
            // it is 8 % 7 = 1, so the stock is 2 * 11 * 2 = 44.
            stock = Truncate(f * static_cast<float>(base + (today + 2 * i) % 7) * 2.0f);
        } else {
            stock = Truncate(f * static_cast<float>(base + (3 * i + today) % 7));
        }
        hold[Index(i)] = stock;
    }
    lastArea = area;
    lastDay = today;
    lastIsMulti = multi;
}

void CargoHold::ResetForTests() {
    lastArea = -1;
    lastDay = -1;
    lastIsMulti = false;
    icon = nullptr;
    MUICamera = nullptr;
}

// Amounts of 12 for good 0 and 4 for good 3 give "0 12, 3 4, ", with the trailing comma and space
// kept.
std::string CargoHold::CargoText() const {
    std::string s;
    if (!HasAmounts()) return s;
    for (int i = 0; i < goodsCount; ++i)
        if (hold[Index(i)] > 0) s += std::to_string(i) + " " + std::to_string(hold[Index(i)]) + ", ";
    return s;
}

REGISTER_TEST_RESET(CargoHold)

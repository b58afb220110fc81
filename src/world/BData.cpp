#include "platform/core/ToInt.h"
#include "world/BData.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frame/Trl.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "state/Cargo.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/eCargo.h"
#include "state/eParty.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/eBuilding.h"

namespace {
constexpr int kindCount = 16;

// Translation keys of the kinds' names.
constexpr std::array<const char*, kindCount> nameKeys = {
    "tWarehouse", "tShipyard", "tLumbermill", "tFarm", "tSailmaker", "tRummaker", "tTavern", "tShop",
    "tChurch", "tBrothel", "tCasino", "tForge2", "tFort", "tLighthouse", "tMerchantGuild", "tConstructionOffice",
};

// Per kind: gold to build, base price of an upgrade, priced in rubies, hit points at level
// 1 and added per level.
struct KindRow {
    int bPrice, uPrice;
    bool uRubinPrice;
    int bHP, uHP;
};
constexpr std::array<KindRow, kindCount> kinds = {{
    {150, 150, false, 500, 200},  // Warehouse
    {200, 150, false, 500, 200},  // Shipyard
    {300, 200, false, 500, 200},  // Lumbermill
    {200, 150, false, 500, 200},  // Farm
    {300, 200, false, 500, 200},  // Sailmaker
    {300, 200, false, 500, 200},  // Rummaker
    {300, 300, false, 500, 200},  // Tavern
    {200, 300, false, 500, 200},  // Shop
    {400, 400, false, 500, 200},  // Church
    {500, 500, false, 500, 200},  // Brothel
    {600, 600, false, 500, 200},  // Casino
    {300, 200, false, 500, 200},  // Forge
    {500, 500, false, 1000, 400}, // Fort
    {1, 1, true, 500, 200},       // Lighthouse
    {1, 1, true, 500, 200},       // MerchantGuild
    {1, 1, true, 500, 200},       // ConstructionOffice
}};

// No kind needs another first (17 entries: the kinds and num).
constexpr std::array<eBuilding, kindCount + 1> prevRequired = [] {
    std::array<eBuilding, kindCount + 1> a{};
    a.fill(eBuilding::num);
    return a;
}();

// The chances of a default building's level: rows of (kind or -1 for any, town size or
// -1 for any, percent chance of level 1, 2, ...). The first row that names the kind and
// the size wins, else the first that names the kind for any size or any kind for the size.
struct DefaultRow {
    int type, size;
    std::vector<int> chances;
};
const std::vector<DefaultRow>& DefaultRows() {
    constexpr int any = -1;
    const auto k = [](eBuilding b) { return ToInt(b); };
    static const std::vector<DefaultRow> rows = {
        {k(eBuilding::Shop), any, {100}},
        {k(eBuilding::Warehouse), 1, {100}},
        {k(eBuilding::Warehouse), 2, {50, 50}},
        {k(eBuilding::Warehouse), 3, {50, 30, 20}},
        {k(eBuilding::Fort), 1, {40, 30}},
        {k(eBuilding::Fort), 2, {20, 30, 30, 20}},
        {k(eBuilding::Fort), 3, {0, 15, 20, 30, 35}},
        {k(eBuilding::Shipyard), 1, {0}},
        {k(eBuilding::Shipyard), 2, {50, 30, 20}},
        {k(eBuilding::Shipyard), 3, {40, 30, 20, 10}},
        {any, 1, {0}},
        {any, 2, {15, 5}},
        {any, 3, {25, 15, 10}},
    };
    return rows;
}

// Parties whose towns have only some default kinds: cannibals none, smugglers a shop.
struct PartyRestriction {
    eParty party;
    std::vector<eBuilding> allowed;
};
const std::vector<PartyRestriction>& PartyRestrictions() {
    static const std::vector<PartyRestriction> rows = {
        {eParty::cannibal, {}},
        {eParty::smugglers, {eBuilding::Shop}},
    };
    return rows;
}

const DefaultRow* FindDefaultRow(int type, int size) {
    for (const DefaultRow& r : DefaultRows())
        if (r.type == type && r.size == size) return &r;
    for (const DefaultRow& r : DefaultRows())
        if ((r.type == type && r.size == -1) || (r.type == -1 && r.size == size)) return &r;
    return nullptr;
}

bool ValidKind(int type) { return type >= 0 && type < kindCount; }
const KindRow& Kind(int type) { return kinds[static_cast<std::size_t>(type)]; }


bool IsProducing(int type) {
    const auto b = static_cast<eBuilding>(type);
    return b == eBuilding::Lumbermill || b == eBuilding::Sailmaker || b == eBuilding::Rummaker ||
           b == eBuilding::Forge;
}

// Kinds whose processing changes nothing: they neither produce nor advance their day.
bool IsWithoutProcessing(int type) {
    const auto b = static_cast<eBuilding>(type);
    return b == eBuilding::Warehouse || b == eBuilding::Shipyard || b == eBuilding::Shop ||
           b == eBuilding::Fort || b == eBuilding::Lighthouse || b == eBuilding::MerchantGuild ||
           b == eBuilding::ConstructionOffice;
}

}  // namespace

const std::vector<eBuilding> BData::buildingsCreatedInTowns = {
    eBuilding::Shop,       eBuilding::Warehouse, eBuilding::Fort,      eBuilding::Shipyard,
    eBuilding::Lumbermill, eBuilding::Rummaker,  eBuilding::Sailmaker, eBuilding::Forge,
};

int BData::BCost(int type) {
    if (!ValidKind(type)) return 0;
    return (IsRubinPrice(type) ? 1 : Kind(type).bPrice) * CostMul();
}

int BData::UCost(int type, int level) {
    if (!ValidKind(type)) return 0;
    if (IsRubinPrice(type)) return 1;
    // In 32-bit floats, each step rounded as it goes.
    const float steps = static_cast<float>(level - 1) * 0.8f;
    const float factor = steps + 1.0f;
    const float price = factor * static_cast<float>(Kind(type).uPrice);
    int cost = static_cast<int>(price);
    if (static_cast<eBuilding>(type) == eBuilding::Fort && level == 5) cost += Kind(type).uPrice;
    return cost * CostMul();
}

bool BData::IsRubinPrice(int type) { return ValidKind(type) && Kind(type).uRubinPrice; }

bool BData::CanUpgrade(int type, int level) {
    return level < (static_cast<eBuilding>(type) == eBuilding::Fort ? 6 : 5);
}

eBuilding BData::PrevRequired(int type) {
    if (type < 0 || type >= static_cast<int>(prevRequired.size())) return eBuilding::num;
    return prevRequired[static_cast<std::size_t>(type)];
}

std::string BData::GetName(int type) {
    if (!ValidKind(type)) return {};
    return Trl::Get(nameKeys[static_cast<std::size_t>(type)]);
}

int BData::GetMaxHP(const Manifest& m) {
    if (!ValidKind(m.typeID)) return 0;
    return Kind(m.typeID).bHP + Kind(m.typeID).uHP * (m.b_level - 1);
}

std::shared_ptr<Manifest> BData::Construct(int type, bool autoInit) {
    return Construct(type, autoInit, Player::area, 1);
}

std::shared_ptr<Manifest> BData::Construct(int type, bool autoInit, int area, int level) {
    auto m = std::make_shared<Manifest>();
    m->Init(eManifest::building, type, noParty);
    m->area = area;
    m->isAutoInitBuilding = autoInit;
    m->b_level = 1;
    m->b_HP = ValidKind(type) ? Kind(type).bHP : 0;
    m->b_day = Player::day;
    m->b_dayR = -1;
    if (static_cast<eBuilding>(type) == eBuilding::Warehouse) {
        m->hold = std::make_shared<CargoHold>();
        m->hold->Init(Cargo::warehouseHoldInitSize);
        m->hold->Clear();
    }
    while (m->b_level < level) Upgrade(*m);
    return m;
}

void BData::Upgrade(Manifest& m) {
    m.b_level += 1;
    const int uHP = ValidKind(m.typeID) ? Kind(m.typeID).uHP : 0;
    m.b_HP = std::min(m.b_HP + uHP, GetMaxHP(m));
    m.isAutoInitBuilding = false;
    if (static_cast<eBuilding>(m.typeID) == eBuilding::Warehouse && m.hold) {
        m.hold->ExpandBy(Cargo::warehouseHoldExpandSize);
    }
}

void BData::Demolish(Manifest& m) {
    m.b_level = 0;
    m.area = -1;
}

TownParams BData::GetTownParams(int area) {
    const Location* loc = Map::GetLocation(area);
    int s = loc ? loc->size : 1;
    if (s == 4) s = 3;
    const bool giverBase = loc && loc->IsSideQuestsBase();
    const PartyRestriction* restriction = nullptr;
    if (loc) {
        for (const PartyRestriction& r : PartyRestrictions())
            if (ToInt(r.party) == loc->party) restriction = &r;
    }

    TownParams params;
    const Random::State saved = Random::GetState();
    for (const eBuilding t : buildingsCreatedInTowns) {
        if (giverBase) {
            if (t == eBuilding::Fort) continue;
            if (t == eBuilding::Shipyard) {
                params.defaultBuildings.push_back({t, 2});
                continue;
            }
        }
        if (restriction &&
            std::find(restriction->allowed.begin(), restriction->allowed.end(), t) == restriction->allowed.end()) {
            continue;
        }
        const int type = static_cast<int>(t);
        Random::InitState(area + s + type);
        const DefaultRow* row = FindDefaultRow(type, s);
        if (!row) continue;
        const int c = Random::Range(0, 100);
        int sum = 0;
        for (std::size_t i = 0; i < row->chances.size(); ++i) {
            sum += row->chances[i];
            if (sum > c) {
                params.defaultBuildings.push_back({t, static_cast<int>(i) + 1});
                break;
            }
        }
    }
    Random::SetState(saved);
    return params;
}

bool BData::IsCargoProducedInBuilding(int cargo) {
    return cargo == 0 || cargo == 1 || cargo == 2 || cargo == 5 || cargo == 6 || cargo == 9;
}

int BData::Production(int type, int level) {
    for (const auto& row : Cargo::cargoProductionInBuilding) {
        if (row[0] != type) continue;
        // Entry `level` of the row (levels count from 1 after the kind); past the row its
        // last entry. A level below 1 (a demolished building) produces nothing rather than
        // reading the row's kind as its production.
        if (level < 1) return 0;
        const int last = static_cast<int>(row.size()) - 1;
        return row[static_cast<std::size_t>(level > last ? last : level)];
    }
    return 0;
}

int BData::Production(int type) { return Production(type, 1); }

int BData::Production(const Manifest& m) { return Production(m.typeID, m.b_level); }

int BData::ResourceUsage(int type, int level) {
    if (!IsProducing(type)) return 0;
    const int n = Production(type, level);
    if (n == 0) return 0;
    const int product = GetCargoTypeProductionInBuilding(type);
    const int resource = GetResourceForProduction(product);
    if (product == noGood || resource == noGood) return 0;
    const int resourceWeight = Cargo::weight[static_cast<std::size_t>(resource)];
    if (resourceWeight == 0) return 0;
    return n * Cargo::weight[static_cast<std::size_t>(product)] / resourceWeight;
}

int BData::ResourceUsage(int type) { return ResourceUsage(type, 1); }

int BData::ResourceUsage(const Manifest& m) { return ResourceUsage(m.typeID, m.b_level); }

int BData::ProdAmountOfType(const Manifest& m, int good) {
    return GetCargoTypeProductionInBuilding(m.typeID) == good ? Production(m) : 0;
}

int BData::GetShipyardRecycleCargoCount(const Manifest* shipyard, int /*good*/, int count) {
    if (!shipyard || shipyard->type != eManifest::building ||
        static_cast<eBuilding>(shipyard->typeID) != eBuilding::Shipyard || shipyard->b_level < 2) {
        return count;
    }
    const int level = shipyard->b_level;
    return count + std::max(level - 1, count * (level + 9) / 10 - count);
}

int BData::GetCargoTypeProductionInBuilding(int type) {
    switch (static_cast<eBuilding>(type)) {
        case eBuilding::Lumbermill: return ToInt(eCargo::planks);
        case eBuilding::Sailmaker: return ToInt(eCargo::sailCloth);
        case eBuilding::Rummaker: return ToInt(eCargo::rum);
        case eBuilding::Forge: return ToInt(eCargo::ball);
        default: return noGood;
    }
}

int BData::GetResourceForProduction(int good) {
    switch (static_cast<eCargo>(good)) {
        case eCargo::planks: return ToInt(eCargo::wood);
        case eCargo::sailCloth: return ToInt(eCargo::cotton);
        case eCargo::rum: return ToInt(eCargo::sugar);
        case eCargo::ball: return ToInt(eCargo::iron);
        default: return noGood;
    }
}

int BData::Process(Manifest* m) {
    if (m == nullptr) return 0;
    if (IsWithoutProcessing(m->typeID)) return 0;

    // A clock set back before the record's day moves the day back and produces nothing.
    if (Player::day < m->b_day) m->b_day = Player::day;
    const int days = Player::day - m->b_day;
    if (days <= 0) return 0;

    // Without a warehouse the days are not counted as done: what the building would have
    // made is made on a later visit, once the town has a warehouse again.
    const std::shared_ptr<Manifest> warehouse = Player::GetWarehouseManifestInThisBase();
    if (!warehouse || !warehouse->hold) {
        Log::Error("Warehouse not found in area: " + std::to_string(Player::area));
        return 0;
    }
    m->b_day = Player::day;
    if (!IsProducing(m->typeID)) return 0;

    CargoHold& hold = *warehouse->hold;
    const int product = GetCargoTypeProductionInBuilding(m->typeID);
    const int resource = GetResourceForProduction(product);
    int n = Production(*m) * days;
    int u = ResourceUsage(m->typeID, m->b_level) * days;
    const int have = hold.GetCount(resource);
    if (have < u) {
        // Only part of the resource is there: the production shrinks in proportion.
        n = static_cast<int>(std::ceil(static_cast<float>(have) * static_cast<float>(n) / static_cast<float>(u)));
        u = have;
    }
    hold.Add(resource, -u);

    if (Player::GetMerchantGuildManifestInThisBase() && Player::GetShopManifestInThisBase() &&
        hold.GetMerchantAuto(product)) {
        Player::AddInfoMerchantsAutoCargo(product, n);
        return n * Cargo::SellPrice(product);
    }

    // The goods go into the warehouse as far as they fit (a full warehouse stores no
    // more; its capacity is never exceeded).
    if (static_cast<eBuilding>(m->typeID) == eBuilding::Forge) {
        // The forge's balls are split into balls, chain balls and grape shot; the
        // remainder goes to the balls.
        hold.Add(ToInt(eCargo::ball), n / 3 + n % 3);
        hold.Add(ToInt(eCargo::chainball), n / 3);
        hold.Add(ToInt(eCargo::crewball), n / 3);
    } else {
        hold.Add(product, n);
    }
    Player::RaiseChangesCounter();
    return 0;
}

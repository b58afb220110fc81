#include "world/BData.h"

#include <array>
#include <cmath>

#include "frame/Trl.h"
#include "platform/log/Log.h"
#include "state/Cargo.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/eCargo.h"
#include "world/eBuilding.h"

namespace {
constexpr std::array<const char*, 16> kindNames = {
    "Warehouse", "Shipyard", "Lumbermill", "Farm", "Sailmaker", "Rummaker", "Tavern", "Shop",
    "Church", "Brothel", "Casino", "Forge", "Fort", "Lighthouse", "MerchantGuild", "ConstructionOffice",
};

constexpr int kNoGood = static_cast<int>(eCargo::num);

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

std::string BData::GetName(int type) {
    if (type < 0 || type >= static_cast<int>(kindNames.size())) return {};
    return Trl::Get(std::string("t") + kindNames[static_cast<std::size_t>(type)]);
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
    if (product == kNoGood || resource == kNoGood) return 0;
    const int resourceWeight = Cargo::weight[static_cast<std::size_t>(resource)];
    if (resourceWeight == 0) return 0;
    return n * Cargo::weight[static_cast<std::size_t>(product)] / resourceWeight;
}

int BData::GetCargoTypeProductionInBuilding(int type) {
    switch (static_cast<eBuilding>(type)) {
        case eBuilding::Lumbermill: return static_cast<int>(eCargo::planks);
        case eBuilding::Sailmaker: return static_cast<int>(eCargo::sailCloth);
        case eBuilding::Rummaker: return static_cast<int>(eCargo::rum);
        case eBuilding::Forge: return static_cast<int>(eCargo::ball);
        default: return kNoGood;
    }
}

int BData::GetResourceForProduction(int good) {
    switch (static_cast<eCargo>(good)) {
        case eCargo::planks: return static_cast<int>(eCargo::wood);
        case eCargo::sailCloth: return static_cast<int>(eCargo::cotton);
        case eCargo::rum: return static_cast<int>(eCargo::sugar);
        case eCargo::ball: return static_cast<int>(eCargo::iron);
        default: return kNoGood;
    }
}

int BData::Process(Manifest* m) {
    if (m == nullptr) return 0;
    if (IsWithoutProcessing(m->typeID)) return 0;

    // A clock set back before the record's day moves the day back and produces nothing.
    if (Player::day < m->b_day) m->b_day = Player::day;
    const int days = Player::day - m->b_day;
    if (days <= 0) return 0;
    m->b_day = Player::day;

    const std::shared_ptr<Manifest> warehouse = Player::GetWarehouseManifestInThisBase();
    if (!warehouse || !warehouse->hold) {
        Log::Error("Warehouse not found in area: " + std::to_string(Player::area));
        return 0;
    }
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
        hold.Add(static_cast<int>(eCargo::ball), n / 3 + n % 3);
        hold.Add(static_cast<int>(eCargo::chainball), n / 3);
        hold.Add(static_cast<int>(eCargo::crewball), n / 3);
    } else {
        hold.Add(product, n);
    }
    Player::RaiseChangesCounter();
    return 0;
}

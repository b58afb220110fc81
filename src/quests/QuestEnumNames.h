#pragma once
// The member names by which quest project items may name the game's enumerations
// (captains, goods, parties, buildings, premium maps) instead of their numbers. Include
// it in every file that reads such a value with ProjectItem::EnumValue: a file that does
// not see these tables reads numbers only, and the program would hold two readers.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ToInt.h"
#include "quests/EnumNames.h"
#include "state/Captain.h"
#include "state/Cargo.h"
#include "state/Party.h"
#include "state/eCaptain.h"
#include "state/eCargo.h"
#include "state/eParty.h"
#include "state/ePremiumMap.h"
#include "world/eBuilding.h"

namespace Qorquest {

// The members 0 .. count-1 of T named by `name`.
template <class T, class F>
std::vector<std::pair<std::string, T>> MakeEnumMembers(int count, F name) {
    std::vector<std::pair<std::string, T>> out;
    for (int i = 0; i < count; ++i) out.emplace_back(name(i), static_cast<T>(i));
    return out;
}

template <>
struct EnumNames<eCaptain> {
    static inline const auto members =
        MakeEnumMembers<eCaptain>(ToInt(eCaptain::num) + 1, [](int i) { return Captain::EnumName(i); });
};

template <>
struct EnumNames<eCargo> {
    static inline const auto members =
        MakeEnumMembers<eCargo>(ToInt(eCargo::num), [](int i) { return Cargo::EnumName(i); });
};

template <>
struct EnumNames<eParty> {
    static inline const auto members =
        MakeEnumMembers<eParty>(ToInt(eParty::num), [](int i) { return Party::EnumName(i); });
};

template <>
struct EnumNames<eBuilding> {
    static inline const auto members = MakeEnumMembers<eBuilding>(
        ToInt(eBuilding::num), [](int i) { return std::string(eBuildingName(static_cast<eBuilding>(i))); });
};

template <>
struct EnumNames<ePremiumMap> {
    static inline const std::vector<std::pair<std::string, ePremiumMap>> members = {
        {"none", ePremiumMap::none},
        {"Florida", ePremiumMap::Florida},
        {"Yukatan", ePremiumMap::Yukatan},
        {"PuertoRico", ePremiumMap::PuertoRico},
        {"WinwardIslands", ePremiumMap::WinwardIslands},
        {"SouthAmerica", ePremiumMap::SouthAmerica},
        {"Cuba", ePremiumMap::Cuba},
        {"num", ePremiumMap::num},
    };
};

}  // namespace Qorquest

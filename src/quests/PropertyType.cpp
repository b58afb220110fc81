/*
 * Maps property types to the names used in the XML and back. Both directions search one table, so
 * a new enum member needs a row there and a larger array size.
 */
#include "quests/PropertyType.h"

#include <array>
#include <utility>

namespace Qorquest {

namespace {

constexpr std::array<std::pair<std::string_view, PropertyType>, 6> typeNames = {{
    {"typeBool", PropertyType::typeBool},
    {"typeInt", PropertyType::typeInt},
    {"typeFloat", PropertyType::typeFloat},
    {"typeString", PropertyType::typeString},
    {"typeEnum", PropertyType::typeEnum},
    {"typeItemPrefix", PropertyType::typeItemPrefix},
}};

}  // namespace

std::string_view PropertyTypeName(PropertyType type) {
    for (const auto& [name, member] : typeNames)
        if (member == type) return name;
    return "unknown";
}

bool PropertyTypeFromName(std::string_view name, PropertyType& out) {
    for (const auto& [n, member] : typeNames) {
        if (n == name) {
            out = member;
            return true;
        }
    }
    // The output is written on failure too, so the caller's earlier value does not survive.
    out = PropertyType::typeBool;
    return false;
}

}  // namespace Qorquest

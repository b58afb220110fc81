#pragma once
// The declared type of one parameter of a quest project item; the XML names it by member
// name. Part of the quest project model (namespace Qorquest).
#include <cstdint>
#include <string_view>

namespace Qorquest {

enum class PropertyType : int32_t {
    typeBool = 0,
    typeInt = 1,
    typeFloat = 2,
    typeString = 3,
    typeEnum = 4,
    typeItemPrefix = 5,
};

// The member name ("typeInt"); the number as text for a value no member names.
std::string_view PropertyTypeName(PropertyType type);
// The member of that exact name; false (and typeBool) for any other text.
bool PropertyTypeFromName(std::string_view name, PropertyType& out);

}  // namespace Qorquest

#pragma once
// One typed parameter of a quest project item: its id, declared type and the value text
// as written; converted only when read. Owned by its ProjectItem.
#include <cstdint>
#include <string>
#include <type_traits>

#include "quests/EnumNames.h"
#include "quests/PropertyType.h"

namespace pugi { class xml_node; }

namespace Qorquest {

class ItemProperty {
public:
    // Fills this property from its `property` element.
    void LoadXml(const pugi::xml_node& node);

    // Typed reading: a value of another type gives the default and logs an error.
    bool BoolValue() const;
    int32_t IntValue() const;
    float FloatValue() const;
    std::string StringValue() const;
    // typeEnum: an integer value as T (also one T does not name), else the member of that
    // exact name, else the member numbered 0.
    template <class T>
    T EnumValue() const {
        using U = std::underlying_type_t<T>;
        if (type != PropertyType::typeEnum) {
            LogInvalidType("EnumValue");
            return static_cast<T>(U{0});
        }
        int32_t n = 0;
        if (ParseInt(n)) return static_cast<T>(static_cast<U>(n));
        if constexpr (NamedEnum<T>) {
            for (const auto& [name, member] : EnumNames<T>::members)
                if (name == value) return member;
        }
        return static_cast<T>(U{0});
    }

    std::string id;
    PropertyType type = PropertyType::typeBool;
    std::string value;

private:
    bool ParseInt(int32_t& out) const;
    void LogInvalidType(const char* operation) const;
};

}  // namespace Qorquest

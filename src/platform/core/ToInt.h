#pragma once
// The int form of any enumeration member, as records, packets, tables and messages carry
// it: the one conversion of an enumeration to its number (ToInt(eParty::whiteFlag)).
#include <type_traits>

template <class E>
    requires std::is_enum_v<E>
constexpr std::underlying_type_t<E> ToInt(E e) {
    return static_cast<std::underlying_type_t<E>>(e);
}

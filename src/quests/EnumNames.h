#pragma once
// The member names of an enumeration that quest project items read by name
// (ProjectItem::EnumValue). An enumeration opts in by specialising EnumNames with a
// `members` table of {name, value}; the table lives beside the enumeration.
#include <string_view>
#include <utility>

namespace Qorquest {

template <class T>
struct EnumNames;

// True when T has a member table.
template <class T>
concept NamedEnum = requires { EnumNames<T>::members; };

}  // namespace Qorquest

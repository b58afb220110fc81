#pragma once
// The whole text content of an XML element (the text of nested markup joined), as the
// quest project reads its elements. Stateless.
#include <string>

namespace pugi { class xml_node; }

namespace Qorquest {

std::string XmlText(const pugi::xml_node& node);

}  // namespace Qorquest

/*
 * Gathers the character data below one element by a pre-order walk over pugixml's child, sibling
 * and parent links.
 */
#include "quests/XmlText.h"

#include <pugixml.hpp>

namespace Qorquest {

std::string XmlText(const pugi::xml_node& node) {
    std::string text;
    // Document order over the subtree, without recursion.
    pugi::xml_node n = node.first_child();
    // A null or childless node leaves n null at once, giving an empty string.
    while (n && n != node) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n != node && !n.next_sibling()) n = n.parent();
        if (n != node) n = n.next_sibling();
    }
    return text;
}

}  // namespace Qorquest

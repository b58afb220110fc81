/*
 * Reads a property's id, type and text from XML and converts the text only when a typed getter is
 * called. Each getter checks the declared type first; a mismatch is logged and gives a default
 * instead of stopping the load.
 */
#include "quests/ItemProperty.h"

#include <pugixml.hpp>

#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "quests/XmlText.h"

namespace Qorquest {

void ItemProperty::LoadXml(const pugi::xml_node& node) {
    // Children may come in any order: unknown tags are skipped, a repeated tag overwrites the
    // earlier one, and an absent one leaves its field as it was.
    for (pugi::xml_node e = node.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element) continue;
        const std::string_view tag = e.name();
        if (tag == "template_id") {
            id = XmlText(e);
        } else if (tag == "template_type") {
            // A name that is no member (a number included) leaves typeBool.
            PropertyTypeFromName(XmlText(e), type);
        } else if (tag == "value") {
            value = XmlText(e);
        }
    }
}

bool ItemProperty::ParseInt(int32_t& out) const { return Invariant::TryParseInt(value, out); }

void ItemProperty::LogInvalidType(const char* operation) const {
    Log::Error("ItemProperty id=" + id + " - " + operation + " - invalid type=" +
               std::string(PropertyTypeName(type)));
}

bool ItemProperty::BoolValue() const {
    if (type != PropertyType::typeBool) {
        LogInvalidType("BoolValue");
        return false;
    }
    int32_t n = 0;
    // Only the number 1 is true: "0", "2" and the word "true" all give false, without a log entry.
    return ParseInt(n) && n == 1;
}

int32_t ItemProperty::IntValue() const {
    int32_t n = 0;
    switch (type) {
        case PropertyType::typeInt:
        case PropertyType::typeItemPrefix:
            ParseInt(n);
            return n;
        case PropertyType::typeEnum:
            // An enumeration written by member name is no integer and is logged here; EnumValue is
            // the getter that resolves names.
            if (!ParseInt(n)) Log::Error("ItemProperty id=" + id + " - IntValue - invalid enum value");
            return n;
        default:
            LogInvalidType("IntValue");
            return 0;
    }
}

float ItemProperty::FloatValue() const {
    if (type != PropertyType::typeFloat) {
        LogInvalidType("FloatValue");
        return 0.0f;
    }
    float f = 0.0f;
    return Invariant::TryParseFloatAny(value, f) ? f : 0.0f;
}

std::string ItemProperty::StringValue() const {
    // An enumeration's text can be read as well, which gives the member name as written.
    if (type != PropertyType::typeString && type != PropertyType::typeEnum) {
        LogInvalidType("StringValue");
        return {};
    }
    return value;
}

}  // namespace Qorquest

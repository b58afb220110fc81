/*
 * Turns quest XML into a tree of items below a synthetic root, and writes enumerations back out as
 * template XML. Loading hands each top-level item element to ProjectItem, which reads its own
 * subtree; lookups by uid then walk that tree. The dump helpers are independent of the loaded tree
 * and return text pieces to be joined in the order header, enumerations, footer.
 */
#include "quests/Project.h"

#include <pugixml.hpp>

#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"

namespace Qorquest {

bool Project::Load(std::string_view projectPath) {
    const std::optional<std::string> text = Resources::LoadText(projectPath);
    if (!text) return false;
    return LoadText(*text);
}

bool Project::LoadText(std::string_view text) {
    // The old tree goes before parsing starts, so item pointers taken from an earlier load dangle
    // from here on, even when this load fails.
    root = std::make_unique<ProjectItem>();
    pugi::xml_document doc;
    // The default options expand no entities beyond the five predefined ones and skip
    // the document type declaration.
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        Log::Error("Quest project is not well-formed XML: " + std::string(parsed.description()) + " at offset " +
                   Invariant::ToString(static_cast<int64_t>(parsed.offset)));
        return false;
    }
    const pugi::xml_node top = doc.document_element();
    for (pugi::xml_node e = top.child("item"); e; e = e.next_sibling("item")) {
        auto item = std::make_unique<ProjectItem>();
        item->parent = root.get();
        // The argument is the number of levels still allowed below this item. With maxDepth 256 a
        // top-level item gets 255 and an item at level 256 gets 0, so a child at level 257 makes
        // the load fail.
        const bool ok = item->LoadXml(e, maxDepth - 1);
        root->childs.push_back(std::move(item));
        if (!ok) {
            Log::Error("Quest project nests items deeper than " + Invariant::ToString(maxDepth) + " levels");
            // One item nested too deep discards the whole project, including the items already
            // read, so callers never see half a tree.
            root = std::make_unique<ProjectItem>();
            return false;
        }
    }
    return true;
}

const ProjectItem* Project::FindItemByUID(int32_t uid) const {
    // An item without a readable uid keeps 0, and so does the synthetic root. Without this test a
    // search for 0 would return the root itself.
    if (uid == 0 || !root) return nullptr;
    return root->FindItemByUID(uid);
}

namespace {

// Works character by character, so the ampersand of an entity just written is not escaped again:
// a<b&c becomes a&lt;b&amp;c.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Line(int level, const std::string& s) { return std::string(static_cast<size_t>(level) * 2, ' ') + s + "\r\n"; }

std::string Property(int level, const std::string& id, const char* type, const std::string& value) {
    return Line(level, "<property>") + Line(level + 1, "<template_id>" + Escape(id) + "</template_id>") +
           Line(level + 1, std::string("<template_type>") + type + "</template_type>") +
           Line(level + 1, "<value>" + Escape(value) + "</value>") + Line(level, "</property>");
}

}  // namespace

// Leaves the project element open; the footer closes it, so the enumeration items belong between
// the two.
std::string Project::Helper_DumpTemplateXmlHeader() {
    return Line(0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + Line(0, "<project>") +
           Line(1, "<template_file>#TEMPLATE#</template_file>");
}

std::string Project::Helper_DumpTemplateXmlFooter() { return Line(0, "</project>"); }

std::string Project::Helper_DumpEnumToTemplateXml(const std::string& id, const std::string& name, bool idIsValue,
                                                  const std::vector<std::string>& valuesIDs,
                                                  const std::vector<std::string>& valuesNames,
                                                  const std::vector<int>& values) {
    std::string s = Line(1, "<!-- " + Escape(id) + " -->");
    s += Line(1, "<item>");
    s += Line(2, "<template_id>EnumValues</template_id>");
    s += Line(2, "<name>enum " + Escape(name) + "</name>");
    s += Property(2, "id", "typeString", id);
    s += Property(2, "name", "typeString", name);
    s += Property(2, "idIsValue", "typeBool", idIsValue ? "1" : "0");
    // valuesIDs alone sets the number of entries. A shorter valuesNames falls back to the id, and
    // a shorter values list gives 0: ids A, B with values 4 yield A = 4 and B = 0.
    for (size_t i = 0; i < valuesIDs.size(); ++i) {
        const std::string& valueName = i < valuesNames.size() ? valuesNames[i] : valuesIDs[i];
        const int value = i < values.size() ? values[i] : 0;
        s += Line(2, "<item>");
        s += Line(3, "<template_id>EnumValue</template_id>");
        s += Line(3, "<name>" + Escape(valueName) + "</name>");
        s += Property(3, "id", "typeString", valuesIDs[i]);
        s += Property(3, "name", "typeString", valueName);
        s += Property(3, "value", "typeInt", Invariant::ToString(static_cast<int32_t>(value)));
        s += Line(2, "</item>");
    }
    s += Line(1, "</item>");
    return s;
}

}  // namespace Qorquest

/*
 * Reads one item element with its whole subtree and answers questions about the result. Loading
 * recurses through child items under a depth budget; afterwards lookups scan properties and
 * children linearly in document order. The single-value getters share FindProperty and log when it
 * finds nothing, while the list getters collect each match and stay silent.
 */
#include "quests/ProjectItem.h"

#include <pugixml.hpp>

#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "quests/XmlText.h"

namespace Qorquest {

// maxDepth is what remains below this item: with 0 a child item is refused, with 1 a child may
// exist but have no children of its own. Elements with other names are skipped, and a repeated
// template_id, uid or name overwrites the earlier one.
bool ProjectItem::LoadXml(const pugi::xml_node& node, int maxDepth) {
    for (pugi::xml_node e = node.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element) continue;
        const std::string_view tag = e.name();
        if (tag == "template_id") {
            id = XmlText(e);
        } else if (tag == "uid") {
            // Text that is not a number gives 0, the same as having no uid.
            uid = Invariant::ParseIntOr(XmlText(e), 0);
        } else if (tag == "name") {
            name = XmlText(e);
        } else if (tag == "property") {
            properties.emplace_back().LoadXml(e);
        } else if (tag == "item") {
            if (maxDepth <= 0) return false;
            auto child = std::make_unique<ProjectItem>();
            // Each item lives in its own heap allocation, so this pointer stays right while the
            // parent's child list grows.
            child->parent = this;
            const bool ok = child->LoadXml(e, maxDepth - 1);
            // Attached before the result is tested, so a failed load leaves the part read so far
            // in the tree; the caller has to drop it.
            childs.push_back(std::move(child));
            if (!ok) return false;
        }
    }
    return true;
}

// Tests the item before its children, so with duplicate uids the first in document order wins. The
// depth limit at loading also bounds this recursion.
const ProjectItem* ProjectItem::FindItemByUID(int32_t wanted) const {
    if (uid == wanted) return this;
    for (const auto& child : childs)
        if (const ProjectItem* found = child->FindItemByUID(wanted)) return found;
    return nullptr;
}

// The result points into the properties vector and holds only while that vector is left unchanged,
// as it is once loading is over.
const ItemProperty* ProjectItem::FindProperty(std::string_view propertyId) const {
    for (const ItemProperty& p : properties)
        if (p.id == propertyId) return &p;
    return nullptr;
}

std::vector<const ItemProperty*> ProjectItem::FindProperties(std::string_view propertyId) const {
    std::vector<const ItemProperty*> out;
    for (const ItemProperty& p : properties)
        if (p.id == propertyId) out.push_back(&p);
    return out;
}

// Compares addresses, which tells apart two properties sharing an id; a copy of a property gives
// -1.
int ProjectItem::GetPropertyIndex(const ItemProperty* p) const {
    for (size_t i = 0; i < properties.size(); ++i)
        if (&properties[i] == p) return static_cast<int>(i);
    return -1;
}

int ProjectItem::Find(const ProjectItem* child) const {
    for (size_t i = 0; i < childs.size(); ++i)
        if (childs[i].get() == child) return static_cast<int>(i);
    return -1;
}

void ProjectItem::LogNotFound(const char* operation, std::string_view propertyId) const {
    Log::Error("ProjectItem id=" + id + " - " + operation + " - not found property id=" + std::string(propertyId));
}

bool ProjectItem::BoolValue(std::string_view propertyId) const {
    if (const ItemProperty* p = FindProperty(propertyId)) return p->BoolValue();
    LogNotFound("BoolValue", propertyId);
    return false;
}

int32_t ProjectItem::IntValue(std::string_view propertyId) const {
    if (const ItemProperty* p = FindProperty(propertyId)) return p->IntValue();
    LogNotFound("IntValue", propertyId);
    return 0;
}

float ProjectItem::FloatValue(std::string_view propertyId) const {
    if (const ItemProperty* p = FindProperty(propertyId)) return p->FloatValue();
    LogNotFound("FloatValue", propertyId);
    return 0.0f;
}

std::string ProjectItem::StringValue(std::string_view propertyId) const {
    if (const ItemProperty* p = FindProperty(propertyId)) return p->StringValue();
    LogNotFound("StringValue", propertyId);
    return {};
}

// With two properties of the same id, the list getters return both values where the single getter
// returns just the first.
std::vector<bool> ProjectItem::BoolValues(std::string_view propertyId) const {
    std::vector<bool> out;
    for (const ItemProperty& p : properties)
        if (p.id == propertyId) out.push_back(p.BoolValue());
    return out;
}

std::vector<int32_t> ProjectItem::IntValues(std::string_view propertyId) const {
    std::vector<int32_t> out;
    for (const ItemProperty& p : properties)
        if (p.id == propertyId) out.push_back(p.IntValue());
    return out;
}

std::vector<float> ProjectItem::FloatValues(std::string_view propertyId) const {
    std::vector<float> out;
    for (const ItemProperty& p : properties)
        if (p.id == propertyId) out.push_back(p.FloatValue());
    return out;
}

std::vector<std::string> ProjectItem::StringValues(std::string_view propertyId) const {
    std::vector<std::string> out;
    for (const ItemProperty& p : properties)
        if (p.id == propertyId) out.push_back(p.StringValue());
    return out;
}

}  // namespace Qorquest

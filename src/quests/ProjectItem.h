#pragma once
// One node of the quest project tree: the action class it names (template id), its uid,
// authoring name, typed properties and child items. Owned by its parent item; the tree
// belongs to a Project and never changes after loading.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quests/ItemProperty.h"

namespace pugi { class xml_node; }

namespace Qorquest {

class ProjectItem {
public:
    // Fills this item and its subtree from its `item` element. Returns false when the
    // subtree nests deeper than maxDepth items (the tree is then incomplete).
    bool LoadXml(const pugi::xml_node& node, int maxDepth);

    // This item when its uid matches, else the first match of a depth-first walk of the
    // children in order; none otherwise.
    const ProjectItem* FindItemByUID(int32_t uid) const;
    const ItemProperty* FindProperty(std::string_view propertyId) const;
    bool HaveProperty(std::string_view propertyId) const { return FindProperty(propertyId) != nullptr; }
    bool HaveValue(std::string_view propertyId) const { return HaveProperty(propertyId); }
    std::vector<const ItemProperty*> FindProperties(std::string_view propertyId) const;
    // Positions of that very object (identity, not content), or -1.
    int GetPropertyIndex(const ItemProperty* p) const;
    int Find(const ProjectItem* child) const;

    // The first property of that id, converted; a missing one gives the default and logs.
    bool BoolValue(std::string_view propertyId) const;
    int32_t IntValue(std::string_view propertyId) const;
    float FloatValue(std::string_view propertyId) const;
    std::string StringValue(std::string_view propertyId) const;
    template <class T>
    T EnumValue(std::string_view propertyId) const {
        if (const ItemProperty* p = FindProperty(propertyId)) return p->EnumValue<T>();
        LogNotFound("EnumValue", propertyId);
        return static_cast<T>(std::underlying_type_t<T>{0});
    }
    // Every property of that id, converted, in document order; none gives an empty list.
    std::vector<bool> BoolValues(std::string_view propertyId) const;
    std::vector<int32_t> IntValues(std::string_view propertyId) const;
    std::vector<float> FloatValues(std::string_view propertyId) const;
    std::vector<std::string> StringValues(std::string_view propertyId) const;
    template <class T>
    std::vector<T> EnumValues(std::string_view propertyId) const {
        std::vector<T> out;
        for (const ItemProperty& p : properties)
            if (p.id == propertyId) out.push_back(p.EnumValue<T>());
        return out;
    }

    const ProjectItem* parent = nullptr;
    std::string id;
    int32_t uid = 0;
    std::string name;
    std::vector<ItemProperty> properties;
    std::vector<std::unique_ptr<ProjectItem>> childs;

private:
    void LogNotFound(const char* operation, std::string_view propertyId) const;
};

}  // namespace Qorquest

#pragma once
// The quest project: the tree of items read from the XML text resource "Quests/Quests"
// (or any text), under a synthetic root. Owned by the quest engine for the process.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quests/ProjectItem.h"

namespace Qorquest {

class Project {
public:
    // Items nested deeper than this are refused: the text is not loaded.
    static constexpr int maxDepth = 256;

    // Loads the text resource at projectPath. False when there is none (the project
    // stays as it was) or when it cannot be read as a quest project.
    bool Load(std::string_view projectPath);
    // Replaces the tree with the items of an XML document. False (with an empty tree and
    // the reason logged) when the text is not well-formed XML or nests too deep.
    bool LoadText(std::string_view text);
    // Uid 0 always gives none; otherwise the root's depth-first search.
    const ProjectItem* FindItemByUID(int32_t uid) const;

    // Template helpers for developer tools: a template document describing enumerations
    // in the project's own item format (CR LF line ends, two spaces per level).
    static std::string Helper_DumpTemplateXmlHeader();
    static std::string Helper_DumpTemplateXmlFooter();
    static std::string Helper_DumpEnumToTemplateXml(const std::string& id, const std::string& name, bool idIsValue,
                                                    const std::vector<std::string>& valuesIDs,
                                                    const std::vector<std::string>& valuesNames,
                                                    const std::vector<int>& values);
    // The same for a named enumeration, with typeName as its id.
    template <class T>
    static std::string Helper_DumpEnumToTemplateXml(const std::string& typeName, const std::string& name,
                                                    bool idIsValue) {
        std::vector<std::string> ids;
        std::vector<int> values;
        for (const auto& [member, value] : EnumNames<T>::members) {
            ids.emplace_back(member);
            values.push_back(static_cast<int>(value));
        }
        return Helper_DumpEnumToTemplateXml(typeName, name, idIsValue, ids, ids, values);
    }

    std::unique_ptr<ProjectItem> root;
};

}  // namespace Qorquest

#include "quests/Window_Quest.h"

#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/text/StringUtil.h"

void Window_Quest::CheckValidTags(std::string_view key, std::string_view text) {
    const std::string unified = StringUtil::Replace(text, "\r\n", "\n");
    for (const std::string& line : StringUtil::Split(unified, '\n')) {
        if (line.empty() || line[0] != '#') continue;
        const std::string tag = StringUtil::Trim(std::string_view(line).substr(1));
        if (!checkedTags.insert(tag).second) continue;
        if (StringUtil::EqualsIgnoreCase(tag, "null")) continue;
        // The resource lookup refuses paths that leave the assets folder, so a tag from a
        // downloaded text cannot reach outside it.
        if (!Materials::Load("Captains/" + tag)) {
            Log::Error("######################## Error in  entry: " + std::string(key) +
                       " - missing material for " + tag);
        }
    }
}

void Window_Quest::ResetForTests() {
    checkedTags.clear();
}

// libFuzzer target for the reader of the quest project (XML). Beyond memory and
// undefined-behaviour faults it checks that a text that does not read leaves an empty
// tree, that every item is found by its uid and at its place in its parent, that typed
// reading never fails, and that the campaign list holds only action items.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/log/Log.h"
#include "quests/Project.h"
#include "quests/QuestsManager.h"
#include "quests/eTutorialStep.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

void Walk(const Qorquest::Project& project, const Qorquest::ProjectItem& item, int depth) {
    Check(depth <= Qorquest::Project::maxDepth);
    if (item.uid != 0) {
        const Qorquest::ProjectItem* found = project.FindItemByUID(item.uid);
        Check(found != nullptr && found->uid == item.uid);
    }
    for (const Qorquest::ItemProperty& p : item.properties) {
        Check(item.GetPropertyIndex(&p) >= 0);
        (void)p.BoolValue();
        (void)p.IntValue();
        (void)p.FloatValue();
        (void)p.StringValue();
        (void)p.EnumValue<eTutorialStep>();
        Check(item.StringValues(p.id).size() == item.FindProperties(p.id).size());
    }
    for (size_t i = 0; i < item.childs.size(); ++i) {
        Check(item.childs[i]->parent == &item);
        Check(item.Find(item.childs[i].get()) == static_cast<int>(i));
        Walk(project, *item.childs[i], depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Log::SetEchoToStderr(false);
        return true;
    }();
    (void)quiet;
    Qorquest::Project project;
    const bool ok = project.LoadText(std::string(reinterpret_cast<const char*>(data), size));
    Check(project.root != nullptr);
    if (!ok) {
        Check(project.root->childs.empty());
        return 0;
    }
    Walk(project, *project.root, 0);
    Check(project.FindItemByUID(0) == nullptr);

    QuestsManager::projectItems.clear();
    QuestsManager::FillQuestItems(project.root.get());
    for (const Qorquest::ProjectItem* item : QuestsManager::projectItems)
        Check(!item->id.empty() && item->id != QuestsManager::item_id_QFolder &&
              item->name.rfind(QuestsManager::item_name_prefix_excluded, 0) != 0);
    QuestsManager::projectItems.clear();
    return 0;
}

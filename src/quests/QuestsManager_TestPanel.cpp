// The quest testers' panel of the quest engine's scene object: the project as a tree of
// folders whose rows jump to any action, and the message naming the active action.
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "quests/Project.h"
#include "quests/ProjectItem.h"
#include "quests/QAction.h"
#include "quests/QuestsManager.h"
#include "screens/Mission_UI.h"
#include "ui/MUI_Scroll.h"

namespace {
// Marks the rows that open a folder instead of jumping to an action.
constexpr const char* folderLabelSuffix = " =>";
}  // namespace

// A folder's uid opens that folder in the panel; any other item becomes the active action, the
// window closes and the message confirms it. A missing project gives the same message as an
// unknown uid.
void QuestsManager::OnTestSetActiveActionUID(int uid) {
    const Qorquest::ProjectItem* item = project ? project->FindItemByUID(uid) : nullptr;
    if (item == nullptr) {
        Mission_UI::MessageBoxNoTranslate("Not found action with uid " + Invariant::ToString(uid), false, {});
        return;
    }
    if (item->id == item_id_QFolder) {
        FillTestSetActiveActions(item, false);
        return;
    }
    SetActiveAction(item);
    if (testSettingsWindow) testSettingsWindow->SetActive(false);
    OnTestShowQuestsInfo2(true);
}

// Does nothing at the root, which has no parent, or before a folder has been shown.
void QuestsManager::OnTestQuestsFolderUp() {
    if (currentTestSettingsFolder && currentTestSettingsFolder->parent)
        FillTestSetActiveActions(currentTestSettingsFolder->parent, false);
}

void QuestsManager::OnTestShowQuestsInfo() { OnTestShowQuestsInfo2(false); }

// An item b inside folder a reads "a / b" under the heading; without an active action the text
// ends in "none".
std::string QuestsManager::ActiveActionInfoText() {
    std::string text = "Active action:\n   ";
    const Qorquest::ProjectItem* item = activeAction ? activeAction->GetData() : nullptr;
    if (item == nullptr) return text + "none";
    if (item->parent) text += item->parent->name + " / ";
    return text + item->name;
}

void QuestsManager::OnTestShowQuestsInfo2(bool hideSettings) {
    Mission_UI::MessageBoxNoTranslate(ActiveActionInfoText(), false, {}, false, hideSettings);
}

// Rebuilds the rows for one folder by cloning the first row template, which is active while it is
// copied and hidden again at the end.
void QuestsManager::FillTestSetActiveActions(const Qorquest::ProjectItem* folder, bool fromInit) {
    if (folder == nullptr || !testSettingsFirstQuestItem) return;
    currentTestSettingsFolder = folder;
    if (fromInit && testSettingsWindow) testSettingsWindow->SetActive(true);
    GameObject* first = testSettingsFirstQuestItem.get();
    GameObject* next = testSettingsNextQuestItem.get();
    first->SetActive(true);
    if (next) next->SetActive(true);

    // A row may already be gone, so each reference is tested before it is destroyed.
    for (const Ref<GameObject>& row : currTestSettingsItems)
        if (row) Object::Destroy(row.get());
    currTestSettingsItems.clear();

    Transform* t = first->transform();
    // The distance between the two templates sets the row spacing. With them at y 10 and 8 the
    // step is -2, and the third row lands at 10 + 2 * -2 = 6. Without a second template the step
    // is 0.
    const float step = next ? next->transform()->position().y - t->position().y : 0;
    int rows = 0;
    for (const auto& child : folder->childs) {
        // Skipped children do not advance the row count, so they leave no gap.
        if (StringUtil::StartsWith(child->name, item_name_prefix_excluded)) continue;
        Vector3 at = t->position();
        at.y += static_cast<float>(rows) * step;
        GameObject* row = Object::Instantiate(*first, at, t->rotation(), t->parent());
        row->transform()->SetLocalScale(t->localScale());
        row->SendMessage("MUI_SetParam", child->uid, SendMessageOptions::DontRequireReceiver);
        if (TextMesh* label = row->GetComponentInChildren<TextMesh>(true))
            label->SetText(child->name + (child->id == item_id_QFolder ? folderLabelSuffix : ""));
        currTestSettingsItems.push_back(row);
        ++rows;
    }

    // The scroll area keeps its width and grows by one row step per row (its size field is
    // the half extent; SetSize takes the whole one).
    if (MUI_Scroll* scroll = testSettingsScroll.get()) {
        // The original size is kept once, with a negative value meaning not yet taken; otherwise
        // each refill would grow on the last. An original 5 with four rows and step -2 gives a
        // height of 10 + 8 = 18.
        if (testSettingsCcrollSizeOrg < 0) testSettingsCcrollSizeOrg = scroll->size.y;
        scroll->SetSize({scroll->size.x * 2, testSettingsCcrollSizeOrg * 2 + static_cast<float>(rows) * std::fabs(step)});
    }

    if (fromInit && testSettingsWindow) testSettingsWindow->SetActive(false);
    first->SetActive(false);
    if (next) next->SetActive(false);
}

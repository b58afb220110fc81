/*
 * Lays out copies of two template boxes, one per listed party, and fills the quest givers'
 * milestone texts and bars. Awake hides the templates; Start then clones them through AddBox,
 * where each copy fills itself on being activated. FillSideQuests runs on every enable, while the
 * boxes are created once. The overall percentage is computed from the same two party lists and
 * does not need the boxes.
 */
#include "screens/port/ProgressWindow.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/text/Invariant.h"
#include "quests/SideQuestsManager.h"
#include "screens/ScreenWidgets.h"
#include "screens/port/ProgressBox.h"
#include "state/Player.h"
#include "ui/MUI_data.h"
#include "world/Map.h"

bool SideQuestsAchievementsItems::FromContent(const JsonValue& j, SideQuestsAchievementsItems& out,
                                              ObjectResolver& resolver) {
    if (!j.is_object()) return false;
    SideQuestsAchievementsItems row;
    auto read = [&](const char* name, auto& field) {
        const JsonValue* it = j.find(name);
        // A missing key counts as read and leaves the field's default; only a present value that
        // cannot be read fails the row.
        return !it || detail::ReadField(*it, field, resolver);
    };
    if (!read("giver", row.giver) || !read("count", row.count) || !read("progress", row.progress)) return false;
    // Written only after all fields were read, so a failed row leaves the caller's object
    // untouched.
    out = std::move(row);
    return true;
}

void SideQuestsAchievementsItems::RemapReferences(const std::function<Object*(Object*)>& map) {
    detail::RemapField(count, map);
    detail::RemapField(progress, map);
}

void ProgressWindow::Describe(TypeBuilder<ProgressWindow>& type) {
    type.Field("boxF", &ProgressWindow::boxF)
        .Field("boxC", &ProgressWindow::boxC)
        .Field("found", &ProgressWindow::found)
        .Field("conquered", &ProgressWindow::conquered)
        .Field("sideQuests", &ProgressWindow::sideQuests);
}
REGISTER_COMPONENT(ProgressWindow, Component)

int ProgressWindow::GetAllAchievementsProgressPercent() const {
    long long a = 0, b = 0;
    for (eParty p : found) {
        a += Player::CountKnownLocationsOfParty(ToInt(p));
        b += Map::CountLocationsOfParty(ToInt(p), false);
    }
    for (eParty p : conquered) {
        a += Player::CountKnownLocationsOfParty(ToInt(p)) + Player::CountConqueredTownsOfParty(ToInt(p));
        b += 2LL * Map::CountLocationsOfParty(ToInt(p), false);
    }
    // A found-only party with 3 of 10 locations and a conquerable one with 5 locations, 4 found
    // and 1 conquered, give 8 of 20, so 40. The division truncates, so 100 appears only when
    // nothing is left.
    return b > 0 ? static_cast<int>(a * 100 / b) : 0;
}

void ProgressWindow::FillSideQuests() {
    const auto& milestones = SideQuestsManager::completedQuestsCountForAchievements;
    for (const SideQuestsAchievementsItems& item : sideQuests) {
        const int done = SideQuestsManager::GetGiverCompletedQuestsCount(item.giver);
        const size_t n = std::min(item.count.size(), milestones.size());
        for (size_t k = 0; k < n; ++k) {
            const int milestone = milestones[k];
            // Every milestone but the last stops at its own count.
            const int value = k + 1 < milestones.size() ? std::min(done, milestone) : done;
            ScreenWidgets::Print(item.count[k].get(),
                                 Invariant::ToString(value) + " / " + Invariant::ToString(milestone));
            // With milestones 5 and 10 and 12 quests done, the texts read "5 / 5" and "12 / 10";
            // the second bar is held at 10 of 10.
            if (k < item.progress.size()) ProgressBox::SetBar(item.progress[k].get(), std::min(value, milestone),
                                                              milestone);
        }
    }
}

void ProgressWindow::Awake() {
    if (boxF) boxF->gameObject()->SetActive(false);
    if (boxC) boxC->gameObject()->SetActive(false);
}

void ProgressWindow::Start() {
    // AddBox measures the spacing between the two templates, so one alone is not enough.
    if (!boxF || !boxC) return;
    int index = 0;
    // The index runs on through both lists, so the conquerable parties continue the same column.
    for (eParty p : found) AddBox(*boxF, p, index++);
    for (eParty p : conquered) AddBox(*boxC, p, index++);
}

void ProgressWindow::AddBox(ProgressBox& templ, eParty party, int index) {
    const Transform* first = boxC->gameObject()->transform();
    // Box 0 lands on boxC's place and box 1 on boxF's. With boxC at y 100 and boxF at y 60 the
    // step is -40, so box 2 stands at 20.
    const float step = boxF->gameObject()->transform()->localPosition().y - first->localPosition().y;
    const Transform* t = templ.gameObject()->transform();
    // The copy fills itself when shown, so its party is the template's.
    templ.party = ToInt(party);
    GameObject* copy = Object::Instantiate(*templ.gameObject(), t->parent());
    Transform* ct = copy->transform();
    Vector3 pos = first->localPosition();
    pos.y += step * static_cast<float>(index);
    ct->SetLocalPosition(pos);
    ct->SetLocalRotation(t->localRotation());
    ct->SetLocalScale(t->localScale() * MUI_data::scale);
    // Activated last: enabling the copy runs its Fill, and by then its party and place are set.
    copy->SetActive(true);
    boxes.emplace_back(copy->GetComponent<ProgressBox>());
}

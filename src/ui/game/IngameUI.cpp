#include "ui/game/IngameUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"

REGISTER_COMPONENT(IngameUI, Component)

void IngameUI::Awake() { go = gameObject(); }

bool IngameUI::IsVisible() {
    if (!go) return false;
    // The quest dialogue takes over the view: its window's own flag counts, whatever its
    // parents do.
    if (Mission_UI* ui = Mission_UI::inst.get()) {
        if (Window_Quest* w = ui->windowQuest.get(); w && w->gameObject()->activeSelf()) return false;
    }
    return go->activeSelf();
}

void IngameUI::Show() {
    if (go) go->SetActive(true);
}

void IngameUI::Hide() {
    if (go) go->SetActive(false);
}

GameObject* IngameUI::GetWindow() { return go.get(); }

REGISTER_TEST_RESET(IngameUI)

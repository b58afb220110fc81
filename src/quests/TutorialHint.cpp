/*
 * Works out whether the ancestors allow a hint to show, and applies a subclass's decision by
 * switching renderers while the objects stay active.
 */
#include "quests/TutorialHint.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "ui/game/ShowGameCondition.h"

// The first ShowGameCondition on the way up decides alone; one further up is not asked.
bool TutorialHint::AncestorConditionHolds() const {
    for (const Transform* t = gameObject()->transform()->parent(); t; t = t->parent())
        if (const auto* condition = t->gameObject()->GetComponent<ShowGameCondition>())
            return condition->IsVisibleCondition();
    return true;
}

void TutorialHint::ApplyVisible(bool v, Renderer* own) {
    setVisible = v;
    if (own) own->SetEnabled(v);
    const Transform* t = gameObject()->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* r = t->GetChild(i)->gameObject()->GetComponent<Renderer>()) r->SetEnabled(v);
}

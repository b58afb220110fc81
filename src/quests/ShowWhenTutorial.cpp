/*
 * Shows or hides an object's renderer according to whether the tutorial is at one of up to three
 * configured steps and the ancestor condition holds, evaluating this on creation, on enabling and
 * whenever UpdateVisible is called.
 */
#include "quests/ShowWhenTutorial.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "quests/Tutorial.h"

void ShowWhenTutorial::Describe(TypeBuilder<ShowWhenTutorial>& type) {
    type.Field("step", &ShowWhenTutorial::step)
        .Field("optStep2", &ShowWhenTutorial::optStep2)
        .Field("optStep3", &ShowWhenTutorial::optStep3);
}
REGISTER_COMPONENT(ShowWhenTutorial, Component)

void ShowWhenTutorial::UpdateVisible() {
    // A step of none shows the hint while no step is current.
    const bool v = (Tutorial::IsShowStep(step) ||
                    (optStep2 != eTutorialStep::none && Tutorial::IsShowStep(optStep2)) ||
                    (optStep3 != eTutorialStep::none && Tutorial::IsShowStep(optStep3))) &&
                   AncestorConditionHolds();
    ApplyVisible(v, gameObject()->GetComponent<Renderer>());
}

void ShowWhenTutorial::Awake() { UpdateVisible(); }

void ShowWhenTutorial::OnEnable() {
    // The object is no registered handler while disabled, so its visibility is worked out afresh
    // here.
    UpdateVisible();
    Tutorial::AddEventHandler(this);
}

void ShowWhenTutorial::OnDisable() { Tutorial::RemoveEventHandler(this); }

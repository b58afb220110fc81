/*
 * The tutorial's current step is shared state, which Start may set and Step polls until it is
 * cleared.
 */
#include "quests/QAction_WaitFinishTutorialStep.h"

#include "quests/ProjectItem.h"
#include "quests/Tutorial.h"
#include "quests/TutorialStepParams.h"

void QAction_WaitFinishTutorialStep::Start(const Qorquest::ProjectItem* item) {
    data = item;
    const eTutorialStep step = data->EnumValue<eTutorialStep>(param_StartStep);
    // Nothing is set here, so the wait covers whatever step is already showing, or ends at once.
    if (step == eTutorialStep::none) return;
    const TutorialStepParams p = TutorialStepParams::Read(*data, param_TargetLocation, param_TurnOffTime);
    Tutorial::SetStep(step, p.targetLocation, p.turnOffTime);
}

bool QAction_WaitFinishTutorialStep::Step() { return Tutorial::tutorialStep == eTutorialStep::none; }

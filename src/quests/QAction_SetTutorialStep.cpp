/*
 * Reads the area and the turn-off time through TutorialStepParams and the step from the item, then
 * passes all three to Tutorial.
 */
#include "quests/QAction_SetTutorialStep.h"

#include "quests/ProjectItem.h"
#include "quests/Tutorial.h"
#include "quests/TutorialStepParams.h"

bool QAction_SetTutorialStep::Step() {
    const TutorialStepParams p = TutorialStepParams::Read(*data, param_TargetLocation, param_TurnOffTime);
    Tutorial::SetStep(data->EnumValue<eTutorialStep>(param_Step), p.targetLocation, p.turnOffTime);
    return true;
}

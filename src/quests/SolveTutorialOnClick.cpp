/*
 * Passes a "Click" message on to Tutorial::Solve, which ignores it unless that step is current and
 * its area binding holds.
 */
#include "quests/SolveTutorialOnClick.h"

#include "platform/core/TypeBuilder.h"
#include "quests/Tutorial.h"

void SolveTutorialOnClick::Describe(TypeBuilder<SolveTutorialOnClick>& type) {
    type.Field("tutorialStep", &SolveTutorialOnClick::tutorialStep).Message("Click", &SolveTutorialOnClick::Click);
}
REGISTER_COMPONENT(SolveTutorialOnClick, Component)

void SolveTutorialOnClick::Click() { Tutorial::Solve(tutorialStep); }

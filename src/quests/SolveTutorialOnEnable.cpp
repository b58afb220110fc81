/*
 * Passes each enabling on to Tutorial::Solve, so a screen that opens during some other step leaves
 * the tutorial unchanged.
 */
#include "quests/SolveTutorialOnEnable.h"

#include "platform/core/TypeBuilder.h"
#include "quests/Tutorial.h"

void SolveTutorialOnEnable::Describe(TypeBuilder<SolveTutorialOnEnable>& type) {
    type.Field("tutorialStep", &SolveTutorialOnEnable::tutorialStep);
}
REGISTER_COMPONENT(SolveTutorialOnEnable, Component)

void SolveTutorialOnEnable::OnEnable() { Tutorial::Solve(tutorialStep); }

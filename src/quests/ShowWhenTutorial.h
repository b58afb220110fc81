#pragma once
// A tutorial hint on a screen's graphic (an arrow, a frame, a hand): drawn while its step,
// or one of two further steps, is current and the visibility condition above it holds.
// Registered with Tutorial while its object is shown. Placed on the screens' templates.
#include "quests/TutorialHint.h"
#include "quests/eTutorialStep.h"

template <class T> class TypeBuilder;

class ShowWhenTutorial : public TutorialHint {
public:
    void UpdateVisible() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<ShowWhenTutorial>& type);

    eTutorialStep step = eTutorialStep::none;
    // Further steps that show the hint; none = no further step.
    eTutorialStep optStep2 = eTutorialStep::none;
    eTutorialStep optStep3 = eTutorialStep::none;
};

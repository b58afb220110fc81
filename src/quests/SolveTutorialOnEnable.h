#pragma once
// Solves its tutorial step whenever its object is shown. Placed on the screens' windows.
#include "platform/core/Component.h"
#include "quests/eTutorialStep.h"

template <class T> class TypeBuilder;

class SolveTutorialOnEnable : public Component {
public:
    void OnEnable() override;
    static void Describe(TypeBuilder<SolveTutorialOnEnable>& type);

    eTutorialStep tutorialStep = eTutorialStep::none;
};

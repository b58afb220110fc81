#pragma once
// Solves its tutorial step when its button is clicked (the toolkit sends "Click" to the
// clicked button). Placed on the screens' buttons.
#include "platform/core/Component.h"
#include "quests/eTutorialStep.h"

template <class T> class TypeBuilder;

class SolveTutorialOnClick : public Component {
public:
    void Click();
    static void Describe(TypeBuilder<SolveTutorialOnClick>& type);

    eTutorialStep tutorialStep = eTutorialStep::none;
};

#pragma once
// Shows, hides or removes its widget by the current language: shown for the listed
// language codes (or, reversed, for every other language). Evaluated when created and each
// time its object is enabled; there is no periodic check. A component placed on widgets.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BoxCollider;
class Renderer;
template <class T> class TypeBuilder;

class ShowLanguageCondition : public Component {
public:
    // Whether the widget shows in the current language.
    bool IsShown() const;

    void Awake() override;
    void OnEnable() override;

    std::vector<std::string> showForLanguage;
    bool reverseShowCondition = false;
    bool destroyIfNotShow = false;
    bool currEnabled = true;
    std::vector<Ref<BoxCollider>> disabledColliders;
    std::vector<Ref<Renderer>> disabledRenderers;

    static void Describe(TypeBuilder<ShowLanguageCondition>& type);

private:
    // Evaluates; removes the object when it does not show and should go; applies unless
    // called from creation.
    void Evaluate(bool fromCreation);
    void Apply(bool show);
    void ResetDisabled();
};

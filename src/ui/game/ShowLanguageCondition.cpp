#include "ui/game/ShowLanguageCondition.h"

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/text/StringUtil.h"
#include "ui/game/ShowGameCondition.h"
#include "ui/WidgetParts.h"

void ShowLanguageCondition::Describe(TypeBuilder<ShowLanguageCondition>& type) {
    type.Field("showForLanguage", &ShowLanguageCondition::showForLanguage)
        .Field("reverseShowCondition", &ShowLanguageCondition::reverseShowCondition)
        .Field("destroyIfNotShow", &ShowLanguageCondition::destroyIfNotShow);
}
REGISTER_COMPONENT(ShowLanguageCondition, Component)

bool ShowLanguageCondition::IsShown() const {
    const std::string current = Trl::GetLanguage();
    bool match = false;
    for (const std::string& code : showForLanguage)
        if (StringUtil::EqualsIgnoreCase(code, current)) match = true;
    return match != reverseShowCondition;
}

void ShowLanguageCondition::Awake() {
    if (destroyIfNotShow) Evaluate(true);
}

void ShowLanguageCondition::OnEnable() { Evaluate(false); }

void ShowLanguageCondition::Evaluate(bool fromCreation) {
    if (gameObject()->isDestroyPending()) return;
    const bool show = IsShown();
    if (!show && destroyIfNotShow) {
        Object::Destroy(gameObject());
        return;
    }
    if (!fromCreation) Apply(show);
}

// Evaluated only from enabling, so what was switched off comes back first and the answer
// is applied even when it did not change.
void ShowLanguageCondition::Apply(bool show) {
    ResetDisabled();
    currEnabled = show;
    if (show) return;
    // Only an object that carries its own game condition is left to it; its children are not.
    WidgetParts::SwitchOff(
        *gameObject(), false, [](const GameObject& go) { return go.GetComponent<ShowGameCondition>() != nullptr; },
        disabledColliders, disabledRenderers);
}

void ShowLanguageCondition::ResetDisabled() { WidgetParts::SwitchBackOn(disabledColliders, disabledRenderers); }

/*
 * Shows the hint for a limited time and number of occasions: Start checks the stored count, Update
 * raises it once and later switches the object off.
 */
#include "ui/TooltipShowCompass.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Prefs.h"

namespace {
constexpr int maxShowings = 2;
constexpr float countAfterSeconds = 0.5f;
constexpr float hideAfterSeconds = 6;
}  // namespace

void TooltipShowCompass::Describe(TypeBuilder<TooltipShowCompass>&) {}
REGISTER_COMPONENT(TooltipShowCompass, Component)

int TooltipShowCompass::GetShowCount() { return Prefs::GetInt(prefsKey, 0); }

void TooltipShowCompass::IncreaseShowCount() { Prefs::SetInt(prefsKey, GetShowCount() + 1); }

void TooltipShowCompass::Start() {
    // Stored counts of 0, 1 and 2 still show the hint; 3 hides it.
    if (GetShowCount() > maxShowings) gameObject()->SetActive(false);
    else timeStart = Time::time();
}

void TooltipShowCompass::Update() {
    const float shown = Time::time() - timeStart;
    if (!increasedCount && shown > countAfterSeconds) {
        increasedCount = true;
        IncreaseShowCount();
    }
    if (shown > hideAfterSeconds) gameObject()->SetActive(false);
}

void TooltipShowCompass::OnDisable() {
    // A hidden parent leaves the object's own flag on; clearing it here stops the hint from
    // returning with the parent.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

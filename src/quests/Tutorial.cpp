#include "quests/Tutorial.h"

#include <vector>

#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"

std::string Tutorial::GetSaveString() {
    return Invariant::ToString(tutorialStep) + "," + Invariant::ToString(stepExclusiveOnArea) +
           "," + Invariant::ToString(autoTurnOffTime);
}

void Tutorial::LoadFromString(const std::string& s) {
    const std::vector<std::string> f = StringUtil::Split(s, ',');
    // An integer field that is not a decimal number keeps the current value (as a missing
    // field does) and is reported; the time reads as 0 when it does not parse.
    auto readInt = [](const std::string& text, int32_t& into, const char* what) {
        int32_t v = 0;
        if (Invariant::TryParseInt(text, v))
            into = v;
        else
            Log::Warning(std::string("Tutorial.LoadFromString: bad ") + what + " '" + text + "'");
    };
    if (!f.empty()) readInt(f[0], tutorialStep, "step");
    if (f.size() >= 2) readInt(f[1], stepExclusiveOnArea, "area");
    if (f.size() >= 3) {
        float t = 0;
        autoTurnOffTime = Invariant::TryParseFloatAny(f[2], t) ? t : 0.0f;
    }
}

void Tutorial::ResetForTests() {
    tutorialStep = 0;
    stepExclusiveOnArea = -1;
    autoTurnOffTime = 0.0f;
    currentArea = -1;
    setStepTime = 0.0f;
    shootMortarEnabled = -1;
}

/*
 * Reads two optional properties of a project item, each only when the item has a value for it;
 * otherwise the struct's default stands.
 */
#include "quests/TutorialStepParams.h"

#include "quests/ProjectItem.h"

TutorialStepParams TutorialStepParams::Read(const Qorquest::ProjectItem& item, const std::string& targetLocationId,
                                            const std::string& turnOffTimeId) {
    TutorialStepParams p;
    if (item.HaveValue(targetLocationId)) p.targetLocation = item.IntValue(targetLocationId);
    if (item.HaveValue(turnOffTimeId)) p.turnOffTime = item.FloatValue(turnOffTimeId);
    return p;
}

#pragma once
// The area binding and turn-off time that the tutorial actions read from their item:
// absent properties mean no binding (-1) and no turn-off (0), without a log.
#include <string>

namespace Qorquest { class ProjectItem; }

struct TutorialStepParams {
    int targetLocation = -1;
    float turnOffTime = 0.0f;

    static TutorialStepParams Read(const Qorquest::ProjectItem& item, const std::string& targetLocationId,
                                   const std::string& turnOffTimeId);
};

/*
 * Notes the time on its first step, so even a zero wait takes two steps.
 */
#include "quests/QAction_WaitYield.h"

#include "platform/core/Time.h"
#include "quests/ProjectItem.h"

bool QAction_WaitYield::Step() {
    if (startTime < 0) {
        startTime = Time::time();
        return false;
    }
    return Time::time() - startTime >= data->FloatValue(param_WaitTime);
}

#include "world/FleetManager.h"

#include "platform/text/Invariant.h"

std::string FleetManager::SaveToString() { return Invariant::ToString(nextFleetGenerateDay); }

void FleetManager::LoadFromString(const std::string& s) {
    int32_t day = 0;
    if (!Invariant::TryParseInt(s, day)) day = 0;
    nextFleetGenerateDay = day;
}

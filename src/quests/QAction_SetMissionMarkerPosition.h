#pragma once
// Quest action: moves a marker of a location to a local position; (0, 0) removes the
// change; finishes in its first step. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_SetMissionMarkerPosition : public QAction {
public:
    bool Step() override;

    static inline const std::string param_TargetLocation = "TargetLocation";
    static inline const std::string param_TargetMarker = "TargetMarker";
    static inline const std::string param_LocalPositionX = "LocalPositionX";
    static inline const std::string param_LocalPositionZ = "LocalPositionZ";
};

#pragma once
// Quest action: waits until the active ship comes within a distance (on the sea plane) of
// a named marker of a location, showing the marker on the radar and the location on the
// world map. Created by QuestsManager from its campaign item.
#include <string>

#include "platform/core/Ref.h"
#include "quests/QAction.h"

class GameObject;

class QAction_WaitSailToMissionMarker : public QAction {
public:
    void Start(const Qorquest::ProjectItem* item) override;
    bool Step() override;
    std::optional<std::vector<Vector3>> GetTargetsPosition() override;
    eParticleSelection GetLocationSelectionOnMap(int area) override;

    static inline const std::string param_TargetLocation = "TargetLocation";
    static inline const std::string param_TargetMarker = "TargetMarker";
    static inline const std::string param_MarkerDistance = "MarkerDistance";

    int targetArea = 0;
    int markerDistance = 0;
    Ref<GameObject> marker;
};

// The same wait, used by the quest project for towns.
class QAction_WaitSailToTownMarker : public QAction_WaitSailToMissionMarker {};

#pragma once
// Quest action: waits until every ship of a store is captured (of the player's party);
// a stored ship of this area that is gone or sunk first loses the quest line. It tells
// the boarding fight which ships to take alive and at what share of their crew to stop,
// and finishes when such a stop happened. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_WaitCaptureShip : public QAction {
public:
    bool Step() override;
    std::optional<std::vector<Vector3>> GetTargetsPosition() override;
    eParticleSelection GetLocationSelectionOnMap(int area) override;
    bool IsWaitingToCaptureShip(Ship* ship) override;
    int GetWaitingToCaptureShipBreakBoardingCrewPercent(Ship* ship) override;
    void OnBreakBoardingByCrewPercent(Ship* ship) override;

    static inline const std::string param_TargetStoreId = "TargetStoreId";
    static inline const std::string param_BreakBoardingOnCrewPercent = "BreakBoardingOnCrewPercent";

private:
    bool Fail();
    bool breakByBoarding = false;
};

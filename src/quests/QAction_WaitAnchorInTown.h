#pragma once
// Quest action: waits until the player anchors in a town (or any town), optionally taking
// crew ashore first and holding while too few sailors are aboard, and optionally sending
// the sea monster after a delay, after which it never finishes. Created by QuestsManager.
#include <string>

#include "quests/QAction.h"

class QAction_WaitAnchorInTown : public QAction {
public:
    bool Step() override;
    void End() override;
    eParticleSelection GetLocationSelectionOnMap(int area) override;
    bool IsTownInfoDisabled() override;

    // removeCrew 0 or below: the sailors the controlled ships can spare above their floor
    // (minimum crew + 1). Above 0: takes that many, one at a time from ship to ship in
    // turn, while some ship can spare one; returns 0.
    static int GetAvailableCrewForRemove(int removeCrew);

    static inline const std::string param_TargetLocation = "TargetLocation";
    static inline const std::string param_TownInfoDisabled = "TownInfoDisabled";
    static inline const std::string param_KrakenAttackDelayTime = "KrakenAttackDelayTime";
    static inline const std::string param_RemoveCrewCount = "RemoveCrewCount";
    static inline const std::string param_NotEnoughRemoveCrewMessage = "NotEnoughRemoveCrewMessage";

    int krakenAttackDelayTime = -1;
    float krakenAttackTimeSum = 0;
    bool krakenAttacked = false;
    bool removeCrewChecked = false;
    bool removeCrewBlocked = false;
};

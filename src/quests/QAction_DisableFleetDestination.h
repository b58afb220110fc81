#pragma once
// Quest action: forbids or allows a town as the destination of military and/or civil AI
// fleets, and can first remove the fleets heading for it; waits while the treasure-island
// scene runs. Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_DisableFleetDestination : public QAction {
public:
    bool Step() override;

    static inline const std::string param_Disable = "Disable";
    static inline const std::string param_DestinationTown = "DestinationTown";
    static inline const std::string param_Military = "Military";
    static inline const std::string param_Civil = "Civil";
    static inline const std::string param_ClearFleets = "ClearFleets";
};

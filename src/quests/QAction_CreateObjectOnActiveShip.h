#pragma once
// Quest action: places a decorative or effect object from an object template beside the
// player's active ship, offset in the ship's frame, optionally turning the camera to it
// and destroying it after a time. The object is not stored. Created by QuestsManager from
// its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_CreateObjectOnActiveShip : public QAction {
public:
    // Waits while the treasure island runs or there is no active ship.
    bool Step() override;
    void Execute();

    static inline const std::string param_Prefab = "Prefab";
    static inline const std::string param_OffsetX = "OffsetX";
    static inline const std::string param_OffsetY = "OffsetY";
    static inline const std::string param_OffsetZ = "OffsetZ";
    static inline const std::string param_LookAtObject = "LookAtObject";
    static inline const std::string param_DestroyTime = "DestroyTime";
};

#pragma once
// Quest action: forgets the quest object stores it names (one or more "StoreId"
// properties); finishes in its first step. Created by QuestsManager from its campaign
// item.
#include <string>

#include "quests/QAction.h"

class QAction_ClearStoreId : public QAction {
public:
    bool Step() override;

    static inline const std::string param_StoreId = "StoreId";
};

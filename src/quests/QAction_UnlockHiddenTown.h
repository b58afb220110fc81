#pragma once
// Quest action: the town form of QAction_UnlockHiddenMission (the quest project uses this
// name for towns); it behaves exactly like it.
#include "quests/QAction_UnlockHiddenMission.h"

class QAction_UnlockHiddenTown : public QAction_UnlockHiddenMission {};

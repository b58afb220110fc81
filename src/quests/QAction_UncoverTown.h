#pragma once
// Quest action: the town form of QAction_UncoverMission (the quest project uses this name
// for towns); it behaves exactly like it.
#include "quests/QAction_UncoverMission.h"

class QAction_UncoverTown : public QAction_UncoverMission {};

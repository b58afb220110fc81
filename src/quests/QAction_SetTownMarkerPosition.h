#pragma once
// Quest action: the town form of QAction_SetMissionMarkerPosition (the quest project uses
// this name for towns); it behaves exactly like it.
#include "quests/QAction_SetMissionMarkerPosition.h"

class QAction_SetTownMarkerPosition : public QAction_SetMissionMarkerPosition {};

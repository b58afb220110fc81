#include "frame/MusicManager.h"

#include "platform/core/TestResets.h"
#include "platform/core/Time.h"

void MusicManager::Battle() { battleUntil = Time::unscaledTime() + 20; }

bool MusicManager::IsBattle() { return battleUntil > Time::unscaledTime(); }

void MusicManager::OnLoadingNewLevel() { battleUntil = -1; }

REGISTER_TEST_RESET(MusicManager)

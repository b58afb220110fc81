#include "online/CloudSave_Game.h"

#include "frame/Platform.h"

bool CloudSave_Game::IsCloudEnabled() {
    return !Platform::testVersionWithoutSaves;
}

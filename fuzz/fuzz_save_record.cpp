// libFuzzer target for the reader of the save record, which comes from the preferences
// store and from the cloud (a copy another device uploaded). Beyond memory and
// undefined-behaviour faults it checks that a record that reads writes back to a record
// that reads again and writes the same text, and that a record that does not read leaves
// no record list behind.
#include <cstddef>
#include <cstdint>
#include <string>

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/io/Paths.h"
#include "platform/log/Log.h"
#include "quests/Mission_Smuggler.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "quests/Tutorial.h"
#include "state/Economy.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "support/SmallShipCatalogue.h"
#include "ui/MUI_data.h"
#include "world/Fleet.h"
#include "world/FleetManager.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// Fleets are scene objects whose removal completes at the end of a frame: each input starts
// from an empty engine with the small catalogue made again.
void ResetState() {
    Engine::Get().ResetForTests();
    ShipData::ResetForTests();
    MakeSmallShipCatalogue();
    Player::ResetForTests();
    Economy::ClearAll();
    Fleet::ClearAllMembers();
    FleetManager::ResetForTests();
    QuestsManager::ResetForTests();
    SideQuestsManager::ResetForTests();
    Tutorial::ResetForTests();
    Mission_Smuggler::ResetForTests();
    MUI_data::ResetForTests();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEchoToStderr(false);
    // The reader consults the preferences (the fairness copy): keep them in a folder of
    // the run's own.
    char dir[] = "/tmp/galeborn-fuzz-save-XXXXXX";
    if (!::mkdtemp(dir)) return 1;
    Paths::SetDataDir(dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string record(reinterpret_cast<const char*>(data), size);
    ResetState();
    if (!Player::LoadFromString(record)) {
        Check(!Player::manifest);
        return 0;
    }
    Check(Player::manifest.has_value());
    Check(!Player::towns || !Player::townsConquerDay || Player::towns->size() == Player::townsConquerDay->size());
    std::string written = Player::GetSaveString();
    ResetState();
    Check(Player::LoadFromString(written));
    Check(!Player::lastLoadDamaged);
    Check(Player::GetSaveString() == written);
    return 0;
}

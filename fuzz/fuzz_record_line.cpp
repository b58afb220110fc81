// libFuzzer target for the reader of ship and building record lines, which arrive from the
// save, from other players in the match lobby and as gifts. Beyond memory and
// undefined-behaviour faults it checks that a line that reads leaves every index and count
// in range, and that what it writes holds no record separator and reads back to the same
// line (the map position aside, whose float text may move in its last digit).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "support/SmallShipCatalogue.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// The written line without the two map-position fields of a ship line.
std::vector<std::string> Comparable(const std::string& line) {
    std::vector<std::string> f = StringUtil::Split(line, ',');
    if (!f.empty() && f[0] == "s" && f.size() > 18) {
        size_t h = 18 + static_cast<size_t>(std::max(0, std::stoi(f[17])));
        if (f.size() > h + 2) f.erase(f.begin() + static_cast<long>(h) + 1, f.begin() + static_cast<long>(h) + 3);
    }
    return f;
}

void CheckRanges(const Manifest& m) {
    Check(m.upgrade != nullptr);
    for (int b = 0; b < 4; ++b) Check(m.batteryAmmoType[b] >= -1 && m.batteryAmmoType[b] <= 3);
    if (!m.IsShip()) return;
    int a = static_cast<int>(m.aiType);
    Check(a >= 0 && a <= 7);
    Check(m.flag >= 0 && m.flag < 53);
    Check(m.color >= 0 && m.color < 32);
    Check(m.guns.size() == 4);
    for (int g : m.guns) Check(g >= 0);
    Check(m.crew >= 0 && m.hull >= 0 && m.hullLeft >= 0 && m.sail >= 0 && m.sailBack >= 0);
    Check(m.hold != nullptr && m.hold->hold.size() == 14);
    for (int amount : m.hold->hold) Check(amount >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEchoToStderr(false);
    Engine::Get().ResetForTests();
    MakeSmallShipCatalogue();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size);
    for (bool fromOutside : {false, true}) {
        Manifest first;
        if (!first.LoadFromString(line, fromOutside)) continue;
        CheckRanges(first);
        if (fromOutside) Check(first.inAppPurchaseInfo.empty());
        std::string written = first.GetSaveString();
        Check(written.find(';') == std::string::npos);

        Manifest second;
        Check(second.LoadFromString(written));
        CheckRanges(second);
        Check(Comparable(second.GetSaveString()) == Comparable(written));
    }
    return 0;
}

// The fleet control's informative texts of the sea HUD, refreshed slowly rather than every
// frame: the battery labels on the battery dial and the description of the ship the
// spyglass looks at.
#include <string>
#include <vector>

#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "ships/CannonBattery.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "state/eParty.h"

namespace {

// Both refresh routines wait this first delay and then a whole interval before their first pass,
// so the battery labels are first filled 1.25 seconds after their routine starts.
constexpr float batteryInfoFirstDelay = 1.0f;     // seconds after the fleet is active
constexpr float batteryInfoInterval = 0.25f;      // seconds of game time
constexpr float enemyInfoFirstDelay = 1.0f;
constexpr float enemyInfoInterval = 0.42f;
// Yards in a metre, so one world unit counts as one metre.
constexpr float yardsPerUnit = 1.0936133f;
// Label 4 has no direction of its own: it repeats the back battery, direction 3.
constexpr int batteryLabels = 5;                  // right, left, front, back, back again
constexpr int backBattery = 3;
constexpr int damagePercentPerRank = 12;
constexpr int reloadPercentPerRank = 5;
const Color selectedBatteryColor{1, 1, 1, 1};
const Color otherBatteryColor{0.7f, 0.62f, 0.47f, 1};
const Color noAmmoColor{1, 0, 0, 1};

// The description's prefixes: sail, crew, hull, distance, yards, speed, captain's rank,
// damage, reload.
enum Prefix { sail, crew, hull, distance, yards, speed, captainRank, damage, reload };

// The entries must stand in the order of the Prefix enum, whose values index this list. The yards
// entry has no trailing space because a line break follows it, and the last two end in a plus sign
// that the percentage joins.
std::vector<std::string> TranslatedPrefixes() {
    return {Trl::Get("tSail") + " ",     Trl::Get("tCrew") + " ",        Trl::Get("tHull") + " ",
            Trl::Get("tDistance") + " ", Trl::Get("tYards"),             Trl::Get("tSpeed") + " ",
            Trl::Get("tCaptainRank") + " ", Trl::Get("tDamage") + " +", Trl::Get("tReload") + " +"};
}

}  // namespace

ShipControl* ShipControl::Instance() { return instance.get(); }

// Without an instance the result is 0, which is also the right battery's direction, so a caller
// cannot tell the two cases apart.
int ShipControl::GetBatteryDir() { return instance ? instance->batteryDir : 0; }

void ShipControl::SetPirateStatusInAllShips(bool pirate) {
    if (!instance || !instance->ships) return;
    for (const Ref<Ship>& s : *instance->ships)
        if (s && s->manifest) s->manifest->isPirate = pirate;
}

void ShipControl::UpdateUI() {
    if (instance) instance->UpdateAmmoText();
}

// Without an active ship no battery is found for any label, so the same branch that hides a
// missing battery hides the whole dial.
void ShipControl::UpdateBatteryInfo() {
    const Ship* s = GetShip();
    for (int i = 0; i < batteryLabels && i < static_cast<int>(batteryInfo.size()); ++i) {
        TextMesh* label = batteryInfo[static_cast<size_t>(i)].get();
        if (label == nullptr) continue;
        // The marker list may be shorter than the label list; a label without a marker is still
        // updated.
        MeshRenderer* marker = i < static_cast<int>(batteryPos.size()) ? batteryPos[static_cast<size_t>(i)].get() : nullptr;
        const int direction = i == 4 ? backBattery : i;
        CannonBattery* b = s != nullptr ? s->GetActiveBattery(direction) : nullptr;
        if (b == nullptr) {
            label->gameObject()->SetActive(false);
            if (marker) marker->gameObject()->SetActive(false);
            continue;
        }
        label->gameObject()->SetActive(true);
        // Compared by direction, not by label, so with batteryDir 3 labels 3 and 4 both turn
        // white.
        const Color color = direction == batteryDir ? selectedBatteryColor : otherBatteryColor;
        if (marker) {
            marker->gameObject()->SetActive(true);
            if (auto m = marker->material()) m->SetColor(color);
        }
        label->SetColor(color);
        if (b->Ready()) {
            // The second back label stays blank while the battery is ready, since label 3 already
            // shows the count; the reloading and no-ammunition signs appear on both.
            if (i == 4) {
                label->SetText("");
                continue;
            }
            const std::string n = std::to_string(b->GetCannonsCount());
            // A double load shows the count on two lines: 6 cannons read as 6 above another 6.
            label->SetText(b->IsDouble() ? n + "\n" + n : n);
        } else if (b->NoAmmo()) {
            label->SetText("X");
            // Replaces the colour set above, even for the selected battery; the next pass starts
            // again from the normal colour, so the red goes once ammunition is back.
            label->SetColor(noAmmoColor);
        } else {
            label->SetText("...");
        }
    }
}

Routine ShipControl::BatteryInfoRoutine() {
    co_await WaitForSeconds{batteryInfoFirstDelay};
    for (;;) {
        co_await WaitForSeconds{batteryInfoInterval};
        UpdateBatteryInfo();
        UpdateShipFireButton();
    }
}

// Every skipped pass goes back to the wait at the top of the loop, so a missing ship or a closed
// spyglass never makes it spin. The sail controls are refreshed with the spyglass off too.
Routine ShipControl::UpdatePlayerAndEnemyInfo() {
    co_await WaitForSeconds{enemyInfoFirstDelay};
    for (;;) {
        co_await WaitForSeconds{enemyInfoInterval};
        if (!ship) continue;
        UpdateSailManual();
        if (!ZoomIsOn()) continue;
        // The search must come before the text, which reads enemy; when no ship is found the
        // description is empty and clears the label.
        enemy = FindShipForSpyglass();
        if (infoLuneta) infoLuneta->SetText(DescribeEnemy());
    }
}

std::string ShipControl::DescribeEnemy() const {
    if (!enemy || !ship || !enemy->manifest) return "";
    const Ship& e = *enemy;
    const Manifest* m = e.manifest.get();
    const std::vector<std::string> prefixes = TranslatedPrefixes();
    // The cast drops the fraction: 100 units are 109.36 yards and show as 109.
    const auto yardsAway = static_cast<int>(
        Vector3::Distance(e.transform()->position(), ship->transform()->position()) * yardsPerUnit);
    const std::string typeName = ShipData::GetTypeName(m->typeID);
    const std::string away = prefixes[distance] + std::to_string(yardsAway) + " " + prefixes[yards] + "\n";
    if (ShipData::IsCargo(m->typeID)) return typeName + "\n" + away;
    std::string text = m->myName + "\n" + typeName + "\n\n" + away;
    text += prefixes[speed] + e.GetSpeedKNString() + " kn\n\n";
    text += prefixes[sail] + std::to_string(m->GetSail() + m->GetSailBack()) + "\n";
    text += prefixes[crew] + std::to_string(m->crew) + "\n";
    // The two hull values are printed side by side, not added up: 80 and 120 read as "80 + 120".
    text += prefixes[hull] + std::to_string(m->hullLeft) + " + " + std::to_string(m->hull);
    if (e.party != ToInt(eParty::player) && !MultiplayerGame::instance && m->GetCrew() > 0) {
        text += "\n\n" + prefixes[captainRank] + "\n" + Trl::Get("tCaptainRank" + std::to_string(e.rank));
        // Rank 0 shows its title alone; rank 3 adds 36% damage and 15% reload.
        if (e.rank > 0)
            text += "\n" + prefixes[damage] + std::to_string(e.rank * damagePercentPerRank) + "%\n" + prefixes[reload] +
                    std::to_string(e.rank * reloadPercentPerRank) + "%";
    }
    return text;
}

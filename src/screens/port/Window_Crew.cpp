#include "screens/port/Window_Crew.h"

#include <algorithm>
#include <string>

#include "frame/Trl.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Random.h"
#include "screens/ScreenWidgets.h"
#include "screens/ship/Ship_Info.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eParty.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// Entry 0: any location that is no town of size 1 to 4 (its price stays as it was).
// The size-3 town's pool: its two bounds, 90 and 10, were once given high first; the
// pool is drawn from the range they plainly mean, 10 to 89, as the other sizes give a
// lower bound and an exclusive upper one.
constexpr Window_Crew::Pool pools[] = {{30, 32, 0}, {15, 19, 7}, {30, 34, 6}, {10, 89, 5}, {200, 219, 4}};
// In the player's own town: twice the sailors at this much more a head.
constexpr int ownTownCrewMul = 2;
constexpr int ownTownExtraPrice = 5;
constexpr int buttonSteps[] = {1, 10, 100};

}  // namespace

void Window_Crew::Describe(TypeBuilder<Window_Crew>& type) {
    type.Field("text", &Window_Crew::text)
        .Field("textCrew", &Window_Crew::textCrew)
        .Field("textMin", &Window_Crew::textMin)
        .Field("textB", &Window_Crew::textB)
        .Message("AddCrew", &Window_Crew::AddCrew);
}
REGISTER_COMPONENT(Window_Crew, Component)
REGISTER_TEST_RESET(Window_Crew)

void Window_Crew::ResetForTests() {
    area = party = day = -1;
    crew = 20;
    hirePrice = 5;
}

Window_Crew::Pool Window_Crew::PoolFor(const Location* location) {
    if (location && location->IsTown() && location->size >= 1 && location->size <= 4) return pools[location->size];
    return pools[0];
}

void Window_Crew::DrawPoolIfNeeded() {
    const Location* location = Map::GetLocation(Player::area);
    if (location && (Player::area != area || Player::day != day || location->party != party)) {
        area = Player::area;
        day = Player::day;
        party = location->party;
        // The draw for every location first, so that the global sequence moves the same
        // way in towns and elsewhere.
        crew = Random::Range(pools[0].minCrew, pools[0].maxCrew + 1);
        if (location->IsTown()) {
            const Pool p = PoolFor(location);
            if (p.price > 0) {
                crew = Random::Range(p.minCrew, p.maxCrew + 1);
                hirePrice = p.price;
            }
            if (location->party == playerParty) {
                crew *= ownTownCrewMul;
                hirePrice += ownTownExtraPrice;
            }
        }
    }
    // An undermanned ship can always get its minimum crew.
    if (const auto ships = ShipControl::GetSpawnedShips()) {
        for (Ship* s : *ships) {
            if (!s || !s->manifest) continue;
            const int minimum = ShipData::GetMinCrew(s->manifest->typeID);
            if (s->manifest->GetCrew() < minimum) {
                crew = std::max(crew, minimum - s->manifest->GetCrew());
                break;
            }
        }
    }
}

void Window_Crew::OnEnable() {
    DrawPoolIfNeeded();
    ship = ShipControl::GetShip();
    UpdateTextStart();
    UpdateText();
}

void Window_Crew::OnDisable() { sum = 0; }

void Window_Crew::UpdateTextStart() { ScreenWidgets::Print(textMin.get(), Trl::Get("tCrewSizeInfo2")); }

void Window_Crew::UpdateText() {
    ScreenWidgets::Print(textCrew.get(), Trl::GetFormat("tHirePrice", std::to_string(crew), std::to_string(hirePrice)));
    if (!ship || !ship->manifest) return;
    const Manifest& m = *ship->manifest;
    ScreenWidgets::Print(text.get(), Ship_Info::CrewText(m));
    const int room = ShipData::GetCrew(m) - m.GetCrew();
    const int n = std::min(crew, room);
    for (size_t k = 0; k < textB.size() && k < 6; ++k) {
        const int step = buttonSteps[k % 3];
        const int shown = k < 3 ? std::min(n, step) : std::min(m.GetCrew(), step);
        ScreenWidgets::Print(textB[k].get(), std::to_string(shown));
    }
}

void Window_Crew::AddCrew(int i) {
    if (!ship || !ship->manifest) return;
    Manifest& m = *ship->manifest;
    i = std::min(i, crew);
    if (m.GetCrew() < -i) i = -m.GetCrew();
    if (i > 0) {
        const int capacity = ShipData::GetCrew(m);
        for (int k = 0; k < i && m.GetCrew() < capacity && Player::gold >= hirePrice; ++k) {
            m.SetCrew(m.GetCrew() + 1);
            ++sum;
            --crew;
            Player::AddGold(-hirePrice);
        }
    } else {
        // No gold comes back for sailors sent ashore.
        for (int k = 0; k < -i && m.GetCrew() > 0; ++k) {
            m.SetCrew(m.GetCrew() - 1);
            --sum;
            ++crew;
        }
    }
    m.CheckCrew();
    Player::RaiseChangesCounter();
    UpdateText();
}

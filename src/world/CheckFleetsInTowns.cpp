/*
 * Checks once, two seconds after the scene starts, for fleets standing in towns the player has
 * conquered. Depending on how long a fleet has been there, it either warns of the siege or takes
 * the town away and reports the loss. Messages wait until the in-game HUD is visible, so the check
 * can stretch over many frames.
 */
#include "world/CheckFleetsInTowns.h"

#include <string>
#include <vector>

#include "frame/Trl.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "screens/Mission_UI.h"
#include "state/Player.h"
#include "state/eCaptain.h"
#include "ui/game/IngameUI.h"
#include "world/Fleet.h"
#include "world/Location.h"
#include "world/Map.h"

REGISTER_COMPONENT(CheckFleetsInTowns, Component)

void CheckFleetsInTowns::Start() { StartCoroutine(CheckRoutine()); }

Routine CheckFleetsInTowns::CheckRoutine() {
    co_await WaitForSeconds{2.0f};
    if (!Fleet::fleets) co_return;
    // The fleets of this check; one may go while the routine waits for the HUD.
    const std::vector<Ref<Fleet>> fleets = *Fleet::fleets;
    std::vector<Ref<Fleet>> lost;
    for (const Ref<Fleet>& ref : fleets) {
        if (!ref || !ref->IsInTown() || !Player::IsTownConquered(ref->destinationArea)) continue;
        while (!IngameUI::IsVisible()) co_await WaitForSeconds{2.0f};
        Fleet* f = ref.get();
        // The wait above may have lasted several frames, so the reference is tested again before
        // use.
        if (f == nullptr) continue;
        const int days = Fleet::GetMilitaryFleetSiegeDays();
        const int town = f->destinationArea;
        Location* location = Map::GetLocation(town);
        const std::string name = Map::GetLocationName(town);
        // With arrival on day 10 and a siege of 3 days, days 11 to 13 bring the warning and day 14
        // loses the town.
        if (Player::day > f->arrivedDay + days) {
            if (location != nullptr) location->RestoreOriginalParty();
            Player::RemoveTown(town);
            Mission_UI::MessageBox(Trl::GetFormat("tTownLost", name), eCaptain::Bosun);
            lost.push_back(ref);
            Map::CenterOnLocationAfterOpen(location, false, false);
        } else if (Player::day > f->arrivedDay) {
            // On the day of arrival nothing is said.
            Log::Info("Fleet in town, besiege days left: " + std::to_string(f->arrivedDay + days - Player::day));
            Mission_UI::MessageBox(Trl::GetFormat("tTownUnderSiege", name), eCaptain::Bosun);
            Map::CenterOnLocationAfterOpen(location, false, false);
        }
    }
    // Fleets that took a town are removed only after every fleet has been checked.
    for (const Ref<Fleet>& f : lost)
        if (f) Fleet::RemoveFleet(f.get());
}

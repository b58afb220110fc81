/*
 * Holds the quest until the player is anchored in the wanted place, with an optional monster timer
 * and an optional demand for crew. Step runs the timer before it looks at the anchorage, so the
 * delay also counts down away from the target. The crew demand is checked once per stay:
 * GetAvailableCrewForRemove first counts the spare sailors and is then called again to take them.
 */
#include "quests/QAction_WaitAnchorInTown.h"

#include "frame/Trl.h"
#include "platform/core/Time.h"
#include "quests/ProjectItem.h"
#include "quests/QuestStoreWait.h"
#include "quests/QuestsManager.h"
#include "ships/Kraken.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "world/TreasureIsland.h"

namespace {
// With a minimum crew of 10 the floor is 11, so a ship with 14 sailors can spare 3.
int CrewFloor(const Manifest& m) { return ShipData::GetMinCrew(m.typeID) + 1; }
}  // namespace

int QAction_WaitAnchorInTown::GetAvailableCrewForRemove(int removeCrew) {
    const auto* ships = ShipControl::GetShips();
    if (!ships || !*ships || (*ships)->empty()) return 0;
    const std::vector<Ref<Ship>>& list = **ships;
    if (removeCrew <= 0) {
        int spare = 0;
        for (const Ref<Ship>& s : list)
            if (s && s->manifest && s->manifest->crew > CrewFloor(*s->manifest))
                spare += s->manifest->crew - CrewFloor(*s->manifest);
        return spare;
    }
    const size_t n = list.size();
    size_t passed = 0;
    // The variable passed counts the ships in a row that could give nobody; a full round of them
    // ends the loop. Ships with 3 and 1 to spare, asked for 3, give 2 and 1.
    for (size_t i = 0; removeCrew > 0 && passed < n; i = (i + 1) % n) {
        Manifest* m = list[i] ? list[i]->manifest.get() : nullptr;
        if (m && m->crew > CrewFloor(*m)) {
            m->SetCrew(m->crew - 1);
            --removeCrew;
            passed = 0;
        } else {
            ++passed;
        }
    }
    return 0;
}

bool QAction_WaitAnchorInTown::Step() {
    if (TreasureIsland::instance) return false;
    // Below 0 means not read yet; a missing property becomes 0, which leaves the timer off.
    if (krakenAttackDelayTime < 0)
        krakenAttackDelayTime = data->HaveProperty(param_KrakenAttackDelayTime) ? data->IntValue(param_KrakenAttackDelayTime) : 0;
    if (krakenAttackDelayTime > 0) {
        // Unscaled time makes the delay independent of the game speed, while a time scale of 0
        // still holds it.
        if (Time::timeScale() != 0) krakenAttackTimeSum += Time::unscaledDeltaTime();
        if (krakenAttackTimeSum >= static_cast<float>(krakenAttackDelayTime)) {
            krakenAttackDelayTime = 0;
            krakenAttacked = true;
            Kraken::AttackPlayer(true);
        }
    }
    if (krakenAttacked) return false;
    const int target = data->IntValue(param_TargetLocation);
    // A target below 0 accepts any area. Leaving or raising the anchor clears both crew marks, so
    // the next anchoring is checked afresh.
    if ((target >= 0 && target != Player::area) || !Player::anchored) {
        removeCrewChecked = removeCrewBlocked = false;
        return false;
    }
    if (!removeCrewChecked) {
        removeCrewChecked = true;
        const int n = data->IntValue(param_RemoveCrewCount);
        if (n > 0) {
            // The full number must be available before anyone is taken, so a refused demand costs
            // no sailors.
            if (GetAvailableCrewForRemove(0) < n) {
                removeCrewBlocked = true;
                std::string msg = data->StringValue(param_NotEnoughRemoveCrewMessage);
                if (!msg.empty()) msg = Trl::GetFormat(msg, std::to_string(n));
                QuestsManager::ShowQuestDialogMsg(msg);
                return false;
            }
            GetAvailableCrewForRemove(n);
            removeCrewBlocked = false;
        }
    } else if (removeCrewBlocked) {
        // The message is not repeated; a new count needs the player to weigh anchor and anchor
        // again.
        return false;
    }
    return true;
}

void QAction_WaitAnchorInTown::End() {
    if (data->BoolValue(param_TownInfoDisabled) && QuestsManager::instance)
        QuestsManager::instance->SetDelayedTownInfoDisabled();
}

eParticleSelection QAction_WaitAnchorInTown::GetLocationSelectionOnMap(int area) {
    return QuestStoreWait::SelectionForArea(data->IntValue(param_TargetLocation), area);
}

bool QAction_WaitAnchorInTown::IsTownInfoDisabled() {
    // The anchor plays no part here; the area alone decides.
    const int target = data->IntValue(param_TargetLocation);
    return data->BoolValue(param_TownInfoDisabled) && (target < 0 || target == Player::area);
}

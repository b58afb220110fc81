// SideQuestsManager: the voyage encounters of trade, transport, smuggler, escort and
// delivery missions, and the questions the map, the open-world generator, the radar,
// boarding, the town attack and the tavern ask about side quests (they change nothing).
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "quests/Mission.h"
#include "quests/Mission_Smuggler.h"
#include "quests/SideQuestsManager.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eAI.h"
#include "state/eManifest.h"
#include "state/eRadarColor.h"
#include "ui/game/IngameUI.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

using T = eSideQuestMissionType;

// eParticleSelection values.
constexpr int selectionSideQuest = 4;
constexpr int selectionNone = 5;

// No open-sea traffic this long after a mission's finish dialogue (game seconds).
constexpr float finishDialogueQuiet = 30;

constexpr float encounterDistance = 200.0f;
constexpr float encounterClearance = 60.0f;
// Seconds between two checks while a routine waits for the player's ship or the interface.
constexpr float shipPoll = 0.5f;

}  // namespace

bool SideQuestsManager::IsAreaTargetLocationOfQuest(int area, const SideQuestData& data,
                                                    bool allowBothTargets) {
    switch (data.currentMissionType) {
        case eSideQuestMissionType::passengerTransport:
        case eSideQuestMissionType::smuggler:
        case eSideQuestMissionType::captureShipAndDeliver:
        case eSideQuestMissionType::escortShip:
            // With targets 5 and 9 and progress 0, area 9 matches if both targets are allowed;
            // otherwise it matches once progress is no longer 0.
            if (allowBothTargets)
                return area == data.currentMissionTargetLocation ||
                       area == data.currentMissionTarget2Location;
            return area == GetCurrentTargetLocationOfQuest(data);
        default:
            return area == data.currentMissionTargetLocation;
    }
}

// Returns the first match in list order. A true checkDoneOrFailed leaves finished missions out;
// false lets them match too.
SideQuestData* SideQuestsManager::GetActiveMissionOnLocation(int area, bool checkDoneOrFailed,
                                                             bool allowBothTargets) {
    for (const auto& d : questsData) {
        if (!d || d->currentMissionType == eSideQuestMissionType::none) continue;
        if (checkDoneOrFailed && (d->currentMissionDone || d->currentMissionFailed)) continue;
        if (IsAreaTargetLocationOfQuest(area, *d, allowBothTargets)) return d.get();
    }
    return nullptr;
}

int SideQuestsManager::GetLocationSelectionOnMap(int area) {
    const Location* loc = Map::GetLocation(area);
    if (!loc) return selectionNone;
    // The location names the giver whose base it is (none 0).
    const auto giver = static_cast<eSideQuestsGiver>(loc->sideQuestsGiverBase);
    // A giver's base is decided here completely. While the giver's mission is running the base has
    // no marker, and a mission of the other giver that leads to the same area does not give it one
    // either.
    if (giver != eSideQuestsGiver::none) {
        const SideQuestData* d = GetQuestData(giver);
        if (!d) return selectionNone;
        if (IsGiverReadyForMission(giver)) return selectionSideQuest;
        if (d->currentMissionDone || d->currentMissionFailed) return selectionSideQuest;
        return selectionNone;
    }
    return GetActiveMissionOnLocation(area, true, false) ? selectionSideQuest : selectionNone;
}

namespace {

// A mission that a voyage could be interrupted for: one is set, it is not failed, not
// interrupted before, and not done, except a delivery, which is done while the captured
// ship is still being delivered.
bool CanBeInterrupted(const SideQuestData& d) {
    if (d.currentMissionType == eSideQuestMissionType::none || d.currentMissionFailed ||
        d.currentMissionWasBrakenByEncounter)
        return false;
    return !d.currentMissionDone || d.currentMissionType == eSideQuestMissionType::captureShipAndDeliver;
}

}  // namespace

// A type without a row counts as 0, which means its voyages are not interrupted.
int SideQuestsManager::EncounterChance(eSideQuestMissionType type) {
    const SideQuestsMissionParams* p = GetMissionParams(type);
    return p ? p->encounterChance : 0;
}

// Walks the missions in list order and returns the first that fits, so each candidate makes its
// own draw until one succeeds. With checkRnd false no random number is used, and the answer is
// whether an interruption is possible at all.
int SideQuestsManager::GetBreakMapSailingByEncounter(int /*areaFrom*/, int areaTo, bool checkRnd) {
    for (size_t i = 0; i < questsData.size(); ++i) {
        const SideQuestData* d = questsData[i].get();
        if (!d || !CanBeInterrupted(*d)) continue;
        const int chance = EncounterChance(d->currentMissionType);
        if (chance == 0) continue;
        int destination = -1;
        switch (d->currentMissionType) {
            case eSideQuestMissionType::passengerTransport:
            case eSideQuestMissionType::smuggler:
            case eSideQuestMissionType::escortShip:
            case eSideQuestMissionType::captureShipAndDeliver:
                // Nothing on board yet: nothing to be attacked for.
                if (d->currentMissionProgressParam1 < 1) continue;
                // Once something is on board the voyage leads to the second target, the same area
                // GetCurrentTargetLocationOfQuest gives for progress 1.
                destination = d->currentMissionTarget2Location;
                break;
            case eSideQuestMissionType::buySellGoods:
            case eSideQuestMissionType::justForFun: destination = d->currentMissionTargetLocation; break;
            // The types not listed have a built-in chance of 0 and were passed over above. Giving
            // one of them a chance in the table requires a destination here too.
            default: Log::Error("Unknown mission type"); continue;
        }
        if (destination != areaTo) continue;
        // A draw from 0 to 99 at most the chance: 50 gives 51 chances in 100.
        if (checkRnd && Random::Range(0, 100) > chance) continue;
        return static_cast<int>(i);
    }
    return -1;
}

// Repeats the check of CanBeInterrupted, because the index may be out of date by now; an index or
// mission that no longer fits changes nothing.
void SideQuestsManager::SetBreakingByEncounter(int idx, int inArea) {
    if (idx < 0 || static_cast<size_t>(idx) >= questsData.size()) return;
    SideQuestData* d = questsData[static_cast<size_t>(idx)].get();
    if (!d || !CanBeInterrupted(*d)) return;
    // From now on CanBeInterrupted refuses this mission, so it is interrupted at most once. The
    // flag is part of the giver's record and survives a save.
    d->currentMissionWasBrakenByEncounter = true;
    // Area and giver are kept in static state, since the encounter itself is played later, when
    // Start finds the player in this area.
    currentBreakingByEncounterArea = inArea;
    currentBreakingByEncounterGiver = d->giver;
}

bool SideQuestsManager::AreOpenSeaShipRestrictedInCurrentMission() {
    const SideQuestsManager* self = instance.get();
    if (self == nullptr) return false;
    // A finished mission still counts until its finish dialogue was shown. The list of target
    // ships just has to exist here, even if it is empty, whereas the encounter below needs at
    // least one ship left in its list.
    if (const SideQuestData* m = currentMission.get();
        m != nullptr && IsAreaTargetLocationOfQuest(Player::area, *m, true) &&
        (m->IsRunning() || !m->currentMissionDisplayedFinishDlg) && self->targetShips)
        return true;
    if (currentBreakingByEncounterArea >= 0 && self->encounteredShips && !self->encounteredShips->empty()) return true;
    // Zero means no dialogue so far, hence the first test. A dialogue at second 100 keeps the sea
    // quiet until just before second 130.
    return self->lastMissionDisplayedFinishDlgTime > 0 &&
           Time::time() - self->lastMissionDisplayedFinishDlgTime < finishDialogueQuiet;
}

Routine SideQuestsManager::StartBreakingByEncounterMission() {
    while (!ShipControl::GetShip()) co_await WaitForSeconds{shipPoll};
    // Stays on for the whole fight; EncounterBookkeeping switches it off when the last encounter
    // ship is gone.
    ShipControl::SetPirateStatusInAllShips(true);
    std::string message;
    {
        // The draws below use the mission's seed, so the same mission with the same player state
        // draws the same number of ships. The shared generator is put back at the end of the
        // block, so nothing in between may wait: other code would then draw from the seeded
        // sequence.
        const Random::State saved = Random::GetState();
        SideQuestData* data = GetGiverData(currentBreakingByEncounterGiver);
        eParty exceptParty = eParty::num;
        if (data) {
            Random::InitState(data->currentMissionRandSeed);
            // The party of the place the mission currently leads to is passed on as the one the
            // attackers should not belong to.
            if (const Location* l = Map::GetLocation(GetCurrentTargetLocationOfQuest(*data)))
                exceptParty = static_cast<eParty>(l->GetParty());
        }
        // Range leaves out its upper bound, hence the added 1. A ship class up to 2 gives an upper
        // bound of 3 and so 2 ships; class 4 gives 2 to 4 ships; class 5 or more gives 2 to 5.
        const int upper = std::min(std::max(3, static_cast<int>(Player::maxShipClass) + 1), encounterShipsCntMax + 1);
        const int count = Random::Range(encounterShipsCntMin, upper);
        const int party = GetRandomPartyDifferentThenCurrentShipFlag(exceptParty);
        if (data) message = GetBreakByEncounterText(*data, static_cast<eParty>(party));
        // The list exists even if no ship can be placed. EncounterBookkeeping then finds it empty
        // and ends the encounter, which also takes the pirate status back.
        encounteredShips.emplace();
        for (int i = 0; i < count; ++i) {
            Ship* s = Mission_Smuggler::SpawnShipAroundPlayer(ShipData::GetMilitaryShip(Player::maxShipClass), party,
                                                              encounterDistance, encounterClearance,
                                                              "SideQuests (an encounter ship)");
            // A ship that found no place is left out, so the encounter can be smaller than the
            // number drawn.
            if (!s) continue;
            s->gameObject()->SendMessage("SetBehaviour", ToInt(eAI::attack),
                                         SendMessageOptions::DontRequireReceiver);
            s->SetColor(Mission::GetMilitaryColor(party));
            s->radarColor = eRadarColor::red;
            encounteredShips->push_back(s);
        }
        Random::SetState(saved);
    }
    Log::Info("SideQuests - encounter of " + std::to_string(encounteredShips->size()) + " ships");
    // Without a giver record there is no text, but the ships above still attack.
    if (message.empty()) co_return;
    co_await WaitForSeconds{1.0f};
    while (!IngameUI::IsVisible()) co_await WaitForSeconds{shipPoll};
    if (Mission_UI::inst && Mission_UI::inst->windowQuest) Mission_UI::inst->windowQuest->ShowText(message, false, true, nullptr);
}

void SideQuestsManager::EncounterBookkeeping() {
    if (currentBreakingByEncounterArea < 0) return;
    // Leaving the area forgets the encounter. The giver is none from here on, so the search for a
    // record further down no longer finds the interrupted mission.
    if (Player::area != currentBreakingByEncounterArea) {
        currentBreakingByEncounterArea = -1;
        currentBreakingByEncounterGiver = eSideQuestsGiver::none;
    }
    if (!encounteredShips) return;
    auto& list = *encounteredShips;
    // Runs from the back, because erasing shifts the later entries; going forward would skip the
    // ship after each erased one.
    for (size_t n = list.size(); n-- > 0;) {
        const Ship* s = list[n].get();
        // A ship is out of the fight when it no longer exists, is sunk, shows the white flag or
        // has passed to the player's party.
        if (!s || !s->IsAlive() || IsWhiteFlag(s->party) || s->party == playerParty) list.erase(list.begin() + n);
    }
    if (!list.empty()) return;
    // Dropping the list makes the steps below happen once: the area stays marked until the player
    // leaves it, but later calls return at the missing list.
    encounteredShips.reset();
    ShipControl::SetPirateStatusInAllShips(false);
    // Centres on the place the mission still leads to, so that the player can take up the broken
    // voyage again.
    if (const SideQuestData* d = GetGiverData(currentBreakingByEncounterGiver))
        if (Location* l = Map::GetLocation(GetCurrentTargetLocationOfQuest(*d)))
            Map::CenterOnLocationAfterOpen(l, true, false);
}

// True for a ship that the current capture mission wants taken and that has neither sunk nor given
// up nor been captured. Belonging to the target list is not enough, since ships of destroy
// missions can be in it too.
bool SideQuestsManager::IsShipPossibleToBoardByQuests(const Ship* ship) {
    const SideQuestsManager* self = instance.get();
    const SideQuestData* m = currentMission.get();
    if (!self || !m || !ship || !self->targetShips) return false;
    const T t = m->currentMissionType;
    if (t != T::captureShip && t != T::captureShipWithEscort && t != T::captureShipAndDeliver) return false;
    for (const Ref<Ship>& r : *self->targetShips)
        if (const Ship* s = r.get(); s == ship && s->IsAlive() && !IsWhiteFlag(s->party) && s->party != playerParty)
            return true;
    return false;
}

// No value means there are no targets. A list whose ships have all ceased to exist gives an empty
// vector instead, so callers have to handle both.
std::optional<std::vector<Vector3>> SideQuestsManager::GetTargetsPosition() {
    const SideQuestsManager* self = instance.get();
    if (!self || !self->targetShips || self->targetShips->empty()) return std::nullopt;
    std::vector<Vector3> out;
    for (const Ref<Ship>& r : *self->targetShips)
        if (const Ship* s = r.get()) out.push_back(s->transform()->position());
    return out;
}

// If two running missions lead to the same area, the first in the list supplies the text. A
// finished mission supplies none.
std::string SideQuestsManager::GetLocationDescriptionOnMap(int area) {
    for (const auto& d : questsData)
        if (d && d->IsRunning() && GetCurrentTargetLocationOfQuest(*d) == area) return GetStartMissionText(*d, false);
    return std::string();
}

bool SideQuestsManager::IsPlayerNowInCurrentMission() {
    const SideQuestsManager* self = instance.get();
    if (const SideQuestData* m = currentMission.get();
        m && m->IsRunning() && IsAreaTargetLocationOfQuest(Player::area, *m, true) &&
        ((self && self->targetShips) || IsMissionTypeWithoutTargetShips(m->currentMissionType)))
        return true;
    // Targets that were not set hold -1, so an area below 0 could match a mission that has no such
    // target.
    if (Player::area < 0) return false;
    // A treasure hunt counts without being the current mission, as long as the treasure is still
    // in the player's area.
    const SideQuestData* here = GetActiveMissionOnLocation(Player::area, true, true);
    return here && here->currentMissionType == T::findTreasure && Player::IsTreasureInArea(Player::area);
}

// Adds the places where a mission waits for the player's next step, even if it is not the current
// mission. Which place counts depends on the progress: a passenger transport with targets 5 and 9
// counts at 5 while progress is 0, and at 9 once it is 1.
bool SideQuestsManager::IsPlayerNowInCurrentMissionOrQuestTarget() {
    if (IsPlayerNowInCurrentMission()) return true;
    const int a = Player::area;
    for (const auto& d : questsData) {
        if (!d || !d->IsRunning()) continue;
        const int p1 = d->currentMissionProgressParam1;
        switch (d->currentMissionType) {
            case T::passengerTransport:
                if ((a == d->currentMissionTargetLocation && p1 == 0) || (a == d->currentMissionTarget2Location && p1 == 1))
                    return true;
                break;
            case T::buySellGoods:
            case T::justForFun:
                if (a == d->currentMissionTargetLocation) return true;
                break;
            case T::smuggler:
                if (a == d->currentMissionTarget2Location && p1 == 1) return true;
                break;
            // The escort is judged by the second progress value, unlike the transport and smuggler
            // cases above.
            case T::escortShip:
                if (a == d->currentMissionTarget2Location && d->currentMissionProgressParam2 != 0) return true;
                break;
            default: break;
        }
    }
    return false;
}

// A mission that is done but not yet handed in does not count as active here.
bool SideQuestsManager::HaveAnyActiveMission() {
    for (const auto& d : questsData)
        if (d && d->IsRunning()) return true;
    return false;
}

int SideQuestsManager::GetCurrentTargetLocationOfQuest(const SideQuestData& d) {
    switch (d.currentMissionType) {
        case T::passengerTransport:
        case T::smuggler:
        case T::captureShipAndDeliver:
        case T::escortShip:
            // Progress moves the target on: with places 5 and 9, progress 0 leads to 5 and any
            // other value to 9. Types outside this group keep their first target throughout.
            return d.currentMissionProgressParam1 != 0 ? d.currentMissionTarget2Location : d.currentMissionTargetLocation;
        default: return d.currentMissionTargetLocation;
    }
}

// IsPlayerNowInCurrentMission accepts these types without a list of target ships. A treasure hunt
// is not among them because it has its own test there.
bool SideQuestsManager::IsMissionTypeWithoutTargetShips(eSideQuestMissionType t) {
    return t == T::captureTown || t == T::passengerTransport || t == T::buySellGoods;
}

// Compares numbers, so it depends on the order of the enum: the six types from passengerTransport
// to justForFun, those of the Merchant, have to stay together. A type inserted between them is
// included automatically.
bool SideQuestsManager::IsMissionTypeResetingPirateStatus(eSideQuestMissionType t) {
    return ToInt(t) >= static_cast<int>(T::passengerTransport) &&
           ToInt(t) <= static_cast<int>(T::justForFun);
}

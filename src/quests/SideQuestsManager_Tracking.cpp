// SideQuestsManager: following a mission after its offer. Arrival in the target area arms
// it and spawns its ships (drawn from the mission's seed, so a reload brings the same
// ones); each frame the ships are judged; anchoring, a purchase, a captured town or a found
// treasure complete the other types; leaving an armed mission's area fails it. The done and
// failed routines show the giver's words after a delay.
#include <algorithm>

#include "looks/Flag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/render/Renderer.h"
#include "quests/Mission.h"
#include "quests/Mission_Smuggler.h"
#include "quests/SideQuestsManager.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eAI.h"
#include "state/eManifest.h"
#include "state/eRadarColor.h"
#include "ui/MUI_data.h"
#include "ui/eCheck.h"
#include "ui/game/IngameUI.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/TreasureIsland.h"

namespace {

using T = eSideQuestMissionType;

constexpr float spawnDistance = 300.0f;
constexpr float spawnClearance = 60.0f;
// Seconds between two looks while a spawning routine waits for the player's ship to exist.
constexpr float shipPoll = 0.5f;
constexpr float anchorPoll = 0.1f;
constexpr float hudPoll = 0.5f;
// No mission is judged in the first second after startTime.
constexpr float startQuiet = 1.0f;
// Counted in real time, so it runs on even when game time stands still.
constexpr float escortRealDelay = 1.0f;
// The smuggler meeting at sea: closer than 50 units and slower than 40 knots.
constexpr float meetSqrDistance = 2500.0f;
constexpr float meetSpeedKnots = 40.0f;
// This delay and the ones below hold back only the giver's words; the done or failed flag is set
// before the wait.
constexpr float leaveDelay = 2.0f;
constexpr float shipsDelay = 2.0f;
constexpr float anchorDelay = 1.0f;
constexpr float townDelay = 2.0f;

// Null without a mission screen; ShowOnHud then drops the text.
Window_Quest* HudQuestWindow() { return Mission_UI::inst ? Mission_UI::inst->windowQuest.get() : nullptr; }

void ShowOnHud(const std::string& text) {
    if (Window_Quest* w = HudQuestWindow()) w->ShowText(text, false, true, nullptr);
}

// A negative or unknown area leaves the map's centring as it was.
void CenterOn(int area) {
    if (Location* l = area >= 0 ? Map::GetLocation(area) : nullptr) Map::CenterOnLocationAfterOpen(l, true, false);
}

void SetBehaviour(Ship& ship, eAI ai) {
    ship.gameObject()->SendMessage("SetBehaviour", ToInt(ai), SendMessageOptions::DontRequireReceiver);
}

// One ship of a mission around the active ship, set to its behaviour and its party's
// warship colour; none when no water is free (it never spawns on the player).
Ship* SpawnMissionShip(int typeId, int party, eAI ai, std::shared_ptr<Manifest>* record = nullptr) {
    Ship* ship = Mission_Smuggler::SpawnShipAroundPlayer(typeId, party, spawnDistance, spawnClearance,
                                                         "SideQuests (a mission ship)", record);
    // Callers get null when nothing was placed and must test it before using the ship or the
    // record.
    if (!ship) return nullptr;
    SetBehaviour(*ship, ai);
    ship->SetColor(Mission::GetMilitaryColor(party));
    return ship;
}

// The global generator seeded with the mission's seed for the block's life.
class SeededBlock {
public:
    // Saves the state before seeding, and the destructor puts it back, so the rest of the game's
    // random numbers do not follow the mission's seed. No block may span a co_await: other code
    // would run on the seeded generator meanwhile.
    explicit SeededBlock(int seed) : saved_(Random::GetState()) { Random::InitState(seed); }
    ~SeededBlock() { Random::SetState(saved_); }
    // A copy would restore the saved state a second time and rewind the generator.
    SeededBlock(const SeededBlock&) = delete;
    SeededBlock& operator=(const SeededBlock&) = delete;

private:
    Random::State saved_;
};

// True while a ship is still to be dealt with. Sunk, under a white flag or in the player's hands,
// it becomes a case for the switch in WalkTargetShips.
bool Hostile(const Ship& s) { return s.IsAlive() && !IsWhiteFlag(s.party) && s.party != playerParty; }

// Gives 0 without a ship list. The callers that take a ship away ask for more than 1, so the
// player keeps at least one.
int PlayerShipCount() {
    const auto* ships = ShipControl::GetShips();
    return ships && *ships ? static_cast<int>((*ships)->size()) : 0;
}

}  // namespace

void SideQuestsManager::Update() {
    if (Player::area != currentLocationArea) {
        prevLocationArea = currentLocationArea;
        currentLocationArea = Player::area;
        // Missions are armed only when the area goes from negative to a real one: from -1 to 5
        // arms, from 5 to -1 just records the change.
        if (currentLocationArea >= 0 && prevLocationArea < 0) StartMissionOnCurrentLocation();
    }
    // The last message belongs to the area it came in and is forgotten once the player is
    // elsewhere.
    if (lastMessageArea >= 0 && Player::area != lastMessageArea) {
        lastMessageGiver = eSideQuestsGiver::none;
        lastMessageArea = -1;
    }
    StepCurrentMission();
}

// Looks for a mission aimed at this area and arms it. Being held in currentMission is what lets
// the step judge a mission and fail it on leaving. Sinking and capturing get there only once their
// ships are placed, while the types without such ships and the smuggler are held at once.
void SideQuestsManager::StartMissionOnCurrentLocation() {
    const bool island = TreasureIsland::instance;
    // A treasure island needs no map location. A mission already held is not replaced.
    if ((!island && Map::GetLocation(Player::area) == nullptr) || currentMission) return;
    SideQuestData* found = GetActiveMissionOnLocation(Player::area, true, true);
    if (!found) return;
    // The routines below wait over many frames, so they hold the record by shared pointer rather
    // than by the raw one found.
    std::shared_ptr<SideQuestData> mission = Shared(*found);
    if (island) {
        if (mission->currentMissionType == T::findTreasure) currentMission = mission;
        return;
    }
    // The ship to capture and deliver, and the smuggler still to be met, wait at the first
    // location alone: armed at the other one, they would be spawned there, and the mission,
    // armed already, would bring no ship at the first and could never end.
    const T type = mission->currentMissionType;
    if ((type == T::captureShipAndDeliver || type == T::smuggler) &&
        Player::area != GetCurrentTargetLocationOfQuest(*mission))
        return;
    switch (type) {
        case T::destroyOneShip:
        case T::destroyManyShips: StartCoroutine(StartMissionDestroyShips(mission)); break;
        case T::captureShip:
        case T::captureShipWithEscort:
        case T::captureShipAndDeliver: StartCoroutine(StartMissionCaptureShip(mission)); break;
        case T::captureTown: currentMission = mission; break;
        case T::passengerTransport:
            currentMission = mission;
            // The player may already be in town on arrival, so the anchoring check is started from
            // here too.
            if (Player::IsInTown()) StartCoroutine(OnAnchored());
            break;
        // A trade is never put into currentMission, so leaving the area cannot fail it; purchases
        // and anchoring alone decide it.
        case T::buySellGoods:
            if (Player::IsInTown()) StartCoroutine(OnAnchored());
            break;
        case T::smuggler:
            currentMission = mission;
            if (Player::IsInTown()) StartCoroutine(OnAnchored());
            // Progress 0 means the smuggler has not been met. After the meeting it is 1, and no
            // second ship is brought.
            if (mission->currentMissionProgressParam1 == 0) StartCoroutine(CreateMissionSmugglerShip(mission));
            break;
        default: break;
    }
}

// Fails the held mission when its area is left, otherwise judges its ships. Nothing is judged
// while the map is busy or during the quiet start.
void SideQuestsManager::StepCurrentMission() {
    if ((Map::instance && Map::instance->busy) || Time::time() - startTime < startQuiet) return;
    EncounterBookkeeping();
    SideQuestData* mission = currentMission.get();
    if (!mission || mission->currentMissionFailed) return;
    // A ship to capture and deliver stays watched after it is done, because leaving for a foreign
    // area still turns it into a failure.
    if (mission->currentMissionDone && mission->currentMissionType != T::captureShipAndDeliver) return;
    // Both the current and the previous area must be known, so a negative one fails nothing. An
    // encounter in progress also holds the verdict back.
    const bool left = Player::area >= 0 && prevLocationArea >= 0 && currentBreakingByEncounterArea < 0 &&
                      !IsAreaTargetLocationOfQuest(Player::area, *mission, true);
    if (left || (mission->currentMissionType == T::findTreasure && !TreasureIsland::instance)) {
        if (mission->currentMissionType == T::escortShip) RemoveEscortedShip(*mission);
        if (mission->currentMissionType == T::captureShipAndDeliver && mission->currentMissionDone) {
            // Taken back first, because SetFailedActiveQuest refuses a mission that is already
            // done.
            mission->currentMissionDone = false;
            if (Manifest* m = ShipsManager::FindManifestByUID(mission->currentMissionProgressParam2)) {
                auto own = Player::FindManifestByUID(m->uid);
                // A record whose ship is gone is just dropped. A ship still there is taken only if
                // it sails for the player and is not the last one.
                if (!m->ship) {
                    if (own) Player::RemoveManifest(own);
                } else if (m->ship->party == playerParty && PlayerShipCount() > 1 && own) {
                    Player::RemoveShip(own);
                }
            }
        }
        // The mission is let go before the routine starts, so the next frame cannot fail it again;
        // held keeps the record for the routine.
        std::shared_ptr<SideQuestData> held = currentMission;
        currentMission.reset();
        StartCoroutine(SetFailedActiveQuest(held, leaveDelay));
        return;
    }
    if (targetShips) WalkTargetShips(*mission);
    if (GameObject* circle = targetCircle.get())
        circle->SetActive(MUI_data::Get(eCheck::showHelpers));
}

// Each success lowers targetShipsLeft and settled ships leave the list. A count of zero is a
// success; an empty list with a count above zero is a failure. With two ships to sink the count
// goes 2, 1, 0, while a prize that sinks leaves the list uncounted and fails the mission.
void SideQuestsManager::WalkTargetShips(SideQuestData& mission) {
    const T type = mission.currentMissionType;
    auto& list = *targetShips;
    // Runs backwards, so erasing an entry does not shift those still to be visited.
    for (size_t n = list.size(); n-- > 0;) {
        Ship* s = list[n].get();
        if (!s) {
            // A ship that no longer exists is dropped without counting. The smuggler already met
            // keeps its entry, as an empty list would fail the mission on the way to the second
            // town.
            if (!(type == T::smuggler && mission.currentMissionProgressParam1 > 0)) list.erase(list.begin() + n);
            continue;
        }
        if (Hostile(*s)) {
            // The meeting waits for a visible game screen, so that its words can be seen. Moving
            // progress from 0 to 1 makes it happen once and lets OnAnchored complete the mission
            // at the second target.
            if (type == T::smuggler && mission.currentMissionProgressParam1 == 0 && IngameUI::IsVisible()) {
                if (Ship* me = ShipControl::GetShip();
                    me && (me->transform()->position() - s->transform()->position()).sqrMagnitude() < meetSqrDistance &&
                    me->GetSpeedKN() < meetSpeedKnots) {
                    const std::string text = GetStepMissionText(mission);
                    if (!text.empty()) ShowOnHud(text);
                    mission.currentMissionProgressParam1 = 1;
                    CenterOn(mission.currentMissionTarget2Location);
                    Log::Info("SideQuests - smuggler met, bound for " +
                              std::to_string(mission.currentMissionTarget2Location));
                }
            }
            continue;
        }
        bool remove = true;
        switch (type) {
            case T::destroyOneShip:
            case T::destroyManyShips: --targetShipsLeft; break;
            case T::captureShip:
            case T::captureShipWithEscort:
                // A living ship that reaches this point is under a white flag or the player's, and
                // either counts as captured. A sunk one does not.
                if (s->IsAlive()) --targetShipsLeft;
                break;
            case T::captureShipAndDeliver:
                // Here the prize must join the player. A white flag alone keeps it on the list;
                // sunk, it drops out uncounted. Its uid is kept so that StepCurrentMission can
                // take the ship back.
                if (s->party == playerParty) {
                    --targetShipsLeft;
                    mission.currentMissionProgressParam1 = 1;
                    mission.currentMissionProgressParam2 = s->manifest ? s->manifest->uid : 0;
                    CenterOn(mission.currentMissionTarget2Location);
                } else if (s->IsAlive() && IsWhiteFlag(s->party)) {
                    remove = false;
                }
                break;
            case T::escortShip:
                // The escorted ship sails for the player and so is never hostile; it stays listed
                // as long as it keeps that party.
                if (s->party == playerParty) remove = false;
                break;
            default: break;
        }
        if (!remove) continue;
        // The marker hangs on one ship and goes when that ship leaves the list.
        if (GameObject* circle = targetCircle.get(); circle && circle->transform()->parent() == s->transform()) {
            Object::Destroy(circle);
            targetCircle = nullptr;
        }
        list.erase(list.begin() + n);
    }
    // The count is tested before the list, because after the last success the list is empty as
    // well and would read as a failure.
    if (targetShipsLeft == 0) {
        StartCoroutine(SetDoneActiveQuest(currentMission, shipsDelay));
        // Dropping the list keeps the next frame from completing the mission a second time.
        targetShips.reset();
        if (type != T::captureShipAndDeliver) currentMission.reset();
    } else if (list.empty()) {
        StartCoroutine(SetFailedActiveQuest(currentMission, shipsDelay));
        currentMission.reset();
        targetShips.reset();
    }
}

// Waits for the player's ship, since the targets are placed around it, then spawns them in one go.
// The mission is put into currentMission last, so the step never judges a list still being filled.
Routine SideQuestsManager::StartMissionDestroyShips(std::shared_ptr<SideQuestData> data) {
    while (!ShipControl::GetShip()) co_await WaitForSeconds{shipPoll};
    targetShips.emplace();
    const int n = GetMissionDestroyShipsCount(*data);
    {
        SeededBlock seeded(data->currentMissionRandSeed);
        const int party = ToInt(data->currentMissionTargetParty);
        for (int i = 0; i < n; ++i) {
            // A single target flees; two or more attack.
            Ship* s = SpawnMissionShip(ShipData::GetMilitaryShip(Player::maxShipClass), party,
                                       n == 1 ? eAI::escape : eAI::attack);
            // A ship that found no free water is skipped and the count is taken from those placed:
            // with 3 wanted and 2 placed, sinking 2 is enough.
            if (!s) continue;
            s->radarColor = eRadarColor::red;
            targetShips->push_back(s);
        }
    }
    if (targetShips->empty()) {
        // Nothing could be placed: the mission stays running and is armed again on the
        // next arrival.
        targetShips.reset();
        co_return;
    }
    targetShipsLeft = static_cast<int>(targetShips->size());
    currentMission = data;
    Log::Info("SideQuests - " + std::to_string(targetShipsLeft) + " ships to sink in area " + std::to_string(Player::area));
}

// Spawns the escorts and then the prize. Only the prize enters targetShips, so sinking an escort
// neither helps nor harms the mission.
Routine SideQuestsManager::StartMissionCaptureShip(std::shared_ptr<SideQuestData> data) {
    while (!ShipControl::GetShip()) co_await WaitForSeconds{shipPoll};
    targetShips.emplace();
    const int escorts = GetMissionCaptureEscortCount(*data);
    // The name and the escort count are fetched before seeding, so that getting them cannot shift
    // the seeded draws.
    const std::string name = GetCaptureOrEscortShipName(*data);
    {
        SeededBlock seeded(data->currentMissionRandSeed);
        const int party = ToInt(data->currentMissionTargetParty);
        for (int i = 0; i < escorts; ++i) {
            std::shared_ptr<Manifest> m;
            Ship* s = SpawnMissionShip(ShipData::GetMilitaryShip(Player::maxShipClass), party, eAI::attack, &m);
            if (!s) continue;
            s->radarColor = eRadarColor::red;
            if (m->hold) m->hold->FillMilitary();
        }
        std::shared_ptr<Manifest> m;
        Ship* s = SpawnMissionShip(ShipData::GetCivilShip(Player::maxShipClass), party, eAI::attackWeaker, &m);
        if (s) {
            s->radarColor = eRadarColor::blue;
            m->myName = name;
            if (m->hold) {
                m->hold->FillMerchant();
                // A prize to be delivered carries about half a merchant's load. The division
                // rounds down, so of 7 units 3 are taken and 4 stay.
                if (data->currentMissionType == T::captureShipAndDeliver)
                    for (int g = 0; g < goodsCount; ++g) m->hold->Add(g, -(m->hold->GetCount(g) / 2));
            }
            targetShips->push_back(s);
        }
    }
    if (targetShips->empty()) {
        targetShips.reset();
        co_return;
    }
    // One prize decides the mission, however many escorts there are.
    targetShipsLeft = 1;
    currentMission = data;
    Log::Info("SideQuests - ship to capture waiting in area " + std::to_string(Player::area));
}

// Brings the smuggler for a mission the caller already holds. The ship stays where it is until the
// player comes close and slow enough for WalkTargetShips to see the meeting.
Routine SideQuestsManager::CreateMissionSmugglerShip(std::shared_ptr<SideQuestData> data) {
    while (!ShipControl::GetShip()) co_await WaitForSeconds{shipPoll};
    targetShips.emplace();
    // Lives to the end of the routine, which is fine only because nothing below waits.
    SeededBlock seeded(data->currentMissionRandSeed);
    std::shared_ptr<Manifest> m;
    const int party = ToInt(data->currentMissionTargetParty);
    Ship* s = SpawnMissionShip(ShipData::GetSmugglerShip(), party, eAI::stay, &m);
    if (!s) co_return;  // the empty list is judged by the step
    if (m->hold) m->hold->Clear();
    Party::SetFriend(playerParty, party);
    targetShips->push_back(s);
    targetShipsLeft = 1;
    Log::Info("SideQuests - smuggler waiting in area " + std::to_string(Player::area));
    // The marker is optional: without the template the mission runs unmarked. As a child of the
    // ship it moves along with it, and the step shows or hides it with the helpers setting.
    if (GameObject* original = Templates::Get("Circle_Smuggler_Target")) {
        GameObject* circle = Object::Instantiate(*original, s->transform()->position(), Quaternion::identity);
        circle->transform()->SetParent(s->transform(), true);
        targetCircle = circle;
    }
}

// The escorted ship joins the player's own fleet rather than being spawned around it, so it is
// built from a fresh record under the player's party.
Routine SideQuestsManager::CreateMissionEscortShip(std::shared_ptr<SideQuestData> data) {
    const float until = Time::realtimeSinceStartup() + escortRealDelay;
    while (Time::realtimeSinceStartup() < until) co_await NextFrame{};
    while (!ShipControl::GetShip()) co_await NextFrame{};
    targetShips.emplace();
    Ship* active = ShipControl::GetShip();
    auto m = std::make_shared<Manifest>();
    m->Init(eManifest::ship, ShipData::GetCivilShip(Player::maxShipClass), playerParty);
    m->myName = GetCaptureOrEscortShipName(*data);
    // Flies the active ship's flag, or the player's when that ship has no record.
    m->flag = active->manifest ? active->manifest->flag : Player::flag;
    if (m->hold) m->hold->Clear();
    Player::AddManifest(m);
    Player::SpawnNewShip(m, false, false);
    Flag::updateFlags = true;
    // The uid is how OnAnchored and RemoveEscortedShip find the ship again. It is stored before
    // the ship is tested, so if none appeared, anchoring at the destination fails the mission.
    data->currentMissionProgressParam2 = m->uid;
    Ship* s = m->ship.get();
    if (!s) co_return;
    SetBehaviour(*s, eAI::follow);
    s->SetColor(Mission::GetMilitaryColor(playerParty));
    targetShips->push_back(s);
    targetShipsLeft = 1;
}

// Checks all running missions, not just the held one, because a trade is never held and several
// missions can end in the same town.
Routine SideQuestsManager::OnAnchored() {
    while (!ShipControl::GetShip()) co_await WaitForSeconds{anchorPoll};
    for (size_t i = 0; i < questsData.size(); ++i) {
        std::shared_ptr<SideQuestData> d = questsData[i];
        if (!d || !d->IsRunning()) continue;
        bool completes = false;
        switch (d->currentMissionType) {
            case T::passengerTransport:
                // Two stages: at the first town progress 0 starts the pickup, at the second
                // progress 1 completes the mission. Reaching the second town without passengers
                // does nothing.
                if (d->currentMissionProgressParam1 == 0 && Player::area == d->currentMissionTargetLocation) {
                    StartCoroutine(PassengerPickup(d, GetStepMissionText(*d), Player::area));
                } else if (d->currentMissionProgressParam1 == 1 && Player::area == d->currentMissionTarget2Location) {
                    completes = true;
                }
                break;
            case T::buySellGoods:
                if (Player::area == d->currentMissionTargetLocation) {
                    const int cargo = GetBuySellGoodsCargoType(*d);
                    const int need = GetBuySellGoodsCargoCount(*d);
                    // The goods must have been bought during the mission and still be aboard. With
                    // 20 needed, buying 20 and selling 5 of 15 too few does not count, nor do 20
                    // carried from before with none bought.
                    if (d->currentMissionProgressParam1 >= need && CountCargoInCurrentShips(cargo) >= need) {
                        RemoveCargoFromCurrentShips(cargo, need);
                        completes = true;
                    }
                }
                break;
            case T::smuggler:
                completes = Player::area == d->currentMissionTarget2Location && d->currentMissionProgressParam1 == 1;
                break;
            case T::escortShip:
                if (Player::area == d->currentMissionTarget2Location && d->currentMissionProgressParam2 != 0) {
                    Manifest* m = ShipsManager::FindManifestByUID(d->currentMissionProgressParam2);
                    // The escorted ship was lost: its record leaves the player's list and the
                    // mission fails. A ship that now has another party is left alone here.
                    if (!m || !m->ship) {
                        if (auto own = Player::FindManifestByUID(d->currentMissionProgressParam2))
                            Player::RemoveManifest(own);
                        if (currentMission == d) currentMission.reset();
                        StartCoroutine(SetFailedActiveQuest(d, anchorDelay));
                    } else if (m->ship->party == playerParty) {
                        completes = true;
                        // Hands the ship over to the giver's party before the mission is marked
                        // done.
                        RemoveEscortedShip(*d);
                    }
                }
                break;
            case T::justForFun: completes = Player::area == d->currentMissionTargetLocation; break;
            default: break;
        }
        if (completes) {
            // Let go first, so that sailing away afterwards is not judged as leaving an armed
            // mission.
            if (currentMission == d) currentMission.reset();
            StartCoroutine(SetDoneActiveQuest(d, anchorDelay));
        }
    }
}

// The text and the town are taken by value, since the routine goes on after OnAnchored has ended.
Routine SideQuestsManager::PassengerPickup(std::shared_ptr<SideQuestData> d, std::string text, int town) {
    if (!text.empty()) {
        co_await WaitForSeconds{anchorDelay};
        while (!IngameUI::IsVisible()) co_await WaitForSeconds{hudPoll};
    }
    // The player may have sailed during the waits. Progress then stays 0 and the next anchoring in
    // the town tries again.
    if (!Player::IsInTown() || Player::area != town) co_return;
    if (!text.empty()) ShowOnHud(text);
    d->currentMissionProgressParam1 = 1;
    CenterOn(d->currentMissionTarget2Location);
}

void SideQuestsManager::OnUnanchored() {
    if (SideQuestsManager* self = instance.get()) self->StartCoroutine(self->OnUnanchoredYielded());
}

Routine SideQuestsManager::OnUnanchoredYielded() {
    while (!ShipControl::GetShip()) co_await WaitForSeconds{anchorPoll};
}

// Adds the purchase to every running trade in that cargo, so one purchase can serve several.
// Completion is left to OnAnchored.
void SideQuestsManager::OnBoughtCargo(int cargo, int count) {
    for (const auto& d : questsData)
        if (d && d->IsRunning() && d->currentMissionType == T::buySellGoods && GetBuySellGoodsCargoType(*d) == cargo)
            d->currentMissionProgressParam1 += count;
}

// Completes only the first running mission aimed at this town.
void SideQuestsManager::OnTownCaptured(int area) {
    for (const auto& d : questsData) {
        if (!d || !d->IsRunning() || d->currentMissionType != T::captureTown || d->currentMissionTargetLocation != area)
            continue;
        if (currentMission == d) currentMission.reset();
        SetDone(*d, townDelay);
        return;
    }
}

// Tells the caller whether the treasure belonged to a running mission. With a delay of 0 the
// giver's words come without the timed wait.
bool SideQuestsManager::OnFoundTreasureOnTreasureIsland() {
    for (const auto& d : questsData) {
        if (!d || !d->IsRunning() || d->currentMissionType != T::findTreasure ||
            d->currentMissionTargetLocation != Player::area)
            continue;
        if (currentMission == d) currentMission.reset();
        SetDone(*d, 0);
        return true;
    }
    return false;
}

int SideQuestsManager::GetTreasureIslandDifficulty() {
    for (const auto& d : questsData)
        if (d && d->IsRunning() && d->currentMissionType == T::findTreasure &&
            d->currentMissionTargetLocation == Player::area)
            return GetTreasureIslandDifficulty(*d);
    // No running treasure hunt is aimed at this area.
    return -1;
}

// Adds up the whole fleet; a ship without a record or a hold counts as nothing.
int SideQuestsManager::CountCargoInCurrentShips(int cargo) {
    const auto* ships = ShipControl::GetShips();
    if (!ships || !*ships) return 0;
    int n = 0;
    for (const Ref<Ship>& r : **ships)
        if (const Ship* s = r.get(); s && s->manifest && s->manifest->hold) n += s->manifest->hold->GetCount(cargo);
    return n;
}

// Empties the active ship first and then the others, listing none twice. To take 10 from holds of
// 4 and 9, it takes 4 and then 6. If the fleet has less, it takes what there is; OnAnchored checks
// the total beforehand.
void SideQuestsManager::RemoveCargoFromCurrentShips(int cargo, int count) {
    std::vector<Ship*> order;
    if (Ship* a = ShipControl::GetShip()) order.push_back(a);
    if (const auto* ships = ShipControl::GetShips(); ships && *ships)
        for (const Ref<Ship>& r : **ships)
            if (Ship* s = r.get(); s && std::find(order.begin(), order.end(), s) == order.end()) order.push_back(s);
    for (Ship* s : order) {
        if (count <= 0) break;
        if (!s->manifest || !s->manifest->hold) continue;
        const int take = std::min(count, s->manifest->hold->GetCount(cargo));
        s->manifest->hold->Add(cargo, -take);
        count -= take;
    }
}

// Passes the escorted ship to the giver's party and out of the player's fleet, unless it is lost,
// no longer the player's or the last ship. The uid is cleared in those cases too, so a second call
// does nothing.
void SideQuestsManager::RemoveEscortedShip(SideQuestData& data) {
    if (data.currentMissionProgressParam2 == 0) return;
    Manifest* m = ShipsManager::FindManifestByUID(data.currentMissionProgressParam2);
    if (m && m->ship && m->ship->party == playerParty && PlayerShipCount() > 1) {
        const SideQuestsGiverParams* g = GetGiverParams(data.giver);
        // A giver without parameters falls back to the merchant town's party.
        const int giverParty = g ? ToInt(g->giverParty) : ToInt(merchantTownParty);
        m->isPirate = false;
        m->ship->SetParty(giverParty);
        if (auto own = Player::FindManifestByUID(m->uid)) {
            Player::RemoveManifest(own);
            if (ShipControl* c = ShipControl::Instance()) c->UpdateShips();
        }
        // In a town, friendships are reset and the town's party is made a friend of the ship's new
        // one.
        if (const Location* town = Map::GetLocation(Player::area); town && town->IsTown()) {
            Party::ResetFriends();
            Party::SetFriend(town->GetParty(), giverParty);
        }
    }
    data.currentMissionProgressParam2 = 0;
}

// With a manager present the routine does the work. Without one only the flag and the count change
// and no words are shown; the guard keeps a finished mission from being counted twice.
void SideQuestsManager::SetDone(SideQuestData& data, float delayMsg) {
    if (SideQuestsManager* self = instance.get()) {
        self->StartCoroutine(self->SetDoneActiveQuest(Shared(data), delayMsg));
        return;
    }
    if (data.currentMissionDone || data.currentMissionFailed) return;
    data.currentMissionDone = true;
    ++data.completedQuestsCount;
}

void SideQuestsManager::SetFailed(SideQuestData& data, float delayMsg) {
    if (SideQuestsManager* self = instance.get()) {
        self->StartCoroutine(self->SetFailedActiveQuest(Shared(data), delayMsg));
        return;
    }
    // The same guard as in the routine: whichever outcome came first stands.
    if (data.currentMissionDone || data.currentMissionFailed) return;
    data.currentMissionFailed = true;
}

Routine SideQuestsManager::SetDoneActiveQuest(std::shared_ptr<SideQuestData> data, float delayMsg) {
    if (data->currentMissionDone) {
        Log::Error("SetDoneActiveQuest - already done");
        co_return;
    }
    if (data->currentMissionFailed) {
        Log::Error("SetDoneActiveQuest - already failed");
        co_return;
    }
    // The flag is set before any wait, so a second trigger during the delay is turned away by the
    // checks above.
    data->currentMissionDone = true;
    ++data->completedQuestsCount;
    Player::RaiseChangesCounter();
    Log::Info(std::string("SideQuests - mission done: ") + MissionTypeName(data->currentMissionType));
    // The text is built now, before the delay, so later changes to the record do not alter it.
    co_await ShowFinishDialogue(data, GetVictoryMissionText(*data, true), delayMsg);
}

Routine SideQuestsManager::SetFailedActiveQuest(std::shared_ptr<SideQuestData> data, float delayMsg) {
    if (data->currentMissionDone) {
        Log::Error("SetFailedActiveQuest - already done");
        co_return;
    }
    if (data->currentMissionFailed) {
        Log::Error("SetFailedActiveQuest - already failed");
        co_return;
    }
    data->currentMissionFailed = true;
    Player::RaiseChangesCounter();
    Log::Info(std::string("SideQuests - mission failed: ") + MissionTypeName(data->currentMissionType));
    // A failed treasure hunt also takes away the map to its island, if the player still has that
    // treasure.
    if (data->currentMissionType == T::findTreasure && Player::IsTreasureInArea(data->currentMissionTargetLocation))
        Player::RemoveTreasureMap(data->currentMissionTargetLocation);
    co_await ShowFinishDialogue(data, GetDefeatMissionText(*data), delayMsg);
}

// Waits, shows the words and points the map at the giver's base. displayedFinishDlg is set only at
// the end, so until then the mission counts as finished but not yet told.
Routine SideQuestsManager::ShowFinishDialogue(std::shared_ptr<SideQuestData> data, std::string text, float delayMsg) {
    // With nothing to say, the dialogue counts as shown at once, without the delay.
    if (text.empty()) {
        data->currentMissionDisplayedFinishDlg = true;
        lastMissionDisplayedFinishDlgTime = Time::time();
        co_return;
    }
    if (delayMsg > 0) co_await WaitForSeconds{delayMsg};
    // Asked after the delay, since the player may have reached or left the island meanwhile. The
    // island has its own quest window, so the wait for the game screen is skipped there.
    const bool island = TreasureIsland::instance;
    Window_Quest* w = nullptr;
    if (island) {
        w = TreasureIsland::instance->windowQuest.get();
    } else {
        while (!IngameUI::IsVisible()) co_await WaitForSeconds{hudPoll};
        w = HudQuestWindow();
    }
    if (w) w->ShowText(text, false, true, nullptr);
    Location* base = Map::GetSideQuestsGiverBaseLocation(ToInt(data->giver));
    // The base location is used when both it and the map are at hand. On an island without them,
    // the centring is requested by the giver's number instead.
    if (Map::instance && base)
        Map::CenterOnLocationAfterOpen(base, true, island);
    else if (island)
        Map::CenterOnSideQuestsGiverBaseLocationAfterOpen(ToInt(data->giver), true, true);
    data->currentMissionDisplayedFinishDlg = true;
    lastMissionDisplayedFinishDlgTime = Time::time();
}

// Completes the first running mission through the usual path, so its flag, count and words come as
// in play.
void SideQuestsManager::TestSetSolvedCurrentActiveQuests() {
    for (const auto& d : questsData) {
        if (!d || !d->IsRunning()) continue;
        if (currentMission == d) currentMission.reset();
        SetDone(*d, 3.0f);
        return;
    }
}

// Clears the used marks, so the next offers can draw from every story again.
void SideQuestsManager::TestResetSideQuestsUsedStories() {
    for (const auto& d : questsData)
        if (d) d->usedStoriesTexts.clear();
}

// The player's fleet in a match: leaving the campaign for a match, the two steps of the
// match scene's start with the chosen ships set out at the party's start point, undoing
// the match changes of the fleet, and the return to the campaign as it was saved, with
// what a match may carry over.
#include <algorithm>
#include <string>

#include "frame/DevConsole.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/PlayerMulti.h"
#include "multiplayer/eBackFromMulti.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/text/Invariant.h"
#include "quests/Mission.h"
#include "ships/Ship.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/Special.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

// Takes the fleet from the campaign into a match and back again. StartMulti notes the area,
// StartMissionMulti1 sets up the match area, and StartMissionMulti2 spawns the chosen ships and
// starts the mission. EndMultiMission undoes the changes to AI types and party, and BackFromMulti
// reloads the campaign with Load() and lays over it what may outlast a match. A value that must
// survive that reload has to be copied aside before it and written back after it. matchAreaSize
// serves as the number of the match location, in the map lookup and in the mission.
constexpr int matchAreaSize = 500;
constexpr float matchSpawnHeading = 30.0f;
constexpr int debugAmmoPerKind = 100;
constexpr const char* startPointTag = "Start_netPlayer";

std::string PosText(const Vector3& p) {
    return "(" + Invariant::ToString(p.x) + ", " + Invariant::ToString(p.y) + ", " + Invariant::ToString(p.z) + ")";
}

// For other results no cargo, repair kits, gold or experience are carried over; ban list and
// fairness rating have their own flags.
bool CarriesOver(int result) {
    return result == int(eBackFromMulti::Victory) || result == int(eBackFromMulti::Defeat) ||
           result == int(eBackFromMulti::Draw) || result == int(eBackFromMulti::Exit);
}

}  // namespace

void Player::StartMulti() {
    match.areaBeforeMulti = whereabouts.area;
    // Only an anchored player is saved here.
    if (anchored) Save();
}

void Player::StartMissionMulti1() {
    // Both sums are cleared ahead of the checks, so they start at 0 even when there is no match
    // object.
    atSea.missionDamage = 0;
    atSea.captureExp = 0;
    if (!MultiplayerGame::instance) return;
    Location* matchArea = Map::GetLocation(matchAreaSize);
    if (!matchArea) {
        Log::Error("Player.StartMissionMulti1 - no location for the match area 500");
        return;
    }
    matchArea->StartMissionMulti(MultiplayerGame::instance->gameConfig.map);
}

void Player::StartMissionMulti2() {
    if (!MultiplayerGame::instance) return;
    if (!manifest) {
        Log::Error("Player.manifest is missing");
        lifecycle.initialized = false;
        Init();
    }
    std::shared_ptr<MultiplayerPlayer> local = MultiplayerGame::instance->GetLocalPlayer();
    if (!local) {
        Log::Error("Cen't find localplayer");
        return;
    }
    // The party must be stored before the next line, which passes it on, and before the start
    // point is looked up by it.
    atSea.party = local->party;
    Party::SetPlayer(party);
    match.nextMultiplayerID = 1;

    const std::vector<GameObject*> points = GameObject::FindGameObjectsWithTag(startPointTag);
    // The start markers are made invisible but stay in the scene, because their positions are read
    // below.
    for (GameObject* go : points)
        if (auto* r = go->GetComponent<Renderer>()) r->SetEnabled(false);
    for (int p : Party::netPlayers)
        if (!PlayerMulti::FindStartPoint(points, p)) Log::Error("Not found start point for party " + PlayerMulti::PartyEnumName(p));

    // Used as it is when the own party has no start point; the ships then set out from the origin.
    Vector3 start{0, 0, 0};
    if (GameObject* point = PlayerMulti::FindStartPoint(points, party)) {
        start = point->transform()->position();
        DevConsole::Log("Player networkNum=" + Invariant::ToString(local->networkNum) + " point=" + point->name() +
                        " pos=" + PosText(start));
    }
    // Ships start at height 0 whatever the height of the marker.
    start.y = 0;
    SpawnShipsMulti(local.get(), start);
    OnFleetSpawned();

    Mission mission;
    mission.Generate(matchAreaSize, eMission::multiplayer);
    mission.StartMission();
    // The mission's start may have ended the match object.
    if (MultiplayerGame::instance) MultiplayerGame::instance->AfterPlayerStartMissionMulti();
}

void Player::SpawnShipsMulti(MultiplayerPlayer* player, const Vector3& pos) {
    // Gets one entry per list slot, null records included, so that index i here and in the fleet
    // list mean the same record when EndMultiMission puts the types back.
    match.lastAIType.emplace();
    if (manifest) {
        for (const auto& m : *manifest) {
            match.lastAIType->push_back(m ? m->aiType : eAI::stay);
            if (m) m->aiType = eAI::stay;
        }
    }
    const ManifestList available = GetShipsManifestsAvailableForMultiplayer();
    match.nextMultiplayerID = 1;
    if (!player) return;

    const int spread = anchored ? spawnspreadport : spawnspread;
    const int spreadX = anchored ? spawnspreadportX : spawnspreadX;
    int row = 0, column = 0;
    for (const auto& choice : player->selectedShips) {
        if (choice.localIndex < 0 || choice.localIndex >= static_cast<int>(available.size())) {
            Log::Error("invalic localIndex");
            // An invalid choice is skipped before it takes an ID or a place, so it leaves no gap
            // in the formation.
            continue;
        }
        const std::shared_ptr<Manifest>& m = available[static_cast<size_t>(choice.localIndex)];
        m->multiplayerID = TakeMultiplayerID();
        // Ships fill a row along z and then move one column along x. With maxspawninrow 3 and
        // spread 20, the first three stand at z offsets 0, 20 and 40, and the fourth at 0 in the
        // next column.
        const Vector3 at = pos + Vector3(float(column * spreadX), 0, float(row * spread));
        Ship* ship = m->SpawnShip(at.x, at.y, at.z, matchSpawnHeading);
        Log::Info("Player spawnShip typeID=" + Invariant::ToString(m->typeID) + " posS=" + PosText(at) +
                  " multiID=" + Invariant::ToString(m->multiplayerID));
        if (ship) {
            Ship::InitMultiplayer(ship, false, false);
            Ship::SetParty(ship, party);
            if (MultiplayerConfig::addDebugAmmo)
                for (int kind = 0; kind < 4; ++kind) Ship::AddAmmo(ship, kind, debugAmmoPerKind);
        }
        if (++row == maxspawninrow) {
            row = 0;
            ++column;
        }
    }
}

void Player::EndMultiMission() {
    if (lastAIType) {
        if (manifest) {
            // The fleet may have changed in length during the match; the shorter length keeps both
            // indexes in range.
            const size_t n = std::min(manifest->size(), lastAIType->size());
            for (size_t i = 0; i < n; ++i)
                if ((*manifest)[i]) (*manifest)[i]->aiType = (*lastAIType)[i];
        }
        // Dropping the list makes a second call leave the AI types alone.
        match.lastAIType.reset();
    }
    atSea.party = 0;
    Party::SetPlayer(0);
}

void Player::BackFromMulti(int result) {
    // The reload below overwrites these; what changed in the match lobby must survive it.
    const auto bannedIDs = netBannedPlayersIDs;
    const auto bannedNames = netBannedPlayersNames;
    const bool bannedChanged = netBannedPlayersChanged;
    const int32_t fairnessVal = netFairnessRatingVal;
    const DateTime fairnessTime = netFairnessRatingUpdateTime;
    const bool fairnessStarted = netFairnessRatingStartedGame;
    const bool fairnessChanged = netFairnessRatingChanged;

    const bool carry = CarriesOver(result);
    ManifestList carried;
    int repairKits = 0;
    int goldBefore = 0;
    if (carry) {
        // Ships lost in the match are carried too, since their records may no longer be in the
        // fleet list. The copied shared pointers keep the records alive through Load().
        if (manifestsRemovedInMultiplayer) carried = *manifestsRemovedInMultiplayer;
        if (manifest)
            for (const auto& m : *manifest)
                if (m && m->ship) carried.push_back(m);
        repairKits = special ? special->GetRepairKitCount() : 0;
        goldBefore = GetGold();
    }

    Load();

    if (carry) {
        for (const auto& played : carried) {
            if (!played || !played->hold) continue;
            // The reload may put other record objects in the list, so a played ship is matched by
            // uid; one unknown to the saved campaign is passed over.
            std::shared_ptr<Manifest> stored = FindManifestByUID(played->uid);
            if (stored && stored->hold) stored->hold->CopyCargoFromMultiplayer(*played->hold);
        }
        if (special) special->SetRepairKitCount(repairKits);
        // Must come before AddGold, which it would otherwise overwrite. With 1000 gold at the end
        // of the match and a reward of 250, the sum starts from 1000, whatever the save held.
        SetGold(goldBefore);
        if (MultiplayerGame* game = MultiplayerGame::instance.get()) {
            AddGold(game->round.finishMissionTotalRewardGold);
            const float dealt = game->round.totalDealtDamage_hull + game->round.totalDealtDamage_sail + game->round.totalDealtDamage_crew;
            // The cast drops the fraction: damage of 120.4, 30.5 and 10 adds up to 160.9 and
            // passes on 160.
            AddExperience(static_cast<int>(dealt));
        }
    }

    bool saveNeeded = false;
    if (fairnessChanged) {
        fairness.netFairnessRatingVal = fairnessVal;
        fairness.netFairnessRatingUpdateTime = fairnessTime;
        fairness.netFairnessRatingStartedGame = fairnessStarted;
        // Cleared once the rating is back in place, so the same change is not carried over again
        // next time.
        fairness.netFairnessRatingChanged = false;
        saveNeeded = true;
    }
    if (bannedChanged) {
        netBans.netBannedPlayersIDs = bannedIDs;
        netBans.netBannedPlayersNames = bannedNames;
        netBans.netBannedPlayersChanged = false;
        saveNeeded = true;
    }

    // Compares by number, so the order of the eBackFromMulti values decides which results send a
    // score.
    if (result <= int(eBackFromMulti::Exit) && MultiplayerGame::instance) MultiplayerGame::instance->SendScoreToServer();

    match.manifestsRemovedInMultiplayer.reset();
    // Saving waits until cargo, gold, rating and bans are back in place, so that the save holds
    // them.
    if (carry || saveNeeded) SaveMultiplayerChanges();
    Map::BackFromMulti(result);
}

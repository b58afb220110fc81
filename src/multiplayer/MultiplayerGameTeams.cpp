// The match object's players in the lobby: the exchange of the player records and the
// match settings, the ready state and the ship choice, the teams (balanced counts, or clan
// against clan), the parties of the players and the enemy test of the match.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>

#include "multiplayer/JoinRefusalSnapshot.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerSession.h"
#include "net/NetPlayer.h"
#include "net/NetSession.h"
#include "platform/core/ToInt.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/eParty.h"

namespace {

namespace P = MultiplayerPackets;

std::string Bool(bool b) { return b ? "True" : "False"; }

int32_t OtherTeam(int32_t team) { return team == TeamA ? TeamB : TeamA; }

}  // namespace

// On a client this sends just the local player's record to the host; on the host it sends the
// whole list and then the match settings to the others. SetPlayerInfo ends with this call on the
// host, which is how one client's change reaches the other clients.
void MultiplayerGame::SendPlayerInfo() {
    if (!isServer) {
        if (auto local = GetLocalPlayer()) SendPlayerInfo(*local, serverPlayerNum);
        return;
    }
    // In the lobby the parties are dealt anew before each send, so the records carry parties that
    // fit the current teams. From loading on they stay fixed: the enemy test finds players by
    // party, and a new deal after someone left could hand a player another party in mid-match.
    if (!round.loadingLevel && !round.levelLoaded) UpdateParties();
    const auto list = players;  // a send never changes the list, but stay on the safe side
    for (const auto& p : list)
        if (p) SendPlayerInfo(*p, Velmora::SendTarget::Others);
    SendGameConfig(gameConfig, Velmora::SendTarget::Others);
}

// The record is not const because sending can change it: the host fills in a missing public
// address of the local player, and a pending team request is used up.
void MultiplayerGame::SendPlayerInfo(MultiplayerPlayer& player, SendTo target) {
    const std::string ships = MultiplayerShipInfo::ListToText(player.selectedShips);
    if (player.networkNum == localPlayerNum && player.publicIP.empty() && session)
        player.publicIP = session->GetPublicIP();
    int32_t team = player.team;
    // A pending request, set by SetPlayerTeam on a client, travels once in place of the record's
    // team; -1 means none. The record itself keeps its old team until the host answers. A player
    // in TeamA who asked for TeamB sends TeamB while player.team is still TeamA.
    if (player.requestChangeTeam >= 0) {
        team = player.requestChangeTeam;
        player.requestChangeTeam = -1;
    }
    Log::Info("Send SetPlayerInfo " + Invariant::ToString(player.networkNum) + " " + player.name + " " +
              Invariant::ToString(player.clanId) + " " + player.clanTag + " " + Invariant::ToString(player.party) +
              " " + Invariant::ToString(team) + " " + ships + " " + Bool(player.isReady) + " " +
              Invariant::ToString(player.holdRand));
    P::SetPlayerInfo packet;
    packet.networkNum = player.networkNum;
    packet.name = player.name;
    packet.clanId = player.clanId;
    packet.clanTag = player.clanTag;
    packet.accountUID = player.accountUID;
    packet.publicIP = player.publicIP;
    packet.party = player.party;
    packet.team = team;
    packet.selectedShips = ships;
    packet.isReady = player.isReady;
    // The value crosses as a signed number and SetPlayerInfo casts it back, so no bits are lost:
    // 4294967295 travels as -1 and arrives as 4294967295.
    packet.holdRand = static_cast<int32_t>(player.holdRand);
    Send(target, packet);
}

void MultiplayerGame::SendGameConfig(const MultiplayerGameConfig& config, SendTo target) {
    const P::SetGameConfig packet = P::SetGameConfig::From(config);
    Log::Info("SendGameConfig " + Invariant::ToString(packet.hour) + " " + Bool(packet.allowStorm) + " " +
              Invariant::ToString(packet.map) + " " + Invariant::ToString(packet.playersCount) + " " +
              Invariant::ToString(packet.gameType) + " " + Bool(packet.onlyLANSession) + " " +
              Bool(packet.reservedGame) + " " + Invariant::ToString(packet.timeLimit) + " " +
              Bool(packet.clansOnlyGame) + " " + Bool(packet.useMortars));
    Send(target, packet);
}

// Gives 0 when there is no session or the session has no player with this number, so 0 stands for
// an unknown account.
uint32_t MultiplayerGame::SessionAccountUID(int32_t networkNum) const {
    if (!session) return 0;
    auto player = session->GetPlayerByID(static_cast<int16_t>(networkNum));
    return player ? player->GetPlayerAccountUID() : 0;
}

// Merges a received record into the list, creating it when the number is new. A client stops after
// refreshing the lobby; the host goes on to settle the teams and sends the result to everybody.
void MultiplayerGame::SetPlayerInfo(int16_t fromPlayerID, int32_t networkNum, const std::string& name,
                                    uint32_t clanId, const std::string& clanTag, uint32_t accountUID,
                                    const std::string& publicIP, int32_t party, int32_t team,
                                    const std::string& selectedShips, bool isReady, int32_t holdRandValue) {
    Log::Info("received SetPlayerInfo " + Invariant::ToString(networkNum) + " " + name + " " +
              Invariant::ToString(clanId) + " " + clanTag + " " + Invariant::ToString(party) + " " +
              Invariant::ToString(team) + " " + selectedShips + " " + Bool(isReady) + " " +
              Invariant::ToString(holdRandValue));
    auto record = FindPlayer(networkNum);
    const bool isNew = !record;
    if (isNew) {
        record = std::make_shared<MultiplayerPlayer>();
        record->networkNum = networkNum;
        // The new record goes before the first higher number, which keeps the insertions in
        // ascending order: 2 lands between 1 and 3, and 4 goes to the end. The order matters, as
        // UpdateParties deals from the front and BalanceTeamsCount moves players from the back.
        auto at = std::find_if(players.begin(), players.end(),
                               [networkNum](const auto& p) { return p && p->networkNum > networkNum; });
        players.insert(at, record);
    }
    // A client's own record on the host: what the host settles is not the client's to
    // choose. Once the match is loading the host keeps the party and team it gave out,
    // and the account is always the one the player joined the session with.
    const bool fromClient = isServer && fromPlayerID != localPlayerNum;
    const bool settled = fromClient && !isNew && (round.loadingLevel || round.levelLoaded);
    // Must be read before the record is overwritten, as it is compared below to see whether the
    // player changed teams.
    const int32_t oldTeam = record->team;
    record->name = name;
    record->clanId = clanId;
    record->clanTag = clanTag;
    record->accountUID = fromClient ? SessionAccountUID(networkNum) : accountUID;
    record->publicIP = publicIP;
    if (!settled) {
        record->party = party;
        // Any value other than TeamB becomes TeamA, so a record from the network cannot hold a
        // third team that the team counts would miss.
        record->team = team == TeamB ? TeamB : TeamA;
    }
    record->isReady = isReady;
    record->initHoldRand = record->holdRand = static_cast<uint32_t>(holdRandValue);
    record->selectedShips = MultiplayerShipInfo::ListFromText(selectedShips);
    if (MultiplayerSession* lobby = MultiplayerSession::instance.get()) lobby->OnGameChangedPlayers();
    // A client must not answer here. It would send its own record to the host, the host would send
    // the list again, and the exchange would never end.
    if (!isServer) return;
    // These calls pass false for sendChanges because the single SendPlayerInfo below carries the
    // final teams to everyone. The clans are worked out last, from the teams as they ended up.
    if (isNew) UpdateNewPlayerTeam(*record, false);
    if (isNew || record->team != oldTeam) BalanceTeamsCount(GetLocalPlayer().get(), false);
    SendPlayerInfo();
    UpdateClansOnlyGameTeamClansId();
}

void MultiplayerGame::SetLocalPlayerReady(bool ready) {
    auto local = GetLocalPlayer();
    if (!local) return;
    local->isReady = ready;
    OnChangedLocalPlayer();
}

bool MultiplayerGame::IsLocalPlayerReady() const {
    auto local = GetLocalPlayer();
    return local && local->isReady;
}

// Sends the local record and refreshes the lobby after a change. When a ready player has no ship,
// SetLocalPlayerReady calls back into this method; that inner call finds isReady false and does
// the sending, so the outer one just returns and the recursion ends after one step.
void MultiplayerGame::OnChangedLocalPlayer() {
    auto local = GetLocalPlayer();
    if (local && local->isReady && local->selectedShips.empty()) {
        // A player without a ship cannot be ready.
        SetLocalPlayerReady(false);
        return;
    }
    SendPlayerInfo();
    // The lobby's screens show the change (the session room its lines).
    if (MultiplayerSession* lobby = MultiplayerSession::instance.get()) lobby->OnGameChangedPlayers();
}

// The ship is written to the match settings first and then copied to the first entry of the
// player's ship list, which is created if the list is empty. Further entries are left as they are.
void MultiplayerGame::SetLocalPlayerSelectedShip(int32_t id, int32_t idx, int32_t uid, const std::string& save) {
    auto local = GetLocalPlayer();
    if (!local || !gameConfig.localPlayerShip) return;
    MultiplayerShipInfo& configured = *gameConfig.localPlayerShip;
    configured.id = id;
    configured.localIndex = idx;
    configured.uid = uid;
    configured.save = save;
    if (local->selectedShips.empty()) local->selectedShips.emplace_back();
    local->selectedShips.front().Copy(configured);
    OnChangedLocalPlayer();
}

int32_t MultiplayerGame::GetLocalPlayerSelectedShipsCount() const {
    auto local = GetLocalPlayer();
    return local ? static_cast<int32_t>(local->selectedShips.size()) : 0;
}

// Null when no ship is configured or its uid is not positive, so callers must check the result.
std::shared_ptr<Manifest> MultiplayerGame::GetSelectedShipManifestForShop() const {
    const auto& ship = gameConfig.localPlayerShip;
    return ship && ship->uid > 0 ? Player::FindManifestByUID(ship->uid) : nullptr;
}

void MultiplayerGame::OnSetLocalPlayerShipCargo() {
    std::shared_ptr<Manifest> ship = GetSelectedShipManifestForShop();
    if (!ship || !gameConfig.localPlayerShip) return;
    // The cargo bought in the lobby's shop travels with the ship's record line.
    const MultiplayerShipInfo configured = *gameConfig.localPlayerShip;
    // Id, index and uid are handed back unchanged; only the save string is new.
    SetLocalPlayerSelectedShip(configured.id, configured.localIndex, configured.uid, ship->GetSaveString());
}

int32_t MultiplayerGame::CountPlayersInTeam(int32_t team) const {
    return static_cast<int32_t>(std::count_if(players.begin(), players.end(),
                                              [team](const auto& p) { return p && p->team == team; }));
}

// Returns true when the teams were dealt with here, and false when there was nothing to do. In a
// clan game it is true even if nobody moved, because there the clan decides the team and the
// counts do not matter.
bool MultiplayerGame::BalanceTeamsCount(const MultiplayerPlayer* exceptPlayer, bool sendChanges) {
    if (MultiplayerConfig::IsPlayersInOneTeamGameType(gameConfig.gameType)) return false;
    if (gameConfig.clansOnlyGame) {
        auto host = GetServerPlayer();
        if (!host) return true;
        const auto list = players;
        for (const auto& p : list) {
            if (!p) continue;
            // The host's clan stays on the host's team and everyone else goes to the other one.
            // The host matches its own clan, so it never moves, and exceptPlayer is not needed
            // here.
            const int32_t team = p->clanId == host->clanId ? host->team : OtherTeam(host->team);
            if (p->team != team) SetPlayerTeam(p->networkNum, team, false, sendChanges);
        }
        return true;
    }
    int32_t a = CountPlayersInTeam(TeamA), b = CountPlayersInTeam(TeamB);
    // A difference of one is accepted, since an odd number of players cannot be split evenly.
    if (std::abs(a - b) <= 1) return false;
    const auto list = players;
    // Starts at the end of the list, so the players with the highest numbers move first. Each move
    // narrows the gap by two: 4 against 1 becomes 3 against 2 after one move, and the loop stops.
    for (auto it = list.rbegin(); it != list.rend() && std::abs(a - b) >= 2; ++it) {
        const auto& p = *it;
        if (!p || p.get() == exceptPlayer) continue;
        if (a < b && p->team == TeamB) {
            SetPlayerTeam(p->networkNum, TeamA, false, sendChanges);
            ++a, --b;
        } else if (a > b && p->team == TeamA) {
            SetPlayerTeam(p->networkNum, TeamB, false, sendChanges);
            --a, ++b;
        }
    }
    return true;
}

// The host changes the team at once, for any player. A client can change only itself, and merely
// records a request that its next SendPlayerInfo takes to the host.
void MultiplayerGame::SetPlayerTeam(int32_t networkNum, int32_t team, bool balanceTeams, bool sendChanges) {
    const bool local = networkNum == localPlayerNum;
    if (!local && !isServer) return;
    auto record = FindPlayer(networkNum);
    if (!record) return;
    if (isServer)
        record->team = team;
    else
        record->requestChangeTeam = team;
    if (sendChanges) {
        if (local)
            OnChangedLocalPlayer();
        else
            SendPlayerInfo();
    }
    if (balanceTeams && isServer) {
        // The player just moved is exempt, so balancing shifts somebody else instead of undoing
        // the choice. BalanceTeamsCount calls back with balanceTeams false, which keeps the two
        // methods from calling each other endlessly.
        BalanceTeamsCount(record.get(), true);
        UpdateClansOnlyGameTeamClansId();
    }
}

void MultiplayerGame::UpdateNewPlayerTeam(MultiplayerPlayer& player, bool sendChanges) {
    if (MultiplayerConfig::IsPlayersInOneTeamGameType(gameConfig.gameType)) return;
    if (BalanceTeamsCount(GetLocalPlayer().get(), sendChanges)) return;
    const int32_t a = CountPlayersInTeam(TeamA), b = CountPlayersInTeam(TeamB);
    if (player.team == TeamB && b - a >= 2)
        SetPlayerTeam(player.networkNum, TeamA, false, sendChanges);
    else if (player.team == TeamA && a - b >= 2)
        SetPlayerTeam(player.networkNum, TeamB, false, sendChanges);
}

void MultiplayerGame::SetLocalPlayerTeam(int32_t team) {
    auto local = GetLocalPlayer();
    if (!local) return;
    // A client may not switch in a clan game, where the clan fixes the team, nor when it is the
    // last one in its team, which would then be empty. The host may always switch, as the
    // balancing below moves others to make up for it.
    if (!isServer && (gameConfig.clansOnlyGame || CountPlayersInTeam(local->team) <= 1)) return;
    local->team = team;
    OnChangedLocalPlayer();
    if (isServer) {
        BalanceTeamsCount(local.get(), true);
        UpdateClansOnlyGameTeamClansId();
    }
}

void MultiplayerGame::RemovePlayerFromSessionByHost(int32_t playerNetworkNum) {
    if (!isServer || playerNetworkNum == localPlayerNum) return;
    Log::Info("Game RemovePlayerFromSessionByHost playerNum=" + Invariant::ToString(playerNetworkNum));
    Send(SendTo(playerNetworkNum), P::RemoveFromSessionByHost{localPlayerNum, playerNetworkNum});
}

void MultiplayerGame::UpdateClansOnlyGameTeamClansId() {
    // Both ids are cleared first because the search keeps the first clan it finds for a team; an
    // old id would otherwise survive its players. Outside clan games the zeros are what gets
    // published.
    clansOnlyGameTeamAClanId = clansOnlyGameTeamBClanId = 0;
    if (gameConfig.clansOnlyGame) FindClansOnlyGameTeamClans();
    if (joinRefusal) joinRefusal->Publish({gameConfig.clansOnlyGame, clansOnlyGameTeamAClanId, clansOnlyGameTeamBClanId});
}

void MultiplayerGame::FindClansOnlyGameTeamClans() {
    for (const auto& p : players) {
        if (!p) continue;
        const bool teamA = p->team == TeamA;
        uint32_t& clan = teamA ? clansOnlyGameTeamAClanId : clansOnlyGameTeamBClanId;
        // The first nonzero clan of a team wins. Members of clans 7, 7 and 9 in one team give 7,
        // and the 9 is logged and skipped.
        if (clan != 0 && clan != p->clanId) {
            Log::Error(teamA ? "UpdateClansOnlyGameTeamClansId - more clans in teamA"
                             : "UpdateClansOnlyGameTeamClansId - more clans in teamB");
            continue;
        }
        clan = p->clanId;
    }
}

bool MultiplayerGame::CanPlayerJoinClansOnlyGame(uint32_t playerAccountUID, uint32_t newPlayerClanId) const {
    (void)playerAccountUID;
    // A team whose clan is 0 is open to any clan. With clans 7 and 9 a player of clan 12 is turned
    // down; with 7 and 0 the same player may join.
    return !gameConfig.clansOnlyGame || clansOnlyGameTeamAClanId == 0 || newPlayerClanId == clansOnlyGameTeamAClanId ||
           clansOnlyGameTeamBClanId == 0 || newPlayerClanId == clansOnlyGameTeamBClanId;
}

// TeamA takes parties from the front of the pool and TeamB from the back, so the teams meet only
// when the pool is used up. With four parties and players in teams A, B, A they get the first, the
// fourth and the second.
void MultiplayerGame::UpdateParties() {
    const size_t n = static_cast<size_t>(MultiplayerConfig::GetPlayersCount(gameConfig.gameType).back());
    std::deque<int32_t> free(Party::netPlayers.begin(), Party::netPlayers.begin() + std::min(n, Party::netPlayers.size()));
    for (const auto& p : players) {
        if (!p) continue;
        if (free.empty()) {
            Log::Error("too many players");
            p->party = ToInt(eParty::netPlayer1);
            continue;
        }
        if (p->team == TeamB) {
            p->party = free.back();
            free.pop_back();
        } else {
            p->party = free.front();
            free.pop_front();
        }
    }
}

bool MultiplayerGame::ArePartiesEnemies(int32_t a, int32_t b) const {
    switch (gameConfig.gameType) {
        case eMultiGameType::eMultiGameTypePvP: return ArePartiesEnemiesPvP(a, b);
        case eMultiGameType::eMultiGameTypePvE: return ArePartiesEnemiesPvE(a, b);
        case eMultiGameType::eMultiGameTypeRacing: return ArePartiesEnemiesRacing(a, b);
        default:
            Log::Error("ArePartiesEnemies - unknown gameType=" +
                      Invariant::ToString(ToInt(gameConfig.gameType)));
            return false;
    }
}

// Both parties must belong to match players, so a party without a player is nobody's enemy here.
bool MultiplayerGame::ArePartiesEnemiesPvP(int32_t a, int32_t b) const {
    auto pa = FindPlayerByParty(a);
    auto pb = FindPlayerByParty(b);
    return pa && pb && pa->team != pb->team;
}

bool MultiplayerGame::ArePartiesEnemiesPvE(int32_t a, int32_t b) const {
    // A network-player party of the match is one that a match player sails under.
    return (FindPlayerByParty(a) != nullptr) != (FindPlayerByParty(b) != nullptr);
}

// Teams play no part in a race: every other party is an enemy.
bool MultiplayerGame::ArePartiesEnemiesRacing(int32_t a, int32_t b) const { return a != b; }

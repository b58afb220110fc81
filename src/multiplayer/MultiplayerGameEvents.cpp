// The match object's side of the session library's events: the handlers joined to the
// facade's events for the object's lifetime, the session's end, the host's migration and
// players joining and leaving.
#include <string>

#include "multiplayer/Mission_Multiplayer.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/PlayerMulti.h"
#include "net/QorNet.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "screens/Mission_UI.h"
#include "ships/ShipsManager.h"
#include "frame/DevConsole.h"
#include "frame/Trl.h"

namespace {

// Seconds the notice of a leaving player stays up. The shorter time applies once the local player
// has won, lost or drawn.
constexpr float playerLeftInfoSecondsWithResult = 2.0f;
constexpr float playerLeftInfoSeconds = 4.0f;
// Highest level still written to the developer console: a level 3 message passes, a level 4 one is
// dropped.
constexpr int32_t consoleLogLevel = 3;

// Gives a text for the four join failure causes and null for the rest. The caller takes a non-null
// result as the sign to log it and stop there.
const char* JoinFailureMessage(Velmora::SessionDestroyCause cause) {
    switch (cause) {
        case Velmora::SessionDestroyCause::JoinSessionFailedTimeout:
            return "JoinSessionFailedTimeout shouldn't be received here";
        case Velmora::SessionDestroyCause::JoinSessionFailedMaxPlayersInSession:
            return "JoinSessionFailedMaxPlayersInSession shouldn't be received here";
        case Velmora::SessionDestroyCause::JoinSessionFailedNewPlayersDisabled:
            return "JoinSessionFailedNewPlayersDisabled shouldn't be received here";
        case Velmora::SessionDestroyCause::JoinSessionFailedCustomRefuse:
            return "JoinSessionFailedCustomRefuse shouldn't be received here";
        default: return nullptr;
    }
}

}  // namespace

// Joins the handlers to the facade that exists now and remembers it, so that UnregisterEvents can
// tell whether the same one is still there. Without a facade nothing is joined. The handlers hold
// this object's address, so they have to be removed before the object goes away.
void MultiplayerGame::RegisterEvents() {
    Velmora::QorNet* facade = Velmora::QorNet::instance.load();
    if (!facade) return;
    Log::Info("Net: RegisterEvents");
    registeredFacade = facade;
    // Adds one handler and keeps a remover made of the event's reference and the id that Add
    // returned. The reference points into the facade, so a remover may run only while that facade
    // exists.
    auto join = [this, facade](auto& event, auto handler) {
        const int32_t id = event.Add(std::move(handler));
        unregisterEvents.push_back([&event, id] { event.Remove(id); });
    };
    join(facade->destroyingNetworking, [this] { Event_destroyingNetworking(); });
    join(facade->destroyedNetworking, [this] { Event_destroyedNetworking(); });
    join(facade->destroyedSession, [this](Velmora::NetSession* s, Velmora::SessionDestroyCause c, int32_t p) {
        Event_destroyedSession(s, c, p);
    });
    join(facade->customLog, [this](int32_t level, const std::string& text) { Event_customLog(level, text); });
    join(facade->receivePacket, [this](Velmora::NetSession* s, int16_t from, int8_t channel, int16_t type,
                                       const std::vector<uint8_t>& data) {
        Event_receivePacket(s, from, channel, type, data);
    });
    join(facade->joinSessionCompleted, [this](Velmora::NetSession* s) { Event_joinSessionCompleted(s); });
    join(facade->hostMigrated, [this](Velmora::NetSession* s, int16_t id) { Event_hostMigrated(s, id); });
    join(facade->playerJoined, [this](Velmora::NetSession* s, int16_t id) { Event_playerJoined(s, id); });
    join(facade->playerDisconnected, [this](Velmora::NetSession* s, int16_t id, Velmora::SessionDestroyCause c) {
        Event_playerDisconnected(s, id, c);
    });
    join(facade->receivedMasterServerSession,
         [this](const Velmora::NetSessionInfo& info) { Event_receivedMasterServerSession(info); });
    join(facade->finishedReceiveMasterServerSessions, [this](bool timeout, bool haveMoreSessions, int32_t versionDiff) {
        Event_finishedReceiveMasterServerSessions(timeout, haveMoreSessions, versionDiff);
    });
}

void MultiplayerGame::UnregisterEvents() {
    Velmora::QorNet* facade = registeredFacade;
    registeredFacade = nullptr;
    // The removers are moved out and the member emptied before the facade is checked, so the list
    // is empty on both ways out and a second call finds nothing to remove.
    auto removers = std::move(unregisterEvents);
    unregisterEvents.clear();
    // A facade that went first took its handler lists with it.
    if (!facade || Velmora::QorNet::instance.load() != facade) return;
    for (auto& remove : removers) remove();
}

// Only noted; the match's own session is dropped in Event_destroyedSession.
void MultiplayerGame::Event_destroyingNetworking() { Log::Info("Game received Event_destroyingNetworking"); }

void MultiplayerGame::Event_destroyedNetworking() { Log::Info("Game received Event_destroyedNetworking"); }

void MultiplayerGame::Event_joinSessionCompleted(Velmora::NetSession*) {
    Log::Info("Game received Event_joinSessionCompleted");
}

// The lobby keeps the sessions a list query brings; the match only notes them.
void MultiplayerGame::Event_receivedMasterServerSession(const Velmora::NetSessionInfo&) {
    Log::Info("Game received Event_receivedMasterServerSession");
}

void MultiplayerGame::Event_finishedReceiveMasterServerSessions(bool, bool, int32_t) {
    Log::Info("Game received Event_finishedReceiveMasterServerSessions");
}

void MultiplayerGame::Event_customLog(int32_t level, const std::string& text) {
    if (DevConsole::IsLogging() && level <= consoleLogLevel) DevConsole::Log(text);
}

// Drops the session first and then decides by the cause: a join failure is logged as an error and
// ends here, while a lost host may bring up a message for the player.
void MultiplayerGame::Event_destroyedSession(Velmora::NetSession* destroyed, Velmora::SessionDestroyCause cause,
                                             int32_t customParam) {
    Log::Info("Game received Event_destroyedSession cause=" + Velmora::SessionDestroyCauseName(cause) +
              " customParam=" + Invariant::ToString(customParam));
    if (destroyed != session.get()) Log::Error("Game (destroyedSession != session)");
    // SendStream returns at once without a session, so whatever is sent after this goes nowhere.
    session.reset();
    if (const char* message = JoinFailureMessage(cause)) {
        Log::Error(message);
        return;
    }
    const bool lostHost = cause == Velmora::SessionDestroyCause::ConnectionToServerTimeout ||
                          cause == Velmora::SessionDestroyCause::ServerDisconnected;
    // The message is meant for a client in a loaded level whose own result is still open. The
    // host, a match being shut down and a player who has already won, lost or drawn get none.
    if (lostHost && round.levelLoaded && !isServer && !insideShutdown && !IsLocalPlayerVictoryDefeatOrDraw()) {
        round.disconnectedFromServer = true;
        Mission_UI::MessageBox("tNetDisconnedtedFromServerInGame", false,
                               [this](bool answer) { OnClosedDisconnectedMessage(answer); });
    }
}

// Every device that gets this event takes the new host's number, but only the one whose local
// player has that number becomes the server. With newHostID 3, player 3 sets isServer and the
// others just store 3. IsAcceptedSender compares with serverPlayerNum, so host packets are
// accepted from player 3 from then on.
void MultiplayerGame::Event_hostMigrated(Velmora::NetSession*, int16_t newHostID) {
    Log::Info("Game received Event_hostMigrated newHostID=" + Invariant::ToString(int32_t{newHostID}));
    serverPlayerNum = newHostID;
    if (auto local = GetLocalPlayer(); local && local->networkNum == newHostID) {
        isServer = true;
        Log::Info("localPlayer is new server");
    }
    // Comes last, when serverPlayerNum and isServer already describe the new host.
    PlayerMulti::OnMultiplayerHostMigrated();
}

// Only noted; the player list is not changed here.
void MultiplayerGame::Event_playerJoined(Velmora::NetSession*, int16_t playerID) {
    Log::Info("Game received Event_playerJoined playerID=" + Invariant::ToString(int32_t{playerID}));
}

// Takes the player out of the list together with its party's ships. A number that is not in the
// list returns early, so it does no harm when both the session's own event and the host's packet
// report the same player.
void MultiplayerGame::RemovePlayerRecord(int32_t playerNum) {
    auto it = std::find_if(players.begin(), players.end(),
                           [playerNum](const auto& p) { return p && p->networkNum == playerNum; });
    if (it == players.end()) return;
    std::shared_ptr<MultiplayerPlayer> leaving = *it;
    if (round.levelLoaded)
        Mission_UI::MessageInfo(Trl::GetFormat("tNetPlayerLeftInGame", GetNameWithClan(*leaving)),
                                IsLocalPlayerVictoryDefeatOrDraw() ? playerLeftInfoSecondsWithResult
                                                                   : playerLeftInfoSeconds,
                                true);
    ShipsManager::RemovePartyShips(leaving->party);
    players.erase(it);
    // Told after the erase, so the lobby finds the list without the player.
    if (MultiplayerSession* lobby = MultiplayerSession::instance.get()) lobby->OnGameChangedPlayers();
    // Teams are evened out by the host alone and only before the level begins to load; from then
    // on the players keep the teams they have.
    if (!round.loadingLevel && !round.levelLoaded && isServer) {
        BalanceTeamsCount(GetLocalPlayer().get(), true);
        UpdateClansOnlyGameTeamClansId();
    }
}

void MultiplayerGame::Event_playerDisconnected(Velmora::NetSession*, int16_t playerID,
                                               Velmora::SessionDestroyCause cause) {
    Log::Info("Game received Event_playerDisconnected playerID=" + Invariant::ToString(int32_t{playerID}) +
              " cause=" + Velmora::SessionDestroyCauseName(cause));
    RemovePlayerRecord(playerID);
    // Records a loss between the start of loading and the start of play.
    if ((round.loadingLevel || round.levelLoaded) && !round.gameStarted) round.playerDisconnectedBeforeGameStarted = true;
    if (round.levelLoaded && Mission_Multiplayer::instance) Mission_Multiplayer::instance->OnPlayerRemoved(playerID);
    // The host repeats the removal to the others. A receiver that has already handled its own
    // disconnect event finds no record, and RemovePlayerRecord returns early there.
    if (isServer) {
        Log::Info("  sending OnRemovedPlayer " + Invariant::ToString(int32_t{playerID}));
        MultiplayerPackets::OnRemovedPlayer packet;
        packet.playerNum = playerID;
        Send(Velmora::SendTarget::Others, packet);
        // Follows the removal, so a team balance made in RemovePlayerRecord is already in place.
        SendPlayerInfo();
    }
}

// The receiving end of the host's removal packet. It does the same removal but sends nothing on,
// so the news does not circle. The mission is told even when the record was already gone.
void MultiplayerGame::OnRemovedPlayer(int32_t playerNum) {
    Log::Info("OnRemovedPlayer " + Invariant::ToString(playerNum));
    RemovePlayerRecord(playerNum);
    if (round.levelLoaded && Mission_Multiplayer::instance) Mission_Multiplayer::instance->OnPlayerRemoved(playerNum);
}

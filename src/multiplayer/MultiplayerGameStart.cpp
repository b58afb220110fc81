// The match object's road from the lobby to the start of a match: the host's start when
// everyone is ready, the match scene loaded by every peer with the host's two seeds, the
// loading reports, the start on each peer once it has heard from every other, and whether
// the match may earn points (same address, opponents met recently).
#include <string>

#include "frame/DevConsole.h"
#include "frame/GameConfig.h"
#include "frame/LoadingLevel.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "net/NetSession.h"
#include "platform/core/Time.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "world/Map.h"
#include "platform/math/Random.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "screens/Mission_UI.h"
#include "state/Player.h"
#include "ui/MUI_Fade.h"

namespace {

namespace P = MultiplayerPackets;

// Upper bound handed to Random::Range for both of the host's seeds.
constexpr int32_t seedRange = 32767;
constexpr int32_t minPlayersToStart = 2;
constexpr float startingLevelSendInterval = 0.3f;
constexpr float waitingInfoDelay = 0.5f;
// Levels of the loading report. Anything above 0 means that the sender has its scene loaded; 2
// adds that it has heard from all the others.
constexpr int32_t startingLevelLoaded = 1;
constexpr int32_t startingLevelAllLoaded = 2;
constexpr int64_t secondsPerMinute = 60;
constexpr char recentPlayersSeparator = ';';
constexpr char recentPlayerValueSeparator = '=';

const char* TeamName(int32_t team) { return team == TeamB ? "TeamB" : "TeamA"; }

std::string PlayersText(const std::vector<std::shared_ptr<MultiplayerPlayer>>& list) {
    std::string text;
    for (const auto& p : list) {
        if (!p) continue;
        text += "\nnetNum=" + Invariant::ToString(p->networkNum) + " name=" + p->name +
                " clanId=" + Invariant::ToString(p->clanId) + " clanTag=" + p->clanTag + " team=" + TeamName(p->team) +
                " party=" + Invariant::ToString(p->party);
    }
    return text;
}

// The recent-players check of one kind of points: whether an opponent is in the list of
// `key` within the window, then the opponents stored again with the current time.
bool MetRecently(const std::string& key, int64_t windowSec, const std::vector<const MultiplayerPlayer*>& others) {
    // The stored list is read before this match's opponents are added, otherwise each of them
    // would be found at once. Reading also leaves out expired entries, so saving below trims the
    // list.
    std::vector<MultiplayerGame::RecentPlayer> list = MultiplayerGame::ReadRecentPlayersList(key, windowSec);
    bool met = false;
    for (const MultiplayerPlayer* o : others) {
        // An account UID of 0 identifies nobody: it is neither looked up nor stored, so two such
        // players are not taken for the same one.
        if (o->accountUID == 0) continue;
        for (const auto& r : list)
            if (r.uid == o->accountUID) met = true;
        if (met) break;
    }
    const DateTime now = DateTime::Now();
    // Runs whether or not a match was found, so meeting again restarts the window. An opponent
    // already listed gets a second entry, and the older one drops out when its own time is up.
    for (const MultiplayerPlayer* o : others)
        if (o->accountUID != 0) list.push_back({o->accountUID, now});
    MultiplayerGame::SaveRecentPlayersList(key, list);
    return met;
}

}  // namespace

// True for an empty list as well, which is why StartGame also checks the number of players.
bool MultiplayerGame::AreAllPlayersReady() const {
    for (const auto& p : players)
        if (p && !p->isReady) return false;
    return true;
}

void MultiplayerGame::StartGame(bool revenge) {
    if (!AreAllPlayersReady() || players.size() < size_t(minPlayersToStart) || !isServer) return;
    // New players are shut out before the level packet is sent, so that nobody joins between the
    // two.
    if (session) session->DisableNewPlayers();
    round.loadingLevel = true;
    P::LoadLevel packet;
    packet.level = LoadingLevel::levelGame;
    // Drawn once here and sent to all, the host included, so that each peer loads the scene with
    // the same pair of seeds.
    packet.rand = Random::Range(0, seedRange);
    packet.reefRand = Random::Range(0, seedRange);
    packet.revenge = revenge;
    Send(Velmora::SendTarget::All, packet);
}

void MultiplayerGame::LoadLevel(const std::string& level, int32_t rand, int32_t reefRand) {
    DevConsole::Clear();
    // The seeds are put in round before loading begins, so they are in place for whatever runs
    // during the load.
    round.holdRand = static_cast<uint32_t>(rand);
    round.holdReefRand = static_cast<uint32_t>(reefRand);
    round.loadingLevel = true;
    Log::Info("LoadLevel " + level + " rand=" + Invariant::ToString(rand) + " reefRand=" + Invariant::ToString(reefRand));
    Map::OnLoadingMultiplayerLevel();
    Ref<MultiplayerGame> self = this;
    // The callback reaches the object through the captured Ref and tests it, because loading may
    // end after this method has returned.
    LoadingLevel::LoadLevel(level, true, [self] {
        if (self) self->AfterLoadLevelCallback();
    });
}

void MultiplayerGame::AfterLoadLevelCallback() {
    // This flag opens StepSendStartingLevel; until it is set, this peer reports nothing and the
    // others keep waiting for it.
    round.levelLoaded = true;
    round.loadingLevel = false;
    StartCoroutine(ShowWaitingForOtherPlayersInfo());
    Log::Info("Level loaded, players:" + PlayersText(players));
    if (round.restartingRevenge) round.restartingRevenge = false;
}

Routine MultiplayerGame::ShowWaitingForOtherPlayersInfo() {
    co_await WaitForSeconds{waitingInfoDelay};
    // Checked again after the delay: when all peers load within half a second of each other, the
    // match has started by now and the message never appears.
    if (round.gameStarted) co_return;
    Mission_UI::MessageInfo(Trl::Get("tNetStartWaitingForOtherPlayers"), 0, false);
    round.showingWaitForOtherPlayersInfo = true;
}

// The start handshake, repeated until the match begins. Take two peers: A has loaded and heard
// nothing, so it sends 1. Once B's report is recorded, A's next step sends 2 and starts. B needs
// only a value above 0, so either of A's reports lets it go on.
void MultiplayerGame::StepSendStartingLevel() {
    if (!round.levelLoaded || MUI_Fade::IsFading() || round.gameStarted) return;
    const float now = Time::time();
    if (now - round.startingLastPackedTime <= startingLevelSendInterval) return;
    round.startingLastPackedTime = now;
    // Begins with the better status and is lowered by any other player who has not reported yet.
    // The local player is skipped, since its own report goes to the others only.
    int32_t status = startingLevelAllLoaded;
    for (const auto& p : players)
        if (p && p->networkNum != localPlayerNum && p->round.startingLevel <= 0) status = startingLevelLoaded;
    P::SetPlayerStartingLevel packet;
    packet.playerNum = localPlayerNum;
    packet.startingLevel = status;
    // Sent before gameStarted is set, because that flag ends these reports. A peer still waiting
    // can start on this last one.
    Send(Velmora::SendTarget::Others, packet);
    if (status != startingLevelAllLoaded) return;

    Log::Info("Set gameStarted");
    round.gameStarted = true;
    if (round.showingWaitForOtherPlayersInfo) {
        round.showingWaitForOtherPlayersInfo = false;
        Mission_UI::MessageInfo("", 0, false);
    }
    if (isServer && session) session->EnableHostMigration();
    // A copy of the list, so that players leaving later do not vanish from it. It must be taken
    // before the points check below, which reads the opponents from it.
    allPlayersOnStart = players;
    Log::Info("Match started, players:" + PlayersText(allPlayersOnStart));
    if (!gameConfig.onlyLANSession) Player::UpdateFairnessRatingOnStartMultiplayerGame();
    StartCheckPlayingWithRecentPlayersOrTheSameIP();
}

void MultiplayerGame::StartCheckPlayingWithRecentPlayersOrTheSameIP() {
    // Cleared first, so that a verdict from an earlier match does not carry over, even when there
    // is no local player to check.
    round.notSendMissionScorePoints = false;
    round.notSendMissionTournamentPoints = false;
    auto local = GetLocalPlayer();
    if (!local) return;
    std::vector<const MultiplayerPlayer*> others;
    for (const auto& p : allPlayersOnStart)
        if (p && p != local) others.push_back(p.get());
    auto sameIP = [&] {
        // An unknown own address matches nobody; without this test two players with empty
        // addresses would count as sharing one.
        if (local->publicIP.empty()) return false;
        for (const MultiplayerPlayer* o : others)
            if (o->publicIP == local->publicIP) return true;
        return false;
    };
    // The two kinds of points, each withheld by its own switches.
    struct Check {
        // A reference into round, so setting it through the const table changes the match's own
        // flag.
        bool& withheld;
        const char* sameIPKey;
        const char* sameIPLog;
        const char* windowKey;
        const char* listKey;
        const char* recentLog;
    };
    const Check checks[] = {
        {round.notSendMissionScorePoints, "MultiplayerNoLeaderboardPointsForTheSameIP",
         "Leaderboard reset because the same publicIP", "MultiplayerNoLeaderboardPointsForRecentPlayerTimeMin",
         "RecentPlayersLeaderboard", "Leaderboard points reset because the same recent player"},
        {round.notSendMissionTournamentPoints, "MultiplayerNoTournamentPointsForTheSameIP",
         "Tournament reset because the same publicIP", "MultiplayerNoTournamentPointsForRecentPlayerTimeMin",
         "RecentPlayersTournament", "Tournament points reset because the same recent player"},
    };
    for (const Check& c : checks) {
        if (GameConfig::GetConfigValueAsBool(c.sameIPKey) && sameIP()) {
            c.withheld = true;
            Log::Info(c.sameIPLog);
        }
    }
    // A second pass that does not depend on the first: even when the address has already withheld
    // the points, MetRecently must run, as it also stores the opponents for later matches.
    for (const Check& c : checks) {
        const int64_t window = int64_t{GameConfig::GetConfigValueAsInt(c.windowKey)} * secondsPerMinute;
        // The window is set in minutes, so 30 becomes 1800 seconds. At 0 or less the check is off
        // and the opponents are not stored either, because the call is skipped.
        if (window > 0 && MetRecently(c.listKey, window, others)) {
            c.withheld = true;
            Log::Info(c.recentLog);
        }
    }
}

// Reads entries of the form uid=time, joined by semicolons, and returns those younger than
// maxRecentTimeSec. A missing or empty text gives an empty list, and a piece without the equals
// sign is passed over.
std::vector<MultiplayerGame::RecentPlayer> MultiplayerGame::ReadRecentPlayersList(const std::string& key,
                                                                                  int64_t maxRecentTimeSec) {
    std::vector<RecentPlayer> list;
    const std::string text = Prefs::GetString(key);
    if (text.empty()) return list;
    const DateTime now = DateTime::Now();
    for (const std::string& piece : StringUtil::Split(text, recentPlayersSeparator)) {
        const std::vector<std::string> parts = StringUtil::Split(piece, recentPlayerValueSeparator);
        if (parts.size() < 2) continue;
        RecentPlayer entry;
        int64_t uid = 0;
        // The range is checked before narrowing to 32 bits; otherwise 4294967297 would turn into 1
        // and point to another account.
        if (Invariant::TryParseLong(parts[0], uid) && uid >= 0 && uid <= int64_t{UINT32_MAX})
            entry.uid = static_cast<uint32_t>(uid);
        // An entry whose time does not read is dropped: it cannot be placed in the window.
        if (!DateTime::TryParse(parts[1], entry.time)) continue;
        // The limit itself is outside: with a window of 1800 seconds, an entry 1799 seconds old
        // stays and one of 1800 is dropped.
        if (DateTime::TotalSecondsBetween(entry.time, now) < static_cast<double>(maxRecentTimeSec))
            list.push_back(entry);
    }
    return list;
}

// Writes the format that ReadRecentPlayersList splits, replacing the whole text under the key. The
// time text must contain neither separator, or the entry would not read back whole.
void MultiplayerGame::SaveRecentPlayersList(const std::string& key, const std::vector<RecentPlayer>& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        // The separator stands between entries only, so there is no empty piece at the end, and an
        // empty list is stored as an empty text.
        if (i > 0) text += recentPlayersSeparator;
        text += Invariant::ToString(list[i].uid) + recentPlayerValueSeparator + list[i].time.toSortableString();
    }
    Prefs::SetString(key, text);
    Prefs::Save();
}

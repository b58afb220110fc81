/*
 * Decides a match by polling, with coroutines started in Start. IdleVictory wakes once a second,
 * starts the clock when the game has started, and launches the PvP or PvE check for the game type.
 * A check reports players who lost their ships and, once a side has none, hands its verdict to
 * AnnounceAfterDelay. `delayedCallVictory` is the shared gate: while a verdict waits, no new check
 * starts and no draw is declared. The time display runs in its own loop and only reads the clock.
 */
#include "multiplayer/Mission_Multiplayer.h"

#include <algorithm>
#include <cmath>

#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/PlayerMulti.h"
#include "platform/core/ToInt.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "screens/Mission_UI.h"
#include "ships/ShipsManager.h"
#include "shop/GameAnalytics.h"

REGISTER_COMPONENT(Mission_Multiplayer, Component)

namespace {

constexpr float idleCheckSeconds = 1.0f;
constexpr float timeDisplaySeconds = 0.05f;
constexpr int secondsPerMinute = 60;
constexpr int blinkBelowSeconds = 60;

// Players with one of these flags are passed over by the announcements below, so a repeated check
// doesn't announce to them again.
bool HasResult(const MultiplayerPlayer& p) { return p.round.defeat || p.round.victory || p.round.draw; }

int PartyShips(int party) { return ShipsManager::GetNumberOfPartyShips(party, false, false); }

}  // namespace

void Mission_Multiplayer::Describe(TypeBuilder<Mission_Multiplayer>&) {}

void Mission_Multiplayer::Awake() {
    PlayerMulti::StartMission();
    instance = this;
}

void Mission_Multiplayer::Start() {
    // A provisional start; IdleVictory sets it again when the game has started, so waiting for
    // players doesn't use up the limit.
    timeLimitStart = DateTime::Now();
    GameAnalytics::LogMissionStarted("Multiplayer");
    StartCoroutine(IdleVictory());
    const MultiplayerGame* game = MultiplayerGame::instance.get();
    if (game && game->GetGameConfig().timeLimit > 0) StartCoroutine(DisplayTimeLimitInLoop());
    Mission_UI::DisableMap();
    Mission_UI::HideMap();
}

void Mission_Multiplayer::OnDestroy() {
    // Another mission may already have put itself in `instance` in its Awake; that reference must
    // survive this one's destruction.
    if (instance.get() == this) instance = nullptr;
}

bool Mission_Multiplayer::CanCheckVictoryConditions() const {
    const MultiplayerGame* game = MultiplayerGame::instance.get();
    return game && game->CanPlayerCheckVictoryConditions(game->LocalPlayerNum());
}

Routine Mission_Multiplayer::IdleVictory() {
    for (;;) {
        co_await WaitForSeconds{idleCheckSeconds};
        MultiplayerGame* game = MultiplayerGame::instance.get();
        if (!game) co_return;
        const int limit = game->GetGameConfig().timeLimit;
        // This comes before the test of who decides, so the clock also starts on devices that only
        // display it.
        if (!timeLimitStarted && limit > 0 && game->IsGameStarted()) {
            timeLimitStart = DateTime::Now();
            timeLimitStarted = true;
        }
        if (CanCheckVictoryConditions() && !delayedCallVictory) {
            const eMultiGameType type = game->GetGameConfig().gameType;
            if (type == eMultiGameType::eMultiGameTypePvE)
                StartCoroutine(CheckVictoryPvE());
            else if (type == eMultiGameType::eMultiGameTypePvP)
                StartCoroutine(CheckVictoryPvP());
            else
                Log::Error("Check victory - unknown gameType=" + Invariant::ToString(ToInt(type)));
        }
        // The flag is read again because a check started just above may have set it; a waiting
        // victory or defeat goes before a draw.
        if (!delayedCallVictory) CheckTimeLimitOver();
    }
}

Routine Mission_Multiplayer::CheckVictoryPvP() {
    MultiplayerGame* game = MultiplayerGame::instance.get();
    if (!game) co_return;
    int shipsA = 0, shipsB = 0, playersA = 0, playersB = 0;
    // All ships are counted before anyone is judged, since a player's loss is reported only
    // against the complete total of the team.
    std::vector<std::pair<int32_t, int>> ships;
    for (const auto& p : game->GetPlayers()) {
        if (!p) continue;
        const int n = PartyShips(p->party);
        ships.emplace_back(p->networkNum, n);
        (p->team == TeamA ? shipsA : shipsB) += n;
        ++(p->team == TeamA ? playersA : playersB);
    }
    for (const auto& p : game->GetPlayers()) {
        if (!p || p->round.lostShips || HasResult(*p)) continue;
        const int own = std::find_if(ships.begin(), ships.end(), [&](auto& s) { return s.first == p->networkNum; })->second;
        const int team = p->team == TeamA ? shipsA : shipsB;
        // A player without ships is reported here only while the team still has some; when the
        // whole team is gone, the defeat below covers it.
        if (own == 0 && team > 0) game->OnPlayerLostShips(p->networkNum);
    }
    // With 0 ships against 3, the first team is defeated and the second wins; with 0 against 0,
    // both teams are defeated.
    if (shipsA > 0 && shipsB > 0) co_return;
    // The counts are captured by value, so the verdict rests on the ships seen before the delay,
    // while the players are those present after it.
    co_await AnnounceAfterDelay([=](MultiplayerGame& g, const MultiplayerPlayer& p) {
        const bool teamA = p.team == TeamA;
        const bool hasShips = teamA ? shipsA > 0 : shipsB > 0;
        const int own = teamA ? playersA : playersB, other = teamA ? playersB : playersA;
        if (hasShips)
            g.OnPlayerVictory(p.networkNum, own, other);
        else
            g.OnPlayerDefeat(p.networkNum, other, own);
    });
}

Routine Mission_Multiplayer::AnnounceAfterDelay(std::function<void(MultiplayerGame&, const MultiplayerPlayer&)> announce) {
    delayedCallVictory = true;
    co_await WaitForSeconds{MultiplayerConfig::delayedVictoryTime};
    // Cleared before the early return, so that if nothing is announced, the next poll can check
    // again.
    delayedCallVictory = false;
    MultiplayerGame* game = MultiplayerGame::instance.get();
    if (!game || !CanCheckVictoryConditions()) co_return;
    // A copy: an announcement to oneself can change the list.
    const auto players = game->GetPlayers();
    for (const auto& p : players)
        if (p && !HasResult(*p)) announce(*game, *p);
}

Routine Mission_Multiplayer::CheckVictoryPvE() {
    MultiplayerGame* game = MultiplayerGame::instance.get();
    if (!game) co_return;
    int playerShips = 0;
    for (const auto& p : game->GetPlayers())
        if (p) playerShips += PartyShips(p->party);
    const int playersCount = int(game->GetPlayers().size());
    const int configured = game->GetGameConfig().playersCount;
    const int aiShips = ShipsManager::GetNumberOfNonNetPlayerShips(false, false);
    // Single losses are reported only while some player still has ships; otherwise the common
    // defeat follows.
    if (playerShips > 0)
        for (const auto& p : game->GetPlayers())
            if (p && !p->round.lostShips && !HasResult(*p) && PartyShips(p->party) == 0) game->OnPlayerLostShips(p->networkNum);
    if (playerShips > 0 && aiShips > 0) co_return;
    co_await AnnounceAfterDelay([=](MultiplayerGame& g, const MultiplayerPlayer& p) {
        // Tested first, so when the last player ship and the last AI ship are both gone, the
        // players are defeated.
        if (playerShips == 0)
            g.OnPlayerDefeat(p.networkNum, configured, playersCount);
        else
            g.OnPlayerVictory(p.networkNum, playersCount, configured);
    });
}

int Mission_Multiplayer::TimeLeftSeconds() const {
    const MultiplayerGame* game = MultiplayerGame::instance.get();
    if (!game) return 0;
    // The limit is in minutes: with a limit of 10 and 125.4 s gone, 474.6 is left, cut to 474 and
    // shown as "7:54".
    const double left = double(game->GetGameConfig().timeLimit) * secondsPerMinute -
                        DateTime::TotalSecondsBetween(timeLimitStart, DateTime::Now());
    return std::max(0, static_cast<int>(std::trunc(left)));
}

std::string Mission_Multiplayer::TimeLimitText(int seconds) {
    // Seconds below ten get a leading zero, so 65 gives "1:05"; minutes are not padded or turned
    // into hours.
    const int s = seconds % secondsPerMinute;
    return Invariant::ToString(int32_t(seconds / secondsPerMinute)) + ":" + (s < 10 ? "0" : "") +
           Invariant::ToString(int32_t(s));
}

Routine Mission_Multiplayer::DisplayTimeLimitInLoop() {
    for (;;) {
        co_await WaitForSeconds{timeDisplaySeconds};
        // Nothing is shown until IdleVictory has started the clock.
        if (timeLimitStarted) DisplayTimeLimit();
    }
}

void Mission_Multiplayer::DisplayTimeLimit() {
    const int left = TimeLeftSeconds();
    Mission_UI::ShowTimeLimit(true, TimeLimitText(left), left < blinkBelowSeconds);
}

void Mission_Multiplayer::CheckTimeLimitOver() {
    MultiplayerGame* game = MultiplayerGame::instance.get();
    // The time left is cut to whole seconds, so 0.6 s left already counts as over.
    if (!game || !timeLimitStarted || !CanCheckVictoryConditions() || TimeLeftSeconds() > 0) return;
    // Copied for the same reason as in AnnounceAfterDelay: the calls may change the list during
    // the loop.
    const auto players = game->GetPlayers();
    for (const auto& p : players)
        if (p && !HasResult(*p)) game->OnPlayerDraw(p->networkNum);
}

// The HUD controller's end of a mission or a match: the victory, defeat and match finish
// windows with their sounds, the match warnings, and the one way back out of the scene.
#include <string>

#include "frame/DevConsole.h"
#include "frame/LoadingLevel.h"
#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "multiplayer/ChatScreenKeyboard.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerShipInfo.h"
#include "online/CloudSave_Checkbox.h"
#include "online/CloudSave_UserSession.h"
#include "online/MultiplayerWWW.h"
#include "online/TournamentInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Invariant.h"
#include "screens/Mission_UI.h"
#include "ships/ShipControl.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "ui/MUI_Fade.h"
#include "ui/MUI_click_CallFunction.h"

namespace {

// The account's saved active tournament takes the match when its ship tiers hold the tier of
// the local player's ship (tier 0 without one).
bool TournamentApplies(const MultiplayerGame& game) {
    // The saved text is parsed again on each call. Empty text and text that doesn't parse both
    // mean no tournament, so the caller simply hides the tournament line.
    const std::string& saved = CloudSave_UserSession::active_tournament_info_saved;
    if (saved.empty()) return false;
    const std::shared_ptr<TournamentInfo> info = MultiplayerWWW::ParseTournamentInfo(saved);
    if (!info) return false;
    const auto& ship = game.GetGameConfig().localPlayerShip;
    // Tier 0 stands for no ship, so such a player still matches a tournament whose min_type is 0
    // or less.
    const int tier = ship ? ShipData::GetTierByID(ship->id) : 0;
    // Both ends belong to the range: with min_type 2 and max_type 4, tiers 2, 3 and 4 qualify,
    // while 1 and 5 do not.
    return info->min_type <= tier && tier <= info->max_type;
}

// The fade to black before the scene is left (seconds of game time).
constexpr float backToBaseFadeSeconds = 1.0f;

// Lines of the match finish window.
enum FinishLine : size_t {
    // The values are positions in MultiplayerFinishMissionTexts, so their order has to match the
    // order in which the widgets are listed there.
    lineTitle = 0,
    lineInfo = 1,
    // First of three lines in a row: hull 2, sail 3, crew 4. The fill loop adds 0 to 2 to this
    // value.
    lineDealtHull = 2,
    // Again hull, sail and crew in a row, at 5, 6 and 7, which is why the next named line is 8.
    lineReceivedHull = 5,
    lineDamageGold = 8,
    lineVictoryGold = 9,
    lineTotalGold = 10,
    lineExperience = 11,
    lineScore = 12,
    lineTournament = 13,
};
// The rematch button's label blinks: seconds shown, seconds hidden.
constexpr float revengeBlinkShownSeconds = 0.8f;
constexpr float revengeBlinkHiddenSeconds = 0.5f;
// Labels of the match finish window's score and tournament lines.
constexpr size_t labelScore = 1, labelTournament = 2;

// An empty reference is skipped, so a window or button not set up in the scene, or an empty entry
// of windowsToHide, needs no check by the caller.
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Tests the object's own switch, not whether its parents are active too.
bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }

// An index past the end gives null just as an empty entry does. SetLine, ShowLine and HalveAlpha
// accept that null, so a shorter widget list only loses its missing lines.
TextMesh* Line(const std::vector<Ref<TextMesh>>& lines, size_t i) {
    return i < lines.size() ? lines[i].get() : nullptr;
}

// The title's prefix in a clans-only match: "own vs other" and a dash, where the other clan
// is that of the first player at the start whose tag differs from the local player's
// (none when every player is of the own clan); empty in any other match.
std::string ClanVsClanPrefix(const MultiplayerGame& game) {
    const std::shared_ptr<MultiplayerPlayer> local = game.GetLocalPlayer();
    if (!game.GetGameConfig().clansOnlyGame || !local) return {};
    std::string other;
    // Goes by the players at the start, so an opposing clan whose players have since left is still
    // named in the title.
    for (const auto& p : game.GetAllPlayersOnStart())
        if (p && p->clanTag != local->clanTag) {
            other = p->clanTag;
            break;
        }
    return Trl::GetFormat("tNetClanVsClanLabel", MultiplayerConfig::ClanTag(local->clanTag),
                          MultiplayerConfig::ClanTag(other)) +
           "  -  ";
}

void SetLine(const std::vector<Ref<TextMesh>>& lines, size_t i, const std::string& text) {
    if (TextMesh* t = Line(lines, i)) t->SetText(text);
}

void ShowLine(const std::vector<Ref<TextMesh>>& lines, size_t i, bool shown) {
    if (TextMesh* t = Line(lines, i)) t->gameObject()->SetActive(shown);
}

// Scales the alpha the text has now and leaves its colour alone: 1 becomes 0.5.
void HalveAlpha(TextMesh* t) {
    if (!t) return;
    Color c = t->color();
    c.a *= 0.5f;
    t->SetColor(c);
}

}  // namespace

// Buttons that already name a target keep it. The search includes inactive children because the
// end windows can be hidden when this runs.
void Mission_UI::WireEndWindowButtons() {
    for (const Ref<GameObject>* window : {&VictoryWindow, &DefeatWindow, &MultiplayerFinishMissionWindow})
        if (*window)
            for (MUI_click_CallFunction* b : (*window)->GetComponentsInChildren<MUI_click_CallFunction>(true))
                if (!b->objectToCall) b->SetObjectToCall(gameObject());
}

void Mission_UI::Victory() {
    if (Mission_UI* ui = inst.get()) ui->ShowEndOfMission(true, false);
}

void Mission_UI::Defeat() {
    if (Mission_UI* ui = inst.get()) ui->ShowEndOfMission(false, false);
}

void Mission_UI::Draw() {
    if (Mission_UI* ui = inst.get()) ui->ShowEndOfMission(false, true);
}

// The shared path of Victory, Defeat and Draw. Whatever could cover the result is closed first and
// the result window opens afterwards, so a window listed in windowsToHide cannot close what was
// just shown. A draw outside a match takes the defeat branch.
void Mission_UI::ShowEndOfMission(bool victory, bool draw) {
    if (closingGame) return;
    Log::Info(std::string("Mission_UI: ") + (victory ? "victory" : draw ? "draw" : "defeat"));
    if (ShipControl* control = ShipControl::instance.get()) control->ZoomOff();
    HideMultiplayerChat();
    SetShown(MultiplayerLostShipsWindow, false);
    for (const auto& w : windowsToHide) SetShown(w, false);
    if (MultiplayerGame::instance) {
        ShowMultiplayerFinishMissionWindow(victory, draw);
    } else if (victory) {
        SetShown(VictoryWindow, true);
        // Switches the button on directly, without going through UpdateShowMap and its checks of
        // the mission's and quests' locks.
        SetShown(mapButton, true);
    } else {
        SetShown(DefeatWindow, true);
    }
    // A draw shares the defeat sound.
    SoundManager::Play(victory ? eSoundFX::mission_succeed : eSoundFX::mission_failed);
}

// Unlike ShowEndOfMission this records no result and leaves the finish window alone; the match may
// still go on for others.
void Mission_UI::MultiplayerLostShips() {
    Mission_UI* ui = inst.get();
    if (!ui || ui->closingGame) return;
    if (ShipControl* control = ShipControl::instance.get()) control->ZoomOff();
    HideMultiplayerChat();
    for (const auto& w : ui->windowsToHide) SetShown(w, false);
    SetShown(ui->MultiplayerLostShipsWindow, true);
    SoundManager::Play(eSoundFX::mission_failed);
}

void Mission_UI::SetVictoryText(const std::string& t) {
    if (Mission_UI* ui = inst.get(); ui && ui->victoryText) ui->victoryText->SetText(t);
}

GameObject* Mission_UI::GetMultiplayerFinishMissionWindow() {
    return inst ? inst->MultiplayerFinishMissionWindow.get() : nullptr;
}

void Mission_UI::HideMultiplayerChat() {
    Mission_UI* ui = inst.get();
    if (!ui) return;
    // Covers both keyboard variants, since either may have been opened. A keyboard that is not
    // active is left alone, so calling this twice in a row, as the end of a match does, is fine.
    for (ChatScreenKeyboard* keyboard : {ui->chatKeyboard.get(), ui->chatInputKeyboard.get()})
        if (keyboard && keyboard->gameObject()->activeSelf()) keyboard->CancelKeyboard();
}

void Mission_UI::ShowMultiplayerFinishMissionWindow(bool victory, bool draw) {
    Mission_UI* ui = inst.get();
    MultiplayerGame* game = MultiplayerGame::instance.get();
    if (!ui || !game) return;
    HideMultiplayerChat();
    // Kept for OnClickMultiplayerFinishMission, which turns the flags into the result when the
    // window is closed. Both false mean defeat; these are also the defaults that the defeat
    // window's button relies on outside a match.
    ui->finishMissionVictory = victory;
    ui->finishMissionDraw = draw;
    SetShown(ui->MultiplayerFinishMissionWindow, true);

    const auto& lines = ui->MultiplayerFinishMissionTexts;
    SetLine(lines, lineTitle,
            ClanVsClanPrefix(*game) +
                Trl::Get(victory ? "tMultiplayerMissionFinished" : draw ? "tMultiplayerMissionDraw" : "tMultiplayerMissionFailed"));
    SetLine(lines, lineInfo,
            victory ? std::string() : Trl::Get(draw ? "tMultiplayerMissionInfoDrawTimeLimit" : "tMultiplayerTryAgain"));
    // The order hull, sail, crew must match the three lines that start at lineDealtHull.
    const float dealt[] = {game->round.totalDealtDamage_hull, game->round.totalDealtDamage_sail, game->round.totalDealtDamage_crew};
    for (size_t i = 0; i < 3; ++i) SetLine(lines, lineDealtHull + i, Invariant::ToString(dealt[i]));
    const float received[] = {game->round.totalReceivedDamage_hull, game->round.totalReceivedDamage_sail,
                              game->round.totalReceivedDamage_crew};
    for (size_t i = 0; i < 3; ++i) SetLine(lines, lineReceivedHull + i, Invariant::ToString(received[i]));
    SetLine(lines, lineDamageGold, Invariant::ToString(game->round.finishMissionDamageRewardGold));
    SetLine(lines, lineVictoryGold, Invariant::ToString(game->round.finishMissionVictoryRewardGold));
    SetLine(lines, lineTotalGold, Invariant::ToString(game->round.finishMissionTotalRewardGold));
    // Experience counts dealt damage only, with the sum cut to a whole number: 10.5 hull, 20.5
    // sail and 5.25 crew make 36.25, passed on as 36.
    SetLine(lines, lineExperience,
            Invariant::ToString(Player::CalcExperienceFromMultiplayerDamage(static_cast<int>(dealt[0] + dealt[1] + dealt[2]))));
    SetLine(lines, lineScore, Invariant::ToString(game->round.finishMissionScorePoints));
    SetLine(lines, lineTournament, Invariant::ToString(game->round.finishMissionTournamentPoints));

    // Without a victory, a draw included, the victory gold, the score and the labels are dimmed
    // rather than removed, so the player still sees which rewards a win brings.
    if (!victory) {
        HalveAlpha(Line(lines, lineVictoryGold));
        HalveAlpha(Line(lines, lineScore));
        for (const auto& label : ui->MultiplayerFinishMissionVictoryLabels) HalveAlpha(label.get());
    }
    const bool score = game->HaveScorePointsToSend(false);
    const bool tournament = TournamentApplies(*game);
    ShowLine(lines, lineScore, score);
    ShowLine(ui->MultiplayerFinishMissionVictoryLabels, labelScore, score);
    // The tournament line needs both conditions: a fitting ship tier alone doesn't show it when
    // there is no score to send.
    ShowLine(lines, lineTournament, score && tournament);
    ShowLine(ui->MultiplayerFinishMissionVictoryLabels, labelTournament, score && tournament);

    // A rematch needs every player still there; else only closing remains.
    const bool rematch = game->IsRevengePossible();
    // The two close buttons exclude each other: the first stands alone, the second goes with the
    // rematch button.
    SetShown(ui->MultiplayerFinishButtonClose, !rematch);
    SetShown(ui->MultiplayerFinishButtonClose2, rematch);
    SetShown(ui->MultiplayerFinishButtonRevenge, rematch);
    // A label left hidden by an earlier blink has to be visible again, and the zero timer below
    // makes the next blink begin with a full shown phase.
    SetShown(ui->MultiplayerFinishButtonRevengeLabel, true);
    SetShown(ui->MultiplayerFinishButtonRevengeReady, false);
    SetShown(ui->MultiplayerFinishButtonShop, false);
    ui->blinkMultiplayerFinishMissionRevange = 0;
}

// The first branch that fits wins, so the local player's readiness outranks a rematch being set
// up, which outranks a mere request. When a rematch is possible but nobody has asked for one, no
// branch fits and the buttons stay as they were.
void Mission_UI::StepMultiplayerFinishWindow() {
    const MultiplayerGame* game = MultiplayerGame::instance.get();
    if (!game || !MultiplayerFinishMissionWindow || !MultiplayerFinishMissionWindow->activeInHierarchy()) return;
    const bool rematch = game->IsRevengePossible();
    if (rematch && (game->IsReadyStartRevengeByLocalPlayer() || readyStartRevengeByLocalPlayer)) {
        // Latches the readiness: later frames stay in this branch even if the game stops reporting
        // it, as long as a rematch is possible.
        readyStartRevengeByLocalPlayer = true;
        SetShown(MultiplayerFinishButtonShop, false);
        SetShown(MultiplayerFinishButtonRevenge, false);
        SetShown(MultiplayerFinishButtonRevengeReady, true);
        if (MultiplayerFinishButtonRevengeReady)
            if (auto* tick = MultiplayerFinishButtonRevengeReady->GetComponentInChildren<CloudSave_Checkbox>(true))
                tick->SetIsChecked(true);
    } else if (rematch && game->IsRestartingRevenge()) {
        // The rematch is being set up and the local player is not ready yet, so the shop is
        // offered next to the ready switch.
        SetShown(MultiplayerFinishButtonShop, true);
        SetShown(MultiplayerFinishButtonRevenge, false);
        SetShown(MultiplayerFinishButtonRevengeLabel, true);
        SetShown(MultiplayerFinishButtonRevengeReady, true);
    } else if (rematch && game->IsRevengeRequestedByAnyPlayer()) {
        SetShown(MultiplayerFinishButtonShop, false);
        SetShown(MultiplayerFinishButtonRevenge, true);
        SetShown(MultiplayerFinishButtonRevengeReady, false);
        BlinkRevengeLabel();
    } else if (!rematch && (Shown(MultiplayerFinishButtonRevenge) || Shown(MultiplayerFinishButtonRevengeReady))) {
        // Reached when a rematch stops being possible while its controls are still up. Hiding both
        // controls makes the condition false, so this runs once and not on each frame.
        SetShown(MultiplayerFinishButtonClose, true);
        SetShown(MultiplayerFinishButtonClose2, false);
        SetShown(MultiplayerFinishButtonRevenge, false);
        SetShown(MultiplayerFinishButtonRevengeReady, false);
        SetShown(MultiplayerFinishButtonShop, false);
    }
}

void Mission_UI::BlinkRevengeLabel() {
    const float now = Time::time();
    // The first call only starts the timer and leaves the label as it is. Started at 10.0, the
    // label hides on the first frame after 10.8; if that is at 10.9, it returns on the first frame
    // after 11.4.
    if (blinkMultiplayerFinishMissionRevange == 0) {
        blinkMultiplayerFinishMissionRevange = now + revengeBlinkShownSeconds;
        return;
    }
    if (now <= blinkMultiplayerFinishMissionRevange || !MultiplayerFinishButtonRevengeLabel) return;
    const bool shown = !MultiplayerFinishButtonRevengeLabel->activeSelf();
    MultiplayerFinishButtonRevengeLabel->SetActive(shown);
    // The next flip is counted from this frame, not from the planned time, so a long frame delays
    // the blinking instead of causing several quick flips.
    blinkMultiplayerFinishMissionRevange = now + (shown ? revengeBlinkShownSeconds : revengeBlinkHiddenSeconds);
}

void Mission_UI::OnClickMultiplayerFinishRevenge() {
    if (MultiplayerGame* game = MultiplayerGame::instance.get()) game->RequestLocalPlayerRevenge();
}

void Mission_UI::OnClickMultiplayerReadyRevenge() {
    if (MultiplayerGame* game = MultiplayerGame::instance.get()) game->SetReadyLocalPlayerRevenge();
}

void Mission_UI::ShowMultiplayerWarningMessage(const std::string& msg) {
    Mission_UI* ui = inst.get();
    if (!ui) return;
    if (ui->MultiplayerWarningWindow && !ui->MultiplayerWarningWindow->activeSelf())
        ui->MultiplayerWarningWindow->SetActive(true);
    // Text and notification are skipped when the message is unchanged, so repeating the same
    // warning costs little. The notification is optional: a text object without a TextChanged
    // handler is fine.
    if (TextMesh* t = ui->MultiplayerWarningText.get(); t && t->text() != msg) {
        t->SetText(msg);
        t->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
    }
}

void Mission_UI::HideMultiplayerWarningMessage() {
    Mission_UI* ui = inst.get();
    if (ui && ui->MultiplayerWarningWindow && ui->MultiplayerWarningWindow->activeSelf())
        ui->MultiplayerWarningWindow->SetActive(false);
}

// Player data is settled before the fade, the network is shut down after it, and the level loads
// last. When a match is restarting for a rematch, neither the save is reloaded nor a result handed
// over.
Routine Mission_UI::BackFromMissionToBase(eBackFromMulti result) {
    // The way out runs once per scene; from here on boxes, notices and end windows are
    // refused.
    if (closingGame) co_return;
    // Set before the wait below, so a second click during the fade finds it set and leaves at
    // once.
    closingGame = true;
    // What is needed of the match is read here into plain values, because the code after the wait
    // runs later and follows the network shutdown. The pointer itself is not used past the wait.
    const MultiplayerGame* match = MultiplayerGame::instance.get();
    const bool afterMatch = match != nullptr;
    const bool quickStart = afterMatch && match->IsQuickStartGameMode();
    if (!afterMatch)
        Player::Load();
    else if (!match->round.restartingRevenge)
        Player::BackFromMulti(ToInt(result));
    MUI_Fade::SetText("");
    MUI_Fade::Out(backToBaseFadeSeconds);
    // The wait equals the fade's length, so the level change happens once the screen is dark.
    co_await WaitForSeconds{backToBaseFadeSeconds};
    MultiplayerGame::ShutdownNetwork();
    if (afterMatch) MultiplayerSession::SetIsComingBackFromMultiplayerMission(quickStart);
    LoadingLevel::LoadLevel(afterMatch ? LoadingLevel::levelMultiplayer : LoadingLevel::levelGame, false, {},
                            afterMatch);
}

void Mission_UI::OnClickMultiplayerFinishMission() {
    DevConsole::Log(std::string("OnClickMultiplayerFinishMission victory=") + (finishMissionVictory ? "True" : "False") +
              " draw=" + (finishMissionDraw ? "True" : "False"));
    // Victory is tested first, so it would win if both flags were set.
    const eBackFromMulti result = finishMissionVictory ? eBackFromMulti::Victory
                                  : finishMissionDraw  ? eBackFromMulti::Draw
                                                       : eBackFromMulti::Defeat;
    // Has to run as a coroutine, since the way back pauses for the fade.
    StartCoroutine(BackFromMissionToBase(result));
}

void Mission_UI::OnClickMultiplayerLostShips() { DevConsole::Log("OnClickMultiplayerLostShips"); }

void Mission_UI::RestartMission() { Player::RestartMission(); }

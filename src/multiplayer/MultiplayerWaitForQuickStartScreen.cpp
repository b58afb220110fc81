/*
 * Rebuilds the waiting screen's texts from the lobby controller and the current match on every
 * frame, and prints a text only when it differs from what is shown. UpdateInfo puts the status
 * together from Head, JoinedPlayers and WaitingLine, with the dots after it, and lets
 * OfferOtherSessions fill the buttons while the player is alone. Two fields carry the offer from
 * frame to frame: the time it began and a latch that ends it, both cleared by OnEnable. The tier
 * match found while filling the buttons later decides how a pressed button joins.
 */
#include "multiplayer/MultiplayerWaitForQuickStartScreen.h"

#include <cstdlib>

#include "frame/Trl.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerGameConfig.h"
#include "multiplayer/MultiplayerMatchTexts.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/MultiplayerShipInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "screens/ScreenWidgets.h"
#include "state/Player.h"
#include "state/ShipData.h"

REGISTER_COMPONENT(MultiplayerWaitForQuickStartScreen, Component)

namespace {

// The dots grow by one every 0.7 s and start again after three.
constexpr float dotSeconds = 0.7f;
// Counts the leading space: " ." has length 2 and " ..." has length 4, so the next dot makes 5 and
// the suffix starts again.
constexpr size_t dotsMaxLength = 4;
constexpr const char* dotsStart = " .";
// Between a joined player's ship and its round-trip time.
constexpr const char* pingIndent = "     ";

using State = MultiplayerSession::MultiSessionState;

// The tier of a ship type with the civil label after it for a civil ship.
std::string TierText(int shipID) {
    // For a civil ship of tier 3 this gives "3", a space and the translated label; for other ships
    // just "3".
    std::string tier = std::to_string(ShipData::GetTierByID(shipID));
    if (MultiplayerSession::IsCivilTier(shipID)) tier += " " + Trl::Get("tNetCivilShipLabel");
    return tier;
}

// Gives none for an unset text or one without a parent, so callers must test the result before
// using it.
GameObject* ButtonOf(const Ref<TextMesh>& text) {
    if (!text) return nullptr;
    Transform* parent = text->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

}  // namespace

void MultiplayerWaitForQuickStartScreen::Describe(TypeBuilder<MultiplayerWaitForQuickStartScreen>& type) {
    // The offer's timer and latch are not registered. dotsSuffix is, but OnEnable overwrites
    // whatever value it was given.
    type.Field("session", &MultiplayerWaitForQuickStartScreen::session)
        .Field("textSession", &MultiplayerWaitForQuickStartScreen::textSession)
        .Field("textTips", &MultiplayerWaitForQuickStartScreen::textTips)
        .Field("sessionsButtonsTexts", &MultiplayerWaitForQuickStartScreen::sessionsButtonsTexts)
        .Field("showOtherSessionsMaxTimeSec", &MultiplayerWaitForQuickStartScreen::showOtherSessionsMaxTimeSec)
        .Field("gameInfoText", &MultiplayerWaitForQuickStartScreen::gameInfoText)
        .Field("showChatButtonItems", &MultiplayerWaitForQuickStartScreen::showChatButtonItems)
        .Field("dotsSuffix", &MultiplayerWaitForQuickStartScreen::dotsSuffix)
        .Message("UpdateInfo", &MultiplayerWaitForQuickStartScreen::UpdateInfo)
        .Message("BlinkChatButton", &MultiplayerWaitForQuickStartScreen::BlinkChatButton)
        .Message("OnJoinOtherSession", &MultiplayerWaitForQuickStartScreen::OnJoinOtherSession)
        .Message("OnBack", &MultiplayerWaitForQuickStartScreen::OnBack)
        .Message("OnShowSessionChat", &MultiplayerWaitForQuickStartScreen::OnShowSessionChat);
}

// ---- Engine ----

void MultiplayerWaitForQuickStartScreen::Start() {
    if (textTips) textTips->gameObject()->SetActive(false);
    ShowSessionButtons(0, false);
    UpdateGameInfo();
    UpdateInfo();
}

void MultiplayerWaitForQuickStartScreen::OnEnable() {
    // Each showing begins afresh: the blinking stops, the dots restart and other sessions may be
    // offered again. A start time of 0 means that the offer's clock has not begun;
    // OfferOtherSessions starts it on its first call. loggedStatus is kept, so an unchanged status
    // is not logged again.
    chatBlink.Stop(showChatButtonItems);
    dotsSuffix = dotsStart;
    otherSessionsWereNotDisplayed = false;
    nextDotTime = Time::time();
    showOtherSessionsStartTime = 0;
}

void MultiplayerWaitForQuickStartScreen::Update() {
    StepBlinkChatButton();
    // nextDotTime holds the time of the last dot, not of the coming one. The suffix is advanced
    // before UpdateInfo runs, so a new dot shows in the same frame.
    if (Time::time() - nextDotTime > dotSeconds) {
        nextDotTime = Time::time();
        dotsSuffix += ".";
        if (dotsSuffix.size() > dotsMaxLength) dotsSuffix = dotsStart;
    }
    UpdateGameInfo();
    UpdateInfo();
}

// ---- Buttons ----

void MultiplayerWaitForQuickStartScreen::OnJoinOtherSession(int uid) {
    if (!session) return;
    // The flag comes from the last filling of the buttons. When the sessions match the tier of the
    // player's ship the join goes ahead directly; otherwise the player is led to select a ship for
    // that session.
    if (otherSessionsMatchingTier)
        session->OnRestartAndJoinOtherSession(uid, false);
    else
        session->JoinSessionAndSelectShip(uid);
}

void MultiplayerWaitForQuickStartScreen::OnBack() {
    if (session) session->OnBackFromWaitForQuickStartScreen();
}

void MultiplayerWaitForQuickStartScreen::OnShowSessionChat() {
    if (session) session->OnOpenSessionChat();
}

void MultiplayerWaitForQuickStartScreen::BlinkChatButton() { chatBlink.Start(); }

void MultiplayerWaitForQuickStartScreen::StepBlinkChatButton() { chatBlink.Step(showChatButtonItems); }

// ---- The match line ----

void MultiplayerWaitForQuickStartScreen::UpdateGameInfo() {
    const MultiplayerGame* game = MultiplayerGame::instance.get();
    // Stays empty without a match, which clears the line on the screen. With two of four players
    // present the count reads "2/4".
    std::string line;
    if (game) {
        const MultiplayerGameConfig& config = game->GetGameConfig();
        line = MultiplayerMatchTexts::GameTypeText(config.gameType) + " - " +
               MultiplayerMatchTexts::TeamSizeText(config) + " - " + Trl::Get("tNetPlayersCountLabel") + " " +
               std::to_string(game->GetPlayers().size()) + "/" + std::to_string(config.playersCount) + " - " +
               Trl::Get("tNetTimeLimitShortLabel") + " " + MultiplayerMatchTexts::TimeLimitText(config.timeLimit);
    }
    if (gameInfoText && gameInfoText->text() != line) ScreenWidgets::Print(gameInfoText.get(), line);
}

// ---- The status text ----

std::string MultiplayerWaitForQuickStartScreen::Head() const {
    if (!session || !session->haveGameConfig) return {};
    const auto& ship = session->GetGameConfig().localPlayerShip;
    // A missing ship or a negative uid means that none is chosen yet; the line then shows the
    // selecting text in place of the name and "-" in place of the tier.
    const bool chosen = ship && ship->uid >= 0;
    const std::string name = chosen ? ShipData::GetTypeName(ship->id) : Trl::Get("tNetShipsSelectingInfo");
    return Trl::GetFormat("tNetOtherSessionFormat2", name, chosen ? TierText(ship->id) : std::string("-")) + "\n";
}

std::string MultiplayerWaitForQuickStartScreen::JoinedPlayers(int& joined) const {
    // Starts at 1 for the local player, who gets no line of their own. A player who has not
    // selected a ship is neither listed nor counted, so two others of whom one has a ship give
    // joined = 2 and one line.
    joined = 1;
    const MultiplayerGame* game = MultiplayerGame::instance.get();
    if (!game) return {};
    const auto local = game->GetLocalPlayer();
    std::string lines;
    for (const auto& p : game->GetPlayers()) {
        if (!p || p == local || p->selectedShips.empty()) continue;
        std::string line = MultiplayerGame::GetNameWithClan(*p) + " - " + ShipData::GetTypeName(p->selectedShips[0].id);
        // A round-trip time of 0 or less is left out, and the line ends with the ship's name.
        if (const int32_t rtt = game->GetPlayerRTT(p->networkNum); rtt > 0)
            line += pingIndent + Trl::GetFormat("tNetPingInfo", std::to_string(rtt));
        lines += (lines.empty() ? "" : "\n") + line;
        ++joined;
    }
    return lines;
}

std::string MultiplayerWaitForQuickStartScreen::WaitingLine(int joined) const {
    const int count = session ? session->GetGameConfig().playersCount : 0;
    // With four players wanted, joined = 1 gives the plural text with 3, joined = 3 the text for
    // one remaining player, and joined = 4 the starting text. The starting text also stands in
    // when there are no settings.
    if (!session || !session->haveGameConfig || joined >= count) return Trl::Get("tNetStartingGame");
    if (count - joined > 1) return Trl::GetFormat("tNetWaitingForRemainingPlayerMulti", std::to_string(count - joined));
    return Trl::Get("tNetWaitingForRemainingPlayerOne");
}

// Covers the buttons from index `from` to the last, so 0 means all of them.
void MultiplayerWaitForQuickStartScreen::ShowSessionButtons(size_t from, bool on) const {
    for (size_t i = from; i < sessionsButtonsTexts.size(); ++i) ScreenWidgets::Show(ButtonOf(sessionsButtonsTexts[i]), on);
}

void MultiplayerWaitForQuickStartScreen::UpdateInfo() {
    if (!textSession) return;
    const bool settings = session && session->haveGameConfig;
    std::string status = Head();
    std::string after;
    const State state = session ? session->GetCurrentSessionState() : State::nothing;
    // While the lobby searches, joins or restarts, the buttons are hidden but the latch is left
    // alone, so an offer can still follow once the state changes. Without settings these states
    // take the other branch.
    if (settings && (state == State::searchingLanSession || state == State::waitingForSessionsListFromMaster ||
                     state == State::joiningToSession || state == State::restarting)) {
        ShowSessionButtons(0, false);
        status += Trl::Get("tNetSearchingForSessions");
    } else {
        int joined = 1;
        const std::string players = JoinedPlayers(joined);
        if (!players.empty()) status += Trl::Get("tNetJoinedPlayersLabel") + "\n" + players + "\n";
        status += WaitingLine(joined);
        const auto* list =
            settings && session->GetListHostsFromMaster() ? &*session->GetListHostsFromMaster() : nullptr;
        // The first entry needs at least two custom parameters because OfferOtherSessions reads
        // its second one before its loop checks the entries one by one.
        const bool offer = !otherSessionsWereNotDisplayed && joined <= 1 && list && !list->empty() &&
                           list->front().customParams.size() >= 2;
        if (!offer || !OfferOtherSessions(after)) {
            // The first pass here without an offer ends it for this showing, whether another
            // player joined, the list was missing or empty, or no session fitted. A list that
            // arrives later brings no buttons until OnEnable clears the latch.
            otherSessionsWereNotDisplayed = true;
            ShowSessionButtons(0, false);
        }
    }
    // The dots follow the status line, ahead of the hint about other sessions, which stands below
    // after a blank line.
    const std::string text = status + dotsSuffix + after;
    if (textSession->text() == text) return;
    ScreenWidgets::Print(textSession.get(), text);
    // What the player is told, once each time it changes (the dots aside).
    const std::string told = status + after;
    // Compared without the dots; otherwise each new dot would write another log line.
    if (told != loggedStatus) {
        loggedStatus = told;
        std::string flat = told;
        // Puts the status on one log line: "A\nB" becomes "A | B". The loop ends because the
        // replacement contains no line break.
        for (size_t at; (at = flat.find('\n')) != std::string::npos;) flat.replace(at, 1, " | ");
        Log::Info("Net: waiting screen: " + flat);
    }
}

bool MultiplayerWaitForQuickStartScreen::OfferOtherSessions(std::string& text) {
    if (showOtherSessionsStartTime == 0) showOtherSessionsStartTime = Time::time();
    // When the time is up this call still fills the buttons and returns true; the next UpdateInfo
    // sees the latch and hides them.
    if (Time::time() - showOtherSessionsStartTime > static_cast<float>(showOtherSessionsMaxTimeSec))
        otherSessionsWereNotDisplayed = true;
    const auto& list = *session->GetListHostsFromMaster();
    const auto& ship = session->GetGameConfig().localPlayerShip;
    const int ownTier = MultiplayerSession::GetSessionTier(ship ? ship->id : 0);
    // Reads the second custom parameter unchecked, so the caller must know that the session has
    // it. A configuration without a ship counts as ship id 0.
    const auto sessionTier = [](const Velmora::NetSessionInfo& s) {
        const MultiplayerGameConfig c = MultiplayerSession::GetSessionConfigFromCustomParams(s.customParams[1]);
        return MultiplayerSession::GetSessionTier(c.localPlayerShip ? c.localPlayerShip->id : 0);
    };
    constexpr int d = MultiplayerConfig::shipsTierAllowedDifference;
    // The first session alone sets the mode for the whole list. If the allowed difference were 1,
    // a ship of tier 3 would match a first session of tier 4 but not one of tier 5.
    otherSessionsMatchingTier = std::abs(sessionTier(list.front()) - ownTier) <= d;
    size_t filled = 0;
    for (const Velmora::NetSessionInfo& s : list) {
        if (filled >= sessionsButtonsTexts.size()) break;
        if (s.customParams.size() < 2) continue;
        const int tier = sessionTier(s);
        // In the non-matching mode a session is listed only if the player has a ship available
        // within the allowed difference of its tier. The lower bound is held at 0 for low tiers.
        if (!otherSessionsMatchingTier &&
            !Player::HaveShipsManifestsAvailableForMultiplayerMatchingTier(std::max(0, tier - d), tier + d))
            continue;
        const MultiplayerGameConfig c = MultiplayerSession::GetSessionConfigFromCustomParams(s.customParams[1]);
        const int shipID = c.localPlayerShip ? c.localPlayerShip->id : 0;
        std::string label = Trl::GetFormat("tNetOtherSessionFormat", ShipData::GetTypeName(shipID), TierText(shipID),
                                           MultiplayerMatchTexts::GameTypeText(c.gameType),
                                           MultiplayerMatchTexts::TeamSizeText(c));
        if (c.timeLimit > 0) label += " - " + Trl::GetFormat("tNetTimeLimitFormat", std::to_string(c.timeLimit));
        // The index advances only for sessions that are shown, so skipped ones leave no gap
        // between the buttons.
        const Ref<TextMesh>& button = sessionsButtonsTexts[filled++];
        if (GameObject* b = ButtonOf(button)) {
            b->SetActive(true);
            // Hands the button the session's uid, the kind of value OnJoinOtherSession takes. A
            // button with no receiver for the message is accepted.
            b->SendMessage("MUI_SetParam", static_cast<int>(s.localUID), SendMessageOptions::DontRequireReceiver);
        }
        if (button && button->text() != label) ScreenWidgets::Print(button.get(), label);
    }
    // Hides what an earlier, longer list may have left: with five buttons and three sessions,
    // indices 3 and 4 go. With none filled all are hidden, and the false result makes UpdateInfo
    // end the offer.
    ShowSessionButtons(filled, false);
    if (filled == 0) return false;
    text += "\n\n" + Trl::Get(otherSessionsMatchingTier ? "tNetInfoOtherSessionOnMasterMatchingShip"
                                                         : "tNetInfoOtherSessionOnMasterNotMatchingShip");
    return true;
}

/*
 * Draws the room where players gather before a match and turns its buttons into calls on the match
 * object. UpdatePlayers rebuilds currPlayers with the local player first and shows the part that
 * starts at firstVisibleIndex; the click handlers add the same offset to a line, so they depend on
 * that list and its order. Teams and ready states live in the match object, and
 * OnGameChangedPlayers redraws the room when they change. Pings are refreshed on their own timer.
 * Removing a player takes two steps, linked by the network number remembered when the window
 * opens.
 */
#include "multiplayer/MultiplayerManualLaunchSessionScreen.h"

#include <algorithm>

#include "frame/GameConfig.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerMatchTexts.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "multiplayer/MultiplayerSession.h"
#include "net/NetSession.h"
#include "online/CloudSave_Checkbox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "state/Player.h"
#include "state/ShipData.h"

REGISTER_COMPONENT(MultiplayerManualLaunchSessionScreen, Component)

namespace {

// The blink of the chat button: hidden, then drawn, this many times.
constexpr float pingRefreshSeconds = 1.0f;
constexpr float readyOnStartDelay = 0.1f;
// The cargo shop opened from the room.
constexpr int fromLaunchSession = 1;
// The session's custom parameter that lists the accounts the host refuses.
constexpr int32_t bannedPlayersParam = 3;

MultiplayerGame* Game() { return MultiplayerGame::instance.get(); }

void SetActive(GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

// An index outside the list gives null, as does an unset entry, so the widget lists may differ in
// length as long as callers check the result.
template <class T> T* At(const std::vector<Ref<T>>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)].get() : nullptr;
}

void SetText(TextMesh* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void MultiplayerManualLaunchSessionScreen::Describe(TypeBuilder<MultiplayerManualLaunchSessionScreen>& type) {
    using S = MultiplayerManualLaunchSessionScreen;
    type.Field("session", &S::session)
        .Field("playersTexts", &S::playersTexts)
        .Field("playersShipsTexts", &S::playersShipsTexts)
        .Field("playersPingTexts", &S::playersPingTexts)
        .Field("playersTeamAButtons", &S::playersTeamAButtons)
        .Field("playersTeamBButtons", &S::playersTeamBButtons)
        .Field("playersKillButtons", &S::playersKillButtons)
        .Field("startButton", &S::startButton)
        .Field("readyCheckbox", &S::readyCheckbox)
        .Field("buttonScrollPrev", &S::buttonScrollPrev)
        .Field("buttonScrollNext", &S::buttonScrollNext)
        .Field("gameInfoText", &S::gameInfoText)
        .Field("gameInfo2Text", &S::gameInfo2Text)
        .Field("showChatButtonItems", &S::showChatButtonItems)
        .Field("killPlayerConfirmWindow", &S::killPlayerConfirmWindow)
        .Field("killPlayerConfirmText", &S::killPlayerConfirmText)
        .Field("killPlayerBanCheckBox", &S::killPlayerBanCheckBox)
        .Field("pingColorLow", &S::pingColorLow)
        .Field("pingColorMedium", &S::pingColorMedium)
        .Field("pingColorHigh", &S::pingColorHigh)
        .Field("shopButton", &S::shopButton)
        .Field("notReadyBlinkTime", &S::notReadyBlinkTime)
        .Message("OnReady", &S::OnReady)
        .Message("OnStart", &S::OnStart)
        .Message("OnClickTeamA", &S::OnClickTeamA)
        .Message("OnClickTeamB", &S::OnClickTeamB)
        .Message("OnClickKill", &S::OnClickKill)
        .Message("OnConfirmKillPlayer", &S::OnConfirmKillPlayer)
        .Message("OnScrollPrev", &S::OnScrollPrev)
        .Message("OnScrollNext", &S::OnScrollNext)
        .Message("OnShowSessionChat", &S::OnShowSessionChat)
        .Message("OnSelectCargoShop", &S::OnSelectCargoShop)
        .Message("OnBack", &S::OnBack)
        .Message("SwitchReadyOnStart", &S::SwitchReadyOnStart);
}

// ---- Engine ----

void MultiplayerManualLaunchSessionScreen::Awake() {
    // The two limits that UpdatePlayerPing uses to pick a color.
    pingDisplayLow = GameConfig::GetConfigValueAsInt("MultiplayerPingDisplayLow");
    pingDisplayMedium = GameConfig::GetConfigValueAsInt("MultiplayerPingDisplayMedium");
}

void MultiplayerManualLaunchSessionScreen::OnEnable() {
    chatBlink.Stop(showChatButtonItems);
    const MultiplayerGame* game = Game();
    // Must be known before UpdatePlayers runs, which hides both team buttons when the game type
    // has no teams.
    noTeamsMode = game && MultiplayerConfig::IsPlayersInOneTeamGameType(game->GetGameConfig().gameType);
    UpdateGameInfo();
    UpdatePlayers();
    // UpdatePlayers has just drawn the pings, so the next refresh is due a full interval from now.
    lastUpdatePingTime = Time::time();
}

void MultiplayerManualLaunchSessionScreen::Update() {
    StepBlinkChatButton();
    if (Time::time() - lastUpdatePingTime > pingRefreshSeconds) {
        lastUpdatePingTime = Time::time();
        UpdatePlayersPing();
    }
}

// ---- The match description ----

void MultiplayerManualLaunchSessionScreen::UpdateGameInfo() {
    // Both stay empty without a match, and are still written below so that no old description
    // remains.
    std::string first, second;
    if (const MultiplayerGame* game = Game()) {
        const MultiplayerGameConfig& c = game->GetGameConfig();
        first = MultiplayerMatchTexts::GameTypeText(c.gameType) + " - " + MultiplayerMatchTexts::TeamSizeText(c) +
                " - " + Trl::Get("tNetPlayersCountLabel") + " " + std::to_string(game->GetPlayers().size()) + "/" +
                std::to_string(c.playersCount) + " - " + Trl::Get("tNetTimeLimitShortLabel") + " " +
                MultiplayerMatchTexts::TimeLimitText(c.timeLimit);
        std::string parts;
        // Puts a comma before every part but the first. The mortar part is always added, so the
        // brackets are never empty.
        auto add = [&parts](const char* key) { parts += (parts.empty() ? "" : ", ") + Trl::Get(key); };
        if (c.reservedGame) add("tNetHostReservedLabel");
        if (c.clansOnlyGame) add("tNetHostClansOnlyLabel");
        add(c.useMortars ? "tNetMortarsOnLabel" : "tNetMortarsOffLabel");
        second = " (" + parts + ")";
    }
    for (auto [text, value] : {std::pair{gameInfoText.get(), &first}, std::pair{gameInfo2Text.get(), &second}}) {
        if (!text) continue;
        text->SetText(*value);
        text->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
    }
}

// ---- The player lines ----

void MultiplayerManualLaunchSessionScreen::UpdatePlayers() {
    const MultiplayerGame* game = Game();
    const int lines = LinesCount();
    currPlayers.clear();
    std::shared_ptr<MultiplayerPlayer> local;
    if (game) {
        const auto& players = game->GetPlayers();
        // Pulls the view back when players have left, so that no lines stay blank needlessly. With
        // 6 lines and the view at 3, a drop to 8 players moves it to 2, and a drop to 4 moves it
        // to 0.
        if (int(players.size()) < firstVisibleIndex + lines) firstVisibleIndex = std::max(0, int(players.size()) - lines);
        local = game->GetLocalPlayer();
        // The local player always comes first; OnSetTeam relies on index 0 being this player. The
        // list shares ownership of the records, so they remain valid for the click handlers until
        // the next redraw.
        if (local) currPlayers.push_back(local);
        for (const auto& p : players)
            if (p && p != local) currPlayers.push_back(p);
    }
    for (int line = 0; line < lines; ++line) {
        const int index = firstVisibleIndex + line;
        // Lines past the end of the list get null, which hides them.
        UpdatePlayer(line, index < int(currPlayers.size()) ? currPlayers[size_t(index)].get() : nullptr);
    }
    if (readyCheckbox) readyCheckbox->SetIsChecked(local && local->isReady);
    // The shop is out of reach while the player is ready.
    SetActive(shopButton.get(), !(readyCheckbox && readyCheckbox->isChecked()));
    SetActive(startButton.get(), game && game->IsServer());
    SetActive(buttonScrollPrev.get(), firstVisibleIndex > 0);
    SetActive(buttonScrollNext.get(), firstVisibleIndex + lines < int(currPlayers.size()));
}

void MultiplayerManualLaunchSessionScreen::UpdatePlayer(int line, const MultiplayerPlayer* player) {
    const MultiplayerGame* game = Game();
    TextMesh* name = At(playersTexts, line);
    TextMesh* ships = At(playersShipsTexts, line);
    TextMesh* ping = At(playersPingTexts, line);
    GameObject* teamA = At(playersTeamAButtons, line);
    GameObject* teamB = At(playersTeamBButtons, line);
    GameObject* kill = At(playersKillButtons, line);
    const bool shown = player && game;
    for (TextMesh* text : {name, ships, ping})
        if (text) text->gameObject()->SetActive(shown);
    if (!shown) {
        for (GameObject* button : {teamA, teamB, kill}) SetActive(button, false);
        return;
    }
    const bool isLocal = player->networkNum == game->LocalPlayerNum();
    SetText(name, MultiplayerGame::GetNameWithClan(*player) +
                      (player->isReady ? " " + Trl::Get("tNetPlayerInfoReady") : std::string()));
    SetText(ships, ShipsText(*player));
    UpdatePlayerPing(line, player);
    // With two players the team buttons are locked for everyone. Otherwise the host may use them
    // on any line and a client on its own line only.
    const bool enabled = game->GetGameConfig().playersCount != 2 && (game->IsServer() || isLocal);
    for (GameObject* button : {teamA, teamB}) {
        if (!button) continue;
        // Both buttons are switched on for the SetEnabled message, and the lines after the loop
        // hide the ones that do not apply. The order matters: with the loop last, both would stay
        // visible.
        button->SetActive(true);
        button->SendMessage("SetEnabled", enabled, SendMessageOptions::DontRequireReceiver);
    }
    // The visible button shows the player's current team, so at most one of the two is on.
    SetActive(teamA, !noTeamsMode && player->team == TeamA);
    SetActive(teamB, !noTeamsMode && player->team == TeamB);
    // Only the host of a reserved game can remove players, and never itself.
    SetActive(kill, game->GetGameConfig().reservedGame && game->IsServer() && !isLocal);
}

std::string MultiplayerManualLaunchSessionScreen::ShipsText(const MultiplayerPlayer& player) const {
    std::string text = Trl::Get("tNetPlayerInfoShipsLabel") + " ";
    if (player.selectedShips.empty()) return text + Trl::Get("tNetShipsSelectingInfo");
    // Groups by type id in the order of first appearance.
    std::vector<std::pair<int32_t, int>> groups;
    // Equal ships are counted together. The ids 5, 8, 5 become the groups 5 with count 2 and 8
    // with count 1, so the text shows "2x" before the first name and no number before the second.
    for (const MultiplayerShipInfo& ship : player.selectedShips) {
        auto it = std::find_if(groups.begin(), groups.end(), [&ship](const auto& g) { return g.first == ship.id; });
        if (it == groups.end()) groups.emplace_back(ship.id, 1);
        else ++it->second;
    }
    for (size_t i = 0; i < groups.size(); ++i) {
        const auto [id, count] = groups[i];
        if (i > 0) text += ", ";
        if (count > 1) text += std::to_string(count) + "x ";
        text += ShipData::GetTypeName(id) + " - " + Trl::GetFormat("tNetTierInfoFormat", std::to_string(ShipData::GetTierByID(id)));
        if (MultiplayerSession::IsCivilTier(id)) text += " " + Trl::Get("tNetCivilShipLabel");
    }
    return text;
}

void MultiplayerManualLaunchSessionScreen::UpdatePlayerPing(int line, const MultiplayerPlayer* player) {
    TextMesh* text = At(playersPingTexts, line);
    if (!text) return;
    const MultiplayerGame* game = Game();
    // The local player and an empty line count as 0, and a value of 0 or less is drawn as an empty
    // text.
    const int rtt = game && player && player->networkNum != game->LocalPlayerNum() ? game->GetPlayerRTT(player->networkNum) : 0;
    if (rtt <= 0) {
        text->SetText("");
        return;
    }
    text->SetText(Trl::GetFormat("tNetPingInfo", std::to_string(rtt)));
    // The limits belong to the better color: with limits of 80 and 150, a ping of 80 is low, 81 to
    // 150 is medium and 151 is high.
    text->SetColor(rtt <= pingDisplayLow ? pingColorLow : rtt <= pingDisplayMedium ? pingColorMedium : pingColorHigh);
}

// Uses currPlayers as the last redraw left it, so it touches nothing but the ping texts.
void MultiplayerManualLaunchSessionScreen::UpdatePlayersPing() {
    for (int line = 0; line < LinesCount(); ++line) {
        const int index = firstVisibleIndex + line;
        UpdatePlayerPing(line, index < int(currPlayers.size()) ? currPlayers[size_t(index)].get() : nullptr);
    }
}

void MultiplayerManualLaunchSessionScreen::OnScrollPrev() {
    if (firstVisibleIndex - 1 < 0) return;
    --firstVisibleIndex;
    UpdatePlayers();
}

void MultiplayerManualLaunchSessionScreen::OnScrollNext() {
    // Stops when the last player is already in view. With 8 players and 6 lines the view can move
    // from 1 to 2, since 1 + 1 + 6 is 8, but not from 2 to 3.
    if (firstVisibleIndex + 1 + LinesCount() > int(currPlayers.size())) return;
    ++firstVisibleIndex;
    UpdatePlayers();
}

// ---- Ready, teams and the start ----

void MultiplayerManualLaunchSessionScreen::OnReady() {
    // The match object takes the ready state back when no ship is chosen; the redraw that follows
    // then clears the checkbox.
    if (MultiplayerGame* game = Game(); game && readyCheckbox) game->SetLocalPlayerReady(readyCheckbox->isChecked());
}

void MultiplayerManualLaunchSessionScreen::SwitchReadyOnStart() { StartCoroutine(SwitchReadyOnStartYielded()); }

Routine MultiplayerManualLaunchSessionScreen::SwitchReadyOnStartYielded() {
    co_await WaitForSeconds{readyOnStartDelay};
    // The box must be checked before OnReady, which reads the new state from it.
    if (readyCheckbox) readyCheckbox->SetIsChecked(true);
    OnReady();
}

// The button shows the team the player is in, so clicking it asks for the opposite one.
void MultiplayerManualLaunchSessionScreen::OnClickTeamA(int line) { OnSetTeam(line, TeamB); }

void MultiplayerManualLaunchSessionScreen::OnClickTeamB(int line) { OnSetTeam(line, TeamA); }

void MultiplayerManualLaunchSessionScreen::OnSetTeam(int line, int32_t team) {
    MultiplayerGame* game = Game();
    const int index = line + firstVisibleIndex;
    if (!game || index < 0) return;
    // Index 0 is the local player, who may change teams on any machine; the other lines answer to
    // the host alone.
    if (index == 0) {
        // Teams are locked while the local player is ready, and the blinking box shows what has to
        // be cleared first. For the host this also covers moving other players.
        if (game->IsLocalPlayerReady()) BlinkReadyBox();
        else game->SetLocalPlayerTeam(team);
        return;
    }
    if (!game->IsServer()) return;
    if (game->IsLocalPlayerReady()) BlinkReadyBox();
    else if (index < int(currPlayers.size())) game->SetPlayerTeam(currPlayers[size_t(index)]->networkNum, team);
}

void MultiplayerManualLaunchSessionScreen::OnStart() {
    MultiplayerGame* game = Game();
    if (game && game->AreAllPlayersReady()) {
        // With more than one player, a match with teams needs somebody on each side; a host alone
        // may start. If a side is empty, the visible team buttons blink instead.
        const bool teamEmpty = game->CountPlayersInTeam(TeamA) == 0 || game->CountPlayersInTeam(TeamB) == 0;
        if (!noTeamsMode && game->GetPlayers().size() > 1 && teamEmpty) {
            for (int line = 0; line < LinesCount(); ++line)
                for (GameObject* button : {At(playersTeamAButtons, line), At(playersTeamBButtons, line)})
                    if (button && button->activeSelf()) Blink(button);
            return;
        }
        game->StartGame();
        return;
    }
    // Reached when there is no match or somebody is not ready. Apart from the box, the names of
    // the unready players blink, but only those scrolled into view.
    BlinkReadyBox();
    if (!game) return;
    for (int line = 0; line < LinesCount(); ++line) {
        const int index = firstVisibleIndex + line;
        if (index >= int(currPlayers.size())) break;
        if (TextMesh* name = At(playersTexts, line); name && !currPlayers[size_t(index)]->isReady) Blink(name->gameObject());
    }
}

void MultiplayerManualLaunchSessionScreen::Blink(GameObject* widget) const {
    if (widget) widget->BroadcastMessage("StartBlinkTime", notReadyBlinkTime, SendMessageOptions::DontRequireReceiver);
}

void MultiplayerManualLaunchSessionScreen::BlinkReadyBox() const {
    if (readyCheckbox) Blink(readyCheckbox->gameObject());
}

// ---- Removing a player ----

void MultiplayerManualLaunchSessionScreen::OnClickKill(int line) {
    const MultiplayerGame* game = Game();
    const int index = line + firstVisibleIndex;
    if (!game || index < 0 || index >= int(currPlayers.size())) return;
    const MultiplayerPlayer& player = *currPlayers[size_t(index)];
    if (player.networkNum == game->LocalPlayerNum()) return;
    // The network number is kept instead of the line, because the list can be rebuilt or scrolled
    // before the removal is confirmed.
    killPlayerNetworkNum = player.networkNum;
    if (killPlayerConfirmText)
        killPlayerConfirmText->SetText(
            Trl::GetFormat("tNetConfirmRemovePlayerMessage", MultiplayerGame::GetNameWithClan(player)));
    SetActive(killPlayerConfirmWindow.get(), true);
    if (killPlayerConfirmText)
        killPlayerConfirmText->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
    // Cleared each time the window opens, so a ban chosen for one player does not carry over to
    // the next.
    if (killPlayerBanCheckBox) killPlayerBanCheckBox->SetIsChecked(false);
}

void MultiplayerManualLaunchSessionScreen::OnConfirmKillPlayer() {
    MultiplayerGame* game = Game();
    const int32_t removed = killPlayerNetworkNum;
    // Cleared at once, whatever happens next, so a second confirmation finds 0 and does nothing.
    killPlayerNetworkNum = 0;
    // Only the host removes players or changes the session's barred accounts.
    if (!game || !game->IsServer() || removed == 0) return;
    auto it = std::find_if(currPlayers.begin(), currPlayers.end(),
                           [removed](const auto& p) { return p->networkNum == removed; });
    // The player may have left while the window was open.
    if (it == currPlayers.end()) return;
    const MultiplayerPlayer& player = **it;
    // Without a known account there is nothing to bar, but the player is still removed below.
    if (player.accountUID != 0) {
        const std::string barred = BannedPlayersAfterRemoval(
            player.accountUID, player.name, killPlayerBanCheckBox && killPlayerBanCheckBox->isChecked());
        // The session's list is updated before the removal is sent, so the account is already on
        // it when the player goes.
        if (game->session) game->session->UpdateCustomParams(bannedPlayersParam, barred);
        else Log::Warning("Net: no session to refuse the removed player's account");
    }
    game->RemovePlayerFromSessionByHost(player.networkNum);
}

std::string MultiplayerManualLaunchSessionScreen::BannedPlayersAfterRemoval(uint32_t uid, const std::string& name,
                                                                           bool ban) {
    // A ban is stored through Player first, since the list is built afterwards. Without one the
    // account is only appended to the returned text: "11;12" and 13 give "11;12;13", and an empty
    // list gives "13".
    if (ban) {
        Player::AddNetBannedPlayerID(uid, name);
        return MultiplayerSession::GetBannedPlayersCustomParamsList();
    }
    std::string barred = MultiplayerSession::GetBannedPlayersCustomParamsList();
    return barred + (barred.empty() ? "" : ";") + std::to_string(uid);
}

// ---- Chat button, cargo shop, back ----

void MultiplayerManualLaunchSessionScreen::BlinkChatButton() { chatBlink.Start(); }

void MultiplayerManualLaunchSessionScreen::StepBlinkChatButton() { chatBlink.Step(showChatButtonItems); }

void MultiplayerManualLaunchSessionScreen::OnGameChangedPlayers() {
    // A hidden screen can skip the change, as OnEnable redraws the description and the lines.
    if (!gameObject()->activeInHierarchy()) return;
    UpdateGameInfo();
    UpdatePlayers();
}

void MultiplayerManualLaunchSessionScreen::OnBackFromCargoShop() {
    // Renews the save string in the local player's ship record and sends it, so the other players
    // get the cargo as it is after shopping.
    if (MultiplayerGame* game = Game()) game->OnSetLocalPlayerShipCargo();
}

void MultiplayerManualLaunchSessionScreen::OnShowSessionChat() {
    if (session) session->OnOpenSessionChat();
}

void MultiplayerManualLaunchSessionScreen::OnSelectCargoShop() {
    if (session) session->OnSelectCargoShop(fromLaunchSession);
}

void MultiplayerManualLaunchSessionScreen::OnBack() {
    if (session) session->SwitchToStartScreen(true);
}

// The HUD controller's match chat: received lines wait, oldest first, with their team
// flag; the newest is drawn at the bottom of the line widgets, wrapped as the chat screens
// wrap, and every chatScrollSpeed seconds the lines move up one line until none is left.
// While the match finish window shows, its chat buttons blink to tell of a new line.
// Outside a match the line widgets are gone (start-up) and nothing is drawn. The match chat
// keyboards open from the HUD's and the finish window's chat buttons.
#include <string>
#include <vector>

#include "multiplayer/ChatScreenKeyboard.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/TextMesh.h"
#include "screens/Mission_UI.h"
#include "ui/game/IngameUI.h"

namespace {
constexpr int blinksPerLine = 5;
constexpr float blinkShownSec = 0.8f;
constexpr float blinkHiddenSec = 0.5f;
}  // namespace

void Mission_UI::DropChatLinesOutsideMatch() {
    if (MultiplayerGame::instance) return;
    for (const Ref<TextMesh>& line : chatLines)
        if (line) GameObject::Destroy(line->gameObject());
    chatLines.clear();
}

void Mission_UI::OnReceivedMultiplayerChat(const std::string& chat, bool teamOnly) {
    Mission_UI* ui = inst.get();
    if (!ui) return;
    for (ChatScreenKeyboard* keyboard : {ui->chatKeyboard.get(), ui->chatInputKeyboard.get()})
        if (keyboard && keyboard->gameObject()->activeInHierarchy()) keyboard->FillChatLines();
    if (ui->chatLines.empty()) return;
    const size_t n = ui->chatLines.size();
    auto& lines = ui->scrolledChatLines;
    if (lines.size() < n) {
        while (lines.size() < n - 1) lines.push_back({std::string(), false});
    } else {
        lines.erase(lines.begin());
    }
    lines.push_back({chat, teamOnly});
    ui->updateChatLines = true;
    if (ui->MultiplayerFinishMissionWindow && ui->MultiplayerFinishMissionWindow->activeSelf()) {
        ui->blinkMultiplayerShowChatButtonsCount = blinksPerLine;
        if (ui->blinkMultiplayerShowChatButtonsTime == 0)
            ui->blinkMultiplayerShowChatButtonsTime = Time::time() + blinkShownSec;
    }
}

void Mission_UI::StepChat() {
    while (blinkMultiplayerShowChatButtonsCount > 0 && Time::time() > blinkMultiplayerShowChatButtonsTime) {
        bool shown = false;
        for (const Ref<GameObject>& item : MultiplayerFinishShowChatButtonItems)
            if (item) {
                item->SetActive(!item->activeSelf());
                shown = item->activeSelf();
            }
        blinkMultiplayerShowChatButtonsTime = Time::time() + (shown ? blinkShownSec : blinkHiddenSec);
        if (shown && --blinkMultiplayerShowChatButtonsCount == 0) blinkMultiplayerShowChatButtonsTime = 0;
        if (MultiplayerFinishShowChatButtonItems.empty()) blinkMultiplayerShowChatButtonsCount = 0;
    }
    if (scrolledChatLines.empty() || chatLines.empty() || !chatLines[0]) return;
    const bool drawn = chatLines[0]->gameObject()->activeInHierarchy();
    if (updateChatLines && drawn) {
        updateChatLines = false;
        FillChatLines();
        lastChatScrollSpeedTime = Time::time();
    }
    if (Time::time() - lastChatScrollSpeedTime > chatScrollSpeed) {
        lastChatScrollSpeedTime = Time::time();
        if (drawn) {
            scrolledChatLines.erase(scrolledChatLines.begin());
            FillChatLines();
        }
    }
}

void Mission_UI::FillChatLines() {
    if (!MultiplayerGame::instance || chatLines.empty()) return;
    std::vector<std::string> lines;
    std::vector<bool> teamOnly;
    for (const auto& [line, team] : scrolledChatLines) {
        lines.push_back(line);
        teamOnly.push_back(team);
    }
    ChatScreenKeyboard::FillLineWidgets(chatLines, lines, teamOnly, chatTextColorTeam, chatTextColorNormal);
}

void Mission_UI::OnShowMultiplayerChat(bool fromFinishMissionWindow) {
    GameObject* hidden = fromFinishMissionWindow ? MultiplayerFinishMissionWindow.get() : IngameUI::GetWindow();
    for (ChatScreenKeyboard* keyboard : {chatKeyboard.get(), chatInputKeyboard.get()})
        if (keyboard) keyboard->hideShowWindows = {Ref<GameObject>(hidden)};
    ChatScreenKeyboard* open = ChatScreenKeyboard::showInputOnlyKeyboard ? chatInputKeyboard.get() : chatKeyboard.get();
    if (open) open->gameObject()->SetActive(true);
}

// The HUD controller's match chat lines: received lines wait, oldest first, with their
// team flag; the newest is drawn on the last line widget, and every chatScrollSpeed
// seconds the lines move up one widget until none is left. While the match finish window
// shows, its chat buttons blink to tell of a new line. Outside a match the line widgets
// are gone (start-up) and nothing is drawn.
#include <string>

#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/TextMesh.h"
#include "screens/Mission_UI.h"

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
    if (!ui || ui->chatLines.empty()) return;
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
    for (size_t i = 0; i < chatLines.size(); ++i) {
        TextMesh* widget = chatLines[i].get();
        if (!widget) continue;
        if (i < scrolledChatLines.size()) {
            widget->SetText(scrolledChatLines[i].first);
            widget->SetColor(scrolledChatLines[i].second ? chatTextColorTeam : chatTextColorNormal);
        } else {
            widget->SetText("");
            widget->SetColor(chatTextColorNormal);
        }
    }
}

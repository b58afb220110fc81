/*
 * Shows the sessions of a manual search as a window of reused lines over a filtered copy of the
 * session's list. Update compares the list's size and request flag with the values last copied
 * and, on a change, copies the list again and refills the lines. Drags and held arrows add up in
 * scrollSum until a line's height is passed; ScrollLines then moves the window or, at its end,
 * requests another page. FillHosts alone sets firstHostIndex, keeps it in range and refreshes the
 * arrows, so a move of the window must go through it.
 */
#include "multiplayer/MultiplayerManualSessionsListScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/DevConsole.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGameConfig.h"
#include "multiplayer/MultiplayerManualSessionLine.h"
#include "multiplayer/MultiplayerMatchTexts.h"
#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/MultiplayerShipInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Utf16.h"
#include "screens/ScreenWidgets.h"
#include "state/ShipData.h"
#include "ui/BoolRef.h"
#include "ui/MUI_Input.h"
#include "ui/MUI_Screen.h"
#include "ui/MUI_data.h"

REGISTER_COMPONENT(MultiplayerManualSessionsListScreen, Component)

namespace {

// An arrow scrolls once it has been held this long, by this many pixels a second.
constexpr float arrowHoldSeconds = 0.2f;
constexpr float arrowPixelsPerSecond = 15.0f;
// Between the parts of a line's text.
constexpr const char* partsSeparator = "  -  ";

}  // namespace

void MultiplayerManualSessionsListScreen::Describe(TypeBuilder<MultiplayerManualSessionsListScreen>& type) {
    type.Field("session", &MultiplayerManualSessionsListScreen::session)
        .Field("firstLine", &MultiplayerManualSessionsListScreen::firstLine)
        .Field("nextLine", &MultiplayerManualSessionsListScreen::nextLine)
        .Field("maxLinesCount", &MultiplayerManualSessionsListScreen::maxLinesCount)
        .Field("getMaxSessionsCount", &MultiplayerManualSessionsListScreen::getMaxSessionsCount)
        .Field("scrollSpeed", &MultiplayerManualSessionsListScreen::scrollSpeed)
        .Field("scaleScrollSpeed", &MultiplayerManualSessionsListScreen::scaleScrollSpeed)
        .Field("buttonScrollUp", &MultiplayerManualSessionsListScreen::buttonScrollUp)
        .Field("buttonScrollDown", &MultiplayerManualSessionsListScreen::buttonScrollDown)
        .Field("infoNoSession", &MultiplayerManualSessionsListScreen::infoNoSession)
        .Field("buttonSearchAgain", &MultiplayerManualSessionsListScreen::buttonSearchAgain)
        .Message("OnClickLine", &MultiplayerManualSessionsListScreen::OnClickLine)
        .Message("OnSearchAgain", &MultiplayerManualSessionsListScreen::OnSearchAgain)
        .Message("OnBack", &MultiplayerManualSessionsListScreen::OnBack)
        .Message("ScrollLines", &MultiplayerManualSessionsListScreen::ScrollLines);
}

// ---- Buttons ----

void MultiplayerManualSessionsListScreen::OnClickLine(int idx) {
    const int index = idx + firstHostIndex;
    if (!session || idx < 0 || index >= static_cast<int>(hosts.size())) return;
    session->OnSelectedManualHost(hosts[static_cast<size_t>(index)].localUID);
}

void MultiplayerManualSessionsListScreen::OnSearchAgain() {
    // Nothing is refilled here: Update notices the changed request flag or list size and refreshes
    // the lines.
    if (session) session->RequestManualSessionsList();
}

void MultiplayerManualSessionsListScreen::OnBack() {
    if (session) session->SwitchToStartScreen(true);
}

// ---- Engine ----

void MultiplayerManualSessionsListScreen::OnEnable() {
    // A step down still pending from an earlier showing must not move the lines when a page
    // arrives now.
    scrollDownOnNewHost = false;
    // The copy comes first, since the log and the lines both read hosts.
    FillHostsFromMasterServer();
    DebugLogHosts();
    FillHosts(0);
}

void MultiplayerManualSessionsListScreen::Update() {
    if (session && session->GetListHostsFromMaster()) {
        const int count = static_cast<int>(session->GetListHostsFromMaster()->size());
        // True for any change of size, a shorter list included. The unfiltered list is measured,
        // so a page of nothing but full sessions still counts as arrived.
        const bool grew = count != lastHostsFromMasterCount;
        if (grew || session->IsGettingHostsFromMaster() != lastGettingHostsFromMaster) {
            InitLines();
            FillHostsFromMasterServer();
            int first = firstHostIndex;
            // The step down waits for the new page itself: the request going out changes the
            // flag a frame before any session arrives, and the last line could not move then.
            if (scrollDownOnNewHost && grew) {
                // With 8 lines and 8 hosts, a page that adds 5 hosts turns first from 0 into 1,
                // and the lines show hosts 1 to 8.
                scrollDownOnNewHost = false;
                ++first;
            } else if (!grew && !Requesting()) {
                scrollDownOnNewHost = false;  // the page came back empty
            }
            FillHosts(first);
        }
    }
    StepScroll();
}

// ---- The list ----

bool MultiplayerManualSessionsListScreen::MasterHasMore() const { return session && session->HaveMoreHostsFromMaster(); }

bool MultiplayerManualSessionsListScreen::Requesting() const { return session && session->IsGettingHostsFromMaster(); }

void MultiplayerManualSessionsListScreen::FillHostsFromMasterServer() {
    if (!session) return;
    const auto& list = session->GetListHostsFromMaster();
    // Size and flag are stored before the filter and before the return on a missing list, because
    // Update compares them with the session's own values. A filtered count would differ as long as
    // one session is left out, and the lines would be refilled every frame.
    lastHostsFromMasterCount = list ? static_cast<int>(list->size()) : 0;
    lastGettingHostsFromMaster = session->IsGettingHostsFromMaster();
    hosts.clear();
    if (!list) return;
    // A copied record takes a new local id: room for all of them first, so that no copy is
    // moved again and each keeps the id set below.
    hosts.reserve(list->size());
    for (const Velmora::NetSessionInfo& s : *list) {
        if (s.playersCount >= s.maxPlayersCount || MultiplayerSession::IsSessionBannedFromJoin(s)) continue;
        hosts.push_back(s);
        // The copy names the same session as the lobby's entry.
        hosts.back().localUID = s.localUID;
    }
}

void MultiplayerManualSessionsListScreen::DebugLogHosts() const {
    for (const Velmora::NetSessionInfo& h : hosts) {
        // Runs before FillHosts has checked customParams, so a missing parameter is logged as an
        // empty text instead of being read past the end.
        auto param = [&h](size_t i) { return i < h.customParams.size() ? h.customParams[i] : std::string(); };
        DevConsole::Log("Host: address=" + h.hostAddress.ToString() + " gameName=" + param(0) + " comment=" + param(1));
    }
}

const std::vector<MultiplayerManualSessionLine*> MultiplayerManualSessionsListScreen::Lines() const {
    std::vector<MultiplayerManualSessionLine*> out;
    for (const auto& l : lines) out.push_back(l.get());
    return out;
}

void MultiplayerManualSessionsListScreen::InitLines() {
    if (!lines.empty() || !firstLine) return;
    auto* templ = firstLine->GetComponent<MultiplayerManualSessionLine>();
    Transform* at = firstLine->transform();
    const float firstTextY = templ && templ->line1 ? templ->line1->transform()->position().y : at->position().y;
    // The distance keeps its sign, as it is the step from line to line: a first text at y 100 and
    // a marker at 80 give d = -20, so copy 3 stands 60 below the template, and lineSize is 20.
    // Without a marker lineSize is 0, which keeps StepScroll from moving the lines.
    const float d = nextLine ? nextLine->transform()->position().y - firstTextY : 0;
    lineSize = std::abs(d);
    for (int k = 0; k < maxLinesCount; ++k) {
        const Vector3 position = at->position() + Vector3(0, k * d, 0);
        GameObject* copy = Object::Instantiate(*firstLine, position, at->rotation(), at->parent());
        // Named by its index, so that each line can be told apart (and clicked by a script).
        copy->SetName("Line" + std::to_string(k));
        copy->transform()->SetLocalScale(at->localScale());
        copy->SetActive(true);
        // Gives the copy its number k, the value OnClickLine takes as idx. The copy is active
        // while it gets the message, then hidden until FillHosts has a host for it.
        copy->SendMessage("MUI_SetParam", k, SendMessageOptions::DontRequireReceiver);
        copy->SetActive(false);
        // Added even when the component is missing, so that position k in lines stays the line
        // numbered k; FillHosts skips the null.
        lines.emplace_back(copy->GetComponent<MultiplayerManualSessionLine>());
    }
    // The template is emptied of its function, stripped of its collider and hidden only after the
    // loop, or the copies would take over these changes.
    firstLine->SendMessage("MUI_SetFunction", std::string(), SendMessageOptions::DontRequireReceiver);
    if (auto* collider = firstLine->GetComponent<Collider>()) Object::Destroy(collider);
    firstLine->SetActive(false);
    ScreenWidgets::Show(nextLine.get(), false);
}

void MultiplayerManualSessionsListScreen::FillHosts(int first) {
    InitLines();
    const int count = static_cast<int>(hosts.size()), shown = static_cast<int>(lines.size());
    firstHostIndex = std::max(0, first);
    // Keeps the last line on the last host: 10 hosts on 8 lines with first 5 leave only 5 to show,
    // so firstHostIndex becomes 2. With fewer hosts than lines it becomes 0.
    if (count - firstHostIndex < shown) firstHostIndex = std::max(0, count - shown);
    for (int k = 0; k < shown; ++k) {
        MultiplayerManualSessionLine* line = lines[static_cast<size_t>(k)].get();
        if (!line) continue;
        const int index = firstHostIndex + k;
        if (index >= count) {
            line->gameObject()->SetActive(false);
            continue;
        }
        const Velmora::NetSessionInfo& host = hosts[static_cast<size_t>(index)];
        // FillLine reads the first two parameters unchecked, so a host with fewer is logged and
        // its line hidden. The other lines keep their places, which OnClickLine's index relies on.
        if (host.customParams.size() < 2) {
            Log::Error("Invalid customParams in host");
            line->gameObject()->SetActive(false);
            continue;
        }
        line->gameObject()->SetActive(true);
        FillLine(*line, host);
    }
    UpdateScrollsAndInfo();
}

void MultiplayerManualSessionsListScreen::FillLine(MultiplayerManualSessionLine& line,
                                                   const Velmora::NetSessionInfo& host) const {
    // The first parameter is the host's name; the second holds the game's settings with the host's
    // ship and clan tag.
    const MultiplayerGameConfig config = MultiplayerSession::GetSessionConfigFromCustomParams(host.customParams[1]);
    const int shipID = config.localPlayerShip ? config.localPlayerShip->id : 0;

    // The name and tag come from another device: no longer than the game lets a player make them.
    std::string host1 = Trl::Get("tNetSessionsLabelHostName") + " " +
                        Utf16::Substring(host.customParams[0], 0, MultiplayerConfig::maxNameLength);
    if (!config.localPlayerClanTag.empty())
        host1 += MultiplayerConfig::ClanTag(Utf16::Substring(config.localPlayerClanTag, 0, MultiplayerConfig::clanTagLengthMax));
    host1 += partsSeparator + Trl::Get("tNetSessionsLabelShipType") + " " + ShipData::GetTypeName(shipID) + " - " +
             Trl::GetFormat("tNetTierInfoFormat", std::to_string(ShipData::GetTierByID(shipID)));
    if (MultiplayerSession::IsCivilTier(shipID)) host1 += " " + Trl::Get("tNetCivilShipLabel");

    std::string flags;
    if (config.reservedGame) flags += Trl::Get("tNetHostReservedLabel") + ", ";
    if (config.clansOnlyGame) flags += Trl::Get("tNetHostClansOnlyLabel") + ", ";
    flags += Trl::Get(config.useMortars ? "tNetMortarsOnLabel" : "tNetMortarsOffLabel");
    const std::string game = Trl::Get("tNetSessionsLabelGameType") + " " +
                             MultiplayerMatchTexts::GameTypeText(config.gameType) + " " +
                             MultiplayerMatchTexts::TeamSizeText(config) + partsSeparator + flags;

    const std::string players = Trl::Get("tNetTimeLimitLabel") + " " +
                                MultiplayerMatchTexts::TimeLimitText(config.timeLimit) + partsSeparator +
                                Trl::Get("tNetSessionsLabelPlayers") + " " + std::to_string(host.playersCount) + "/" +
                                std::to_string(host.maxPlayersCount);
    ScreenWidgets::Print(line.line1.get(), host1);
    ScreenWidgets::Print(line.line2.get(), game);
    ScreenWidgets::Print(line.line3.get(), players);
}

void MultiplayerManualSessionsListScreen::UpdateScrollsAndInfo() {
    const int count = static_cast<int>(hosts.size()), shown = static_cast<int>(lines.size());
    // Exactly filled lines, such as 8 hosts on 8 lines, still get arrows while the master has
    // more, because the down arrow can then ask for the next page.
    const bool arrows = count > shown || (count == shown && MasterHasMore());
    ScreenWidgets::Show(buttonScrollUp.get(), arrows);
    ScreenWidgets::Show(buttonScrollDown.get(), arrows);
    if (arrows) {
        if (buttonScrollUp)
            buttonScrollUp->SendMessage("SetEnabled", firstHostIndex > 0, SendMessageOptions::DontRequireReceiver);
        const int end = firstHostIndex + shown;
        if (buttonScrollDown)
            buttonScrollDown->SendMessage("SetEnabled", end < count || (end == count && MasterHasMore()),
                                          SendMessageOptions::DontRequireReceiver);
    }
    // While a request runs, an empty list shows neither the notice nor the search button, as
    // sessions may still arrive.
    const bool empty = hosts.empty() && !Requesting();
    ScreenWidgets::Show(infoNoSession.get(), empty);
    ScreenWidgets::Show(buttonSearchAgain.get(), empty);
}

// ---- Scrolling ----

float MultiplayerManualSessionsListScreen::ArrowHeld(GameObject* arrow, float& pressTime, float sign) const {
    BoolRef down;
    if (arrow && arrow->activeInHierarchy()) arrow->SendMessage("IsDown", down, SendMessageOptions::DontRequireReceiver);
    if (!down.val) {
        pressTime = 0;
        return 0;
    }
    // A pressTime of 0 means released, so each new press waits out the hold again: pressed at 10
    // s, the arrow gives 0 until 10.2 s and scrolls after that.
    if (pressTime == 0) pressTime = Time::time();
    if (Time::time() - pressTime <= arrowHoldSeconds) return 0;
    return sign * arrowPixelsPerSecond * scrollSpeed * Time::deltaTime();
}

void MultiplayerManualSessionsListScreen::StepScroll() {
    // A held arrow replaces the drag, and the down arrow replaces the up arrow.
    float d = MUI_Input::drag ? MUI_Input::vDrag.y : 0;
    if (const float up = ArrowHeld(buttonScrollUp.get(), scrollUpPressTime, -1); up != 0) d = up;
    if (const float down = ArrowHeld(buttonScrollDown.get(), scrollDownPressTime, 1); down != 0) d = down;
    if (d == 0) {
        // A frame without movement drops the part of a line gathered so far, so the next drag
        // starts from zero.
        scrollSum = 0;
        return;
    }
    const float f = scaleScrollSpeed && MUI_data::scale != 0 ? 1 / MUI_data::scale : 1;
    // The movement counts as a share of the screen height: with scrollSpeed 5 and no scaling, 72
    // pixels on a height of 720 add 0.5. The lower bound of 1 avoids a division by zero.
    scrollSum += d * f * scrollSpeed / static_cast<float>(std::max(1, MUI_Screen::height()));
    if (lineSize <= 0 || std::abs(scrollSum) <= lineSize) return;
    if (GameObject* pressed = MUI_Input::MUIObject.get()) {
        const bool isLine = std::any_of(lines.begin(), lines.end(),
                                        [pressed](const auto& l) { return l && l->gameObject() == pressed; });
        if (isLine) {
            // The pressed line is about to show another host, so its press is ended and forgotten
            // before the lines move.
            pressed->SendMessage("Up", {}, SendMessageOptions::DontRequireReceiver);
            MUI_Input::MUIObject = nullptr;
        }
    }
    const bool upward = scrollSum < 0;
    // One line is moved per frame and the rest stays in the sum: with lineSize 0.5, a sum of 0.6
    // leaves 0.1 and moves down, while -0.6 leaves -0.1 and moves up.
    scrollSum += upward ? lineSize : -lineSize;
    ScrollLines(upward ? -1 : 1);
}

void MultiplayerManualSessionsListScreen::ScrollLines(int count) {
    const int hostsCount = static_cast<int>(hosts.size()), shown = static_cast<int>(lines.size());
    int first = firstHostIndex + count;
    // Clamped as in FillHosts, so that a move past the end shows as an unchanged index: with 10
    // hosts, 8 lines and firstHostIndex 2, a count of 1 gives 3, then 2 again.
    if (hostsCount - first < shown) first = hostsCount - shown;
    first = std::max(0, first);
    if (first != firstHostIndex) {
        FillHosts(first);
        return;
    }
    const bool lastOnLastLine = firstHostIndex + shown >= hostsCount;
    // No second page is requested while one is under way, so a continued drag at the end does not
    // send a request for every line it passes.
    if (count > 0 && lastOnLastLine && MasterHasMore() && !Requesting() && session) {
        session->RequestMoreManualHostsFromMaster();
        scrollDownOnNewHost = true;
        // FillHosts did not run on this path, so the arrows and the empty list's widgets are
        // refreshed here.
        UpdateScrollsAndInfo();
    }
}

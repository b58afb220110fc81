// The lobby's manual session search: pages of the master server's sessions, the choice of
// one of them and joining it with a ship of its tiers.
#include <algorithm>

#include "frame/DevConsole.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerManualSessionsListScreen.h"
#include "multiplayer/MultiplayerSession.h"
#include "multiplayer/MultiplayerShipInfo.h"
#include "net/QorNet.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

void MultiplayerSession::RequestManualSessionsList() {
    // Comes before the request, because AskMasterServerSessions sends nothing while
    // QorNet::instance is null.
    CreateNetworking();
    isCurrQuickStartGameMode = false;
    // 0 means that no listed session is being joined. KeepListAfterFailedJoin and
    // BackToListAfterFailedJoin both test for it, so a value left from an earlier search would
    // mislead them.
    joiningListedSessionUID = 0;
    listHostsFromMaster.reset();
    haveMoreHostsFromMaster = false;
    isGettingHostsFromMaster = true;
    // The first page starts after id 0; later pages start after the last session received.
    AskMasterServerSessions(GetSessionManualSearchCustomParams(), 0, ListPageSize());
    Log::Info("StartRequestList from masterServer");
    DevConsole::Log("StartRequestList from masterServer");
    SwitchToInfoScreen(UIState::waitingForSessionsListInfo, "tNetConnectingToMasterServer",
                       MultiSessionState::waitingForSessionsListFromMaster);
}

void MultiplayerSession::RequestMoreManualHostsFromMaster() {
    haveMoreHostsFromMaster = false;
    isGettingHostsFromMaster = true;
    // The master server id of the last listed session marks where the next page begins. With no
    // list or an empty one it is 0, the same as for a first page.
    const uint32_t after =
        listHostsFromMaster && !listHostsFromMaster->empty() ? listHostsFromMaster->back().masterServerSessionID : 0;
    AskMasterServerSessions(GetSessionManualSearchCustomParams(), after, ListPageSize());
}

int32_t MultiplayerSession::ListPageSize() const {
    const auto* list =
        manualSessionsListScreen ? manualSessionsListScreen->GetComponent<MultiplayerManualSessionsListScreen>() : nullptr;
    // The list screen's own limit is used when the screen exists. The clamp keeps at least one
    // session per page and bounds the count before AskMasterServerSessions narrows it to uint8_t.
    return std::clamp(list ? list->getMaxSessionsCount : defaultListPageSize, 1, maxListPageSize);
}

void MultiplayerSession::AskMasterServerSessions(const std::string& filter, uint32_t after, int32_t count) {
    // Set before the request goes out, so the count is in place for whatever answers it.
    hostsLeftInPage = count;
    if (Velmora::QorNet* facade = Velmora::QorNet::instance.load())
        facade->GetMasterServerSessions(filter, after, static_cast<uint8_t>(count));
}

// The result points into listHostsFromMaster and is valid only while that list and its entry
// exist. Whoever needs it longer takes a copy, as JoinSessionAndSelectShip does.
const Velmora::NetSessionInfo* MultiplayerSession::FindHostFromMaster(int32_t uid) const {
    if (!listHostsFromMaster) return nullptr;
    for (const auto& s : *listHostsFromMaster)
        if (s.localUID == uid) return &s;
    return nullptr;
}

int32_t MultiplayerSession::GetIndexOfHostFromMasterFromUID(int32_t uid) const {
    if (!listHostsFromMaster) return -1;
    int32_t i = 0;
    for (const auto& s : *listHostsFromMaster) {
        if (s.localUID == uid) return i;
        ++i;
    }
    return -1;
}

// Resets the ship in place to the defaults of MultiplayerShipInfo. The object itself is kept, so
// anyone sharing the pointer sees the reset too.
void MultiplayerSession::ClearLocalPlayerShip() {
    if (!gameConfig.localPlayerShip) return;
    gameConfig.localPlayerShip->uid = -1;
    gameConfig.localPlayerShip->id = 0;
    gameConfig.localPlayerShip->localIndex = -1;
    gameConfig.localPlayerShip->save.clear();
}

void MultiplayerSession::OnSelectedManualHost(int32_t uid) {
    const Velmora::NetSessionInfo* info = FindHostFromMaster(uid);
    if (!info) return;
    isCurrQuickStartGameMode = false;
    // Without a description the earlier configuration stays and the join still goes ahead.
    if (info->customParams.size() >= 2) {
        gameConfig = GetSessionConfigFromCustomParams(info->customParams[1]);
        haveGameConfig = true;
        if (!gameConfig.localPlayerShip) gameConfig.localPlayerShip = std::make_shared<MultiplayerShipInfo>();
        // The ship, name and clan just read describe the host. They are replaced by the local
        // player's own, with the ship left unchosen until one is picked.
        ClearLocalPlayerShip();
        const std::string& name = CloudSave_UserSession::logged_player_name;
        gameConfig.localPlayerName = name.empty() ? Trl::Get("tNetDefaultPlayerName") : name;
        gameConfig.localPlayerClanId = static_cast<uint32_t>(CloudSave_UserSession::logged_clan_id);
        gameConfig.localPlayerClanTag = CloudSave_UserSession::logged_clan_tag;
    }
    JoinSessionAndSelectShip(uid);
}

void MultiplayerSession::JoinSessionAndSelectShip(int32_t uid) {
    const Velmora::NetSessionInfo* info = FindHostFromMaster(uid);
    if (!info) return;
    const int32_t hostTier = info->customParams.size() >= 2
                                 ? GetSessionTier(GetSessionConfigFromCustomParams(info->customParams[1]).localPlayerShip->id)
                                 : 0;
    constexpr int32_t d = MultiplayerConfig::shipsTierAllowedDifference;
    // If the allowed difference were 1, a host of tier 5 would give the limits 4 to 6 and one of
    // tier 0 the limits 0 to 1. The lower limit must not go negative, since OnSelectShip passes -1
    // to mean no limit.
    SetShipsTierLimits(std::max(0, hostTier - d), hostTier + d);
    ClearLocalPlayerShip();
    if (!isCurrQuickStartGameMode) {
        // A copy, because info points into the list, and the list may change while the join is
        // under way.
        const Velmora::NetSessionInfo chosen(*info);
        // Recorded before the join starts, so that a failure can tell which entry to drop.
        joiningListedSessionUID = uid;
        JoinToSession(chosen);
        return;
    }
    joinSessionAfterRestartingUID = uid;
    // In quick play the uid is remembered first; the waiting screen is shown here only when the
    // restart call returns false.
    if (!OnRestartAndJoinOtherSession(uid, true)) ShowScreen(waitForQuickStartScreen.get());
}

// Without a listed join there is nothing to rescue, so the network is simply stopped.
void MultiplayerSession::KeepListAfterFailedJoin() {
    if (joiningListedSessionUID == 0 || !listHostsFromMaster) {
        joiningListedSessionUID = 0;
        StopNetwork();
        return;
    }
    // The player goes back to the list: the other sessions stay, the one that failed goes.
    auto kept = std::move(listHostsFromMaster);
    // The list and this flag are taken aside before StopNetwork and put back after it, so that
    // they outlast the stop.
    const bool more = haveMoreHostsFromMaster;
    StopNetwork();
    const int32_t failed = joiningListedSessionUID;
    kept->remove_if([failed](const Velmora::NetSessionInfo& s) { return s.localUID == failed; });
    listHostsFromMaster = std::move(kept);
    haveMoreHostsFromMaster = more;
    // No request is pending any more. joiningListedSessionUID stays set, because
    // BackToListAfterFailedJoin needs it to know that a list is worth returning to.
    isGettingHostsFromMaster = false;
}

// Works once per failed join, as the uid is cleared on the first call. False means that nothing
// was shown and the caller has to choose the screen.
bool MultiplayerSession::BackToListAfterFailedJoin() {
    if (joiningListedSessionUID == 0) return false;
    joiningListedSessionUID = 0;
    if (!listHostsFromMaster) return false;
    ShowScreen(manualSessionsListScreen.get(), UIState::manualSessionsListScreen, MultiSessionState::nothing);
    return true;
}

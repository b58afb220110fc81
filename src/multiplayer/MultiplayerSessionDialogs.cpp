// The lobby's message box and notice box, the player's messages from the online service
// (shown one at a time on the idle start screen) with the answer to a clan invitation, and
// the profanity checks of the texts players type.
//
// Messages come from outside: what they carry is cut to bounded lengths, shown without
// text markup, passed through the profanity filter, and an invitation is answered only
// when the service itself delivered it.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "frame/ProfanityFilter.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerSession.h"
#include "online/CloudSave_UserSession.h"
#include "online/MultiplayerWWW.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Invariant.h"
#include "platform/text/Utf16.h"
#include "screens/ScreenWidgets.h"

namespace {

// A fetch of the messages at most this often (wall clock).
constexpr double playerMessagesPollSeconds = 120.0;
// The first fetch of a lobby asks at once: the last one counts as this long ago.
constexpr double firstPollAgoSeconds = 3600.0;
// Messages held for showing; later ones wait for the next fetch.
constexpr size_t maxPendingPlayerMessages = 20;
// Lengths (UTF-16 units) of what a message shows; the service's own limits are smaller.
constexpr int maxSenderNameLength = 32;
// Sender names are limited by a constant of this file, while the tag limit follows the
// configuration, so a change to the permitted tag length carries over to the message boxes.
constexpr int maxShownClanTagLength = MultiplayerConfig::clanTagLengthMax;
constexpr const char* unknownClanTag = "???";

// A message's type field is compared directly with these numbers in ShowPlayerMessage, so they
// must keep matching what arrives and cannot be renumbered freely.
enum PlayerMessageType : int32_t { inviteToClan = 2, inviteToClanAnswer = 3, removedFromClan = 4 };

// Both the length and the cut count UTF-16 units, not the bytes of the std::string, so text.size()
// is no substitute for non-ASCII names. Text at or under the limit is returned unchanged.
std::string Bounded(const std::string& text, int length) {
    return Utf16::Length(text) > length ? Utf16::Substring(text, 0, length) : text;
}

// A clan tag of a message for the box: bounded, filtered, in clan marks; "???" without one.
std::string ShownClanTag(const PlayerMessage& m) {
    // The tag is the second parameter, so at least two must be present before index 1 is read. The
    // removal notice has no size check of its own and relies on this one.
    if (m.parameters.size() < 2) return MultiplayerConfig::ClanTag(unknownClanTag);
    // Cutting comes first, so the filter judges exactly the part that will be shown. The marks go
    // on last and therefore neither count towards the limit nor pass through the filter.
    return MultiplayerConfig::ClanTag(ProfanityFilter::ReplaceBadWords(Bounded(m.parameters[1], maxShownClanTagLength)));
}

std::string ShownSender(const PlayerMessage& m) {
    return ProfanityFilter::ReplaceBadWords(Bounded(m.sender_name, maxSenderNameLength));
}

// Shared by the message box, its buttons and the notice box. A missing object or one without a
// TextMesh is skipped, so a box lacking a text still opens.
void SetBoxText(GameObject* textObject, const std::string& text) {
    if (!textObject) return;
    TextMesh* mesh = textObject->GetComponent<TextMesh>();
    if (!mesh) return;
    // Shown as text: names and tags of other players never act as markup.
    mesh->SetRichText(false);
    ScreenWidgets::Print(mesh, text);
}

}  // namespace

// ---- Message box ----

void MultiplayerSession::SetMessageBoxButton(const Ref<GameObject>& text, const char* key) {
    if (!text) return;
    // The label sits on a child of the button, so the parent is what gets switched. A label
    // without a parent is switched itself.
    GameObject* button = text->transform()->parent() ? text->transform()->parent()->gameObject() : text.get();
    // A null key means that this button is not wanted: it is hidden and its old label stays
    // untouched. A later call with a key shows it again.
    button->SetActive(key != nullptr);
    if (key) SetBoxText(text.get(), Trl::Get(key));
}

// Opens the box and returns at once; the answer arrives later through OnMessageBoxOK or
// OnMessageBoxCancel. There is one box and one stored callback, so a second call replaces the
// text, the buttons and the callback, and the earlier callback is dropped without being called.
void MultiplayerSession::ShowMessageBox(const std::string& msg, MultiMessageBoxButtons buttons,
                                        std::function<void(bool)> resultCallback) {
    ScreenWidgets::Show(messageBoxScreen.get(), true);
    SetBoxText(messageBoxText.get(), msg);
    // Each case sets all three buttons, including the ones it hides, because the box keeps the
    // state of its previous use. Yes_No, for example, gives "tYes" and "tNo" and hides the third
    // button.
    switch (buttons) {
        case MultiMessageBoxButtons::OK_Cancel:
        case MultiMessageBoxButtons::Yes_No: {
            const bool yesNo = buttons == MultiMessageBoxButtons::Yes_No;
            SetMessageBoxButton(messageBoxTextOK, yesNo ? "tYes" : "tOK");
            SetMessageBoxButton(messageBoxTextCancel, yesNo ? "tNo" : "tCancel");
            SetMessageBoxButton(messageBoxTextClose, nullptr);
            break;
        }
        // The single-button forms both use the close button and differ only in its label; the OK
        // button belongs to the two-button forms.
        case MultiMessageBoxButtons::Close:
        case MultiMessageBoxButtons::OK:
            SetMessageBoxButton(messageBoxTextOK, nullptr);
            SetMessageBoxButton(messageBoxTextCancel, nullptr);
            SetMessageBoxButton(messageBoxTextClose, buttons == MultiMessageBoxButtons::Close ? "tClose" : "tOK");
            break;
    }
    messageBoxResultCallback = std::move(resultCallback);
}

// The box is hidden before the callback runs. A callback may call ShowMessageBox again, and hiding
// afterwards would close that new box. Emptying the member first likewise keeps the callback the
// new box stores.
void MultiplayerSession::OnMessageBoxOK() {
    ScreenWidgets::Show(messageBoxScreen.get(), false);
    // Taken before the call: a second press never answers twice.
    if (auto callback = std::exchange(messageBoxResultCallback, nullptr)) callback(true);
}

void MultiplayerSession::OnMessageBoxCancel() {
    ScreenWidgets::Show(messageBoxScreen.get(), false);
    if (auto callback = std::exchange(messageBoxResultCallback, nullptr)) callback(false);
}

// ---- Notice box ----

int32_t MultiplayerSession::ShowInfoBox(const std::string& msg) {
    // The number returned identifies this showing of the one notice box. If one caller got 5 and a
    // later caller 6, HideInfoBox(5) does nothing and the newer notice stays until HideInfoBox(6).
    ScreenWidgets::Show(infoBoxScreen.get(), true);
    SetBoxText(infoBoxText.get(), msg);
    return ++currInfoBoxId;
}

void MultiplayerSession::HideInfoBox(int32_t id) {
    if (id == currInfoBoxId && infoBoxScreen && infoBoxScreen->activeSelf()) infoBoxScreen->SetActive(false);
}

// ---- Player messages ----

void MultiplayerSession::UpdateGetPlayerMessages() {
    // minValue marks a lobby that has not asked yet. Setting the last request 3600 seconds back
    // passes the 120 second test below, so the first call goes straight to the service.
    if (lastRequestPlayerMessages == DateTime::minValue)
        lastRequestPlayerMessages = DateTime::Now().addSeconds(-firstPollAgoSeconds);
    // This handle is shared with the reply to a clan invitation, so no fetch starts while either
    // request is out. Every callback of both requests must clear it, or polling would stop for
    // good.
    if (requestMessages) return;
    if (DateTime::TotalSecondsBetween(lastRequestPlayerMessages, DateTime::Now()) < playerMessagesPollSeconds) return;
    // Stamped when the request starts, not when it succeeds, so a failed fetch also waits out the
    // full interval before the next one.
    lastRequestPlayerMessages = DateTime::Now();
    Ref<MultiplayerSession> self = this;
    requestMessages = MultiplayerWWW::GetPlayerMessages(
        [self](std::vector<PlayerMessage> messages) {
            if (self) self->GetPlayerMessagesCallbackResult(std::move(messages));
        },
        [self](MultiplayerWWWErrorCode e) {
            if (self) self->GetPlayerMessagesCallbackError(e);
        });
}

void MultiplayerSession::GetPlayerMessagesCallbackResult(std::vector<PlayerMessage> messages) {
    requestMessages = nullptr;
    for (PlayerMessage& m : messages) {
        // Tested before each message, and before the duplicate check. With 18 waiting and 5 new
        // ones arriving, two are added and the other three are left out of this batch.
        if (playerMessages.size() >= maxPendingPlayerMessages) {
            Log::Warning("Net: player messages beyond " + std::to_string(maxPendingPlayerMessages) +
                         " wait for the next fetch");
            break;
        }
        // The id is compared with the messages still queued, including those just added from the
        // same batch. The check must come before the move below, which empties m.
        const bool known = std::any_of(playerMessages.begin(), playerMessages.end(),
                                       [&m](const PlayerMessage& p) { return p.id == m.id; });
        if (!known) playerMessages.push_back(std::move(m));
    }
}

// Messages already queued are kept, and nothing is retried here; the next fetch depends on the
// interval in UpdateGetPlayerMessages.
void MultiplayerSession::GetPlayerMessagesCallbackError(MultiplayerWWWErrorCode e) {
    requestMessages = nullptr;
    Log::Error("GetPlayerMessagesCallbackError: " + std::string(ToString(e)));
}

void MultiplayerSession::SetReceivedPlayerMessageCallbackResult(WWWReplyResult result) {
    Log::Info("SetReceivedPlayerMessageCallbackResult: " + std::string(ToString(result)));
}

void MultiplayerSession::SetReceivedPlayerMessageCallbackError(MultiplayerWWWErrorCode e) {
    Log::Error("SetReceivedPlayerMessageCallbackError: " + std::string(ToString(e)));
}

// Takes at most one message per call, and only on the start screen with no session activity, so a
// box never interrupts a game being set up.
void MultiplayerSession::StepShowPlayerMessages() {
    if (playerMessages.empty() || currUIState != UIState::startScreen ||
        currSessionState != MultiSessionState::nothing)
        return;
    // One box at a time: the next message waits until this one is closed.
    if (messageBoxScreen && messageBoxScreen->activeSelf()) return;
    // Moved into a local before the erase, because erasing destroys the queue's element while the
    // message is still needed for the report and the box.
    PlayerMessage message = std::move(playerMessages.front());
    playerMessages.erase(playerMessages.begin());
    Ref<MultiplayerSession> self = this;
    // Receipt is reported before the box opens and does not wait for the player's answer. The
    // handle is not kept in requestMessages, so this call does not hold up a fetch or a clan
    // reply.
    MultiplayerWWW::SetReceivedPlayerMessage(
        message.id,
        [self](WWWReplyResult r) {
            if (self) self->SetReceivedPlayerMessageCallbackResult(r);
        },
        [self](MultiplayerWWWErrorCode e) {
            if (self) self->SetReceivedPlayerMessageCallbackError(e);
        });
    ShowPlayerMessage(message);
}

// Picks the box by type. A message that fits no branch, such as an invitation for a player who is
// already in a clan, opens no box.
void MultiplayerSession::ShowPlayerMessage(const PlayerMessage& m) {
    if (m.type == removedFromClan) {
        ShowMessageBox(Trl::GetFormat("tNetRemoveFromClanByLeader", ShownClanTag(m), ShownSender(m)),
                       MultiMessageBoxButtons::Close);
    } else if (m.type == inviteToClanAnswer && m.parameters.size() >= 2) {
        // The answer arrives as text: "1" selects the accepted wording, "0" the refused one and
        // "-1" the one for an invitation that could not be accepted. Text that is no number counts
        // as 0.
        int32_t answer = 0;
        if (!Invariant::TryParseInt(m.parameters[1], answer)) answer = 0;
        const char* key = answer > 0    ? "tNetInviteToClanReplyAccepted"
                          : answer == 0 ? "tNetInviteToClanReplyRefused"
                                        : "tNetInviteToClanReplyCannotBeAccepted";
        ShowMessageBox(Trl::GetFormat(key, ShownSender(m)), MultiMessageBoxButtons::Close);
    } else if (m.type == inviteToClan && CloudSave_UserSession::logged_clan_id == 0 && m.parameters.size() >= 2) {
        // A copy is kept because the caller's message is gone by the time the player presses a
        // button. The size check above also guarantees the parameters[0] that the answer reads
        // later.
        inviteToClanMessage = m;
        Ref<MultiplayerSession> self = this;
        ShowMessageBox(Trl::GetFormat("tNetInviteToClanReceivedMessage", ShownClanTag(m), ShownSender(m)),
                       MultiMessageBoxButtons::Yes_No, [self](bool ret) {
                           if (self) self->InviteToClanReceivedMessageCallback(ret);
                       });
    }
}

// ---- Answering an invitation ----

void MultiplayerSession::InviteToClanReceivedMessageCallback(bool ret) {
    // This test must come first. Once it has passed, a set requestMessages can only be a fetch,
    // which is what the next test assumes.
    if (sendingInviteToClanReply) return;  // the answer is on its way already
    if (inviteToClanMessage && requestMessages) {
        // A fetch is still out: the invitation is asked again once it is back.
        playerMessages.insert(playerMessages.begin(), *std::exchange(inviteToClanMessage, std::nullopt));
        return;
    }
    int64_t clanId = 0;
    // The range check makes the later cast to uint32_t exact: 4294967296 would otherwise turn into
    // 0. An invitation without a usable clan id is dropped and no reply is sent.
    if (!inviteToClanMessage || !Invariant::TryParseLong(inviteToClanMessage->parameters[0], clanId) || clanId <= 0 ||
        clanId > int64_t{UINT32_MAX}) {
        inviteToClanMessage.reset();
        return;
    }
    // The service's result does not say which answer was given, so it is remembered here for
    // InviteToClanReplyCallbackResult.
    inviteToClanReply = ret;
    sendingInviteToClanReply = true;
    // The id is kept so that the reply's callbacks close this notice only, not one shown after it.
    infoBoxId = ShowInfoBox(Trl::Get("tNetClanProcessingWWWRequest"));
    Ref<MultiplayerSession> self = this;
    requestMessages = MultiplayerWWW::InviteToClanReply(
        ret, static_cast<uint32_t>(clanId), inviteToClanMessage->sender_id,
        [self](WWWReplyResult r) {
            if (self) self->InviteToClanReplyCallbackResult(r);
        },
        [self](MultiplayerWWWErrorCode e) {
            if (self) self->InviteToClanReplyCallbackError(e);
        });
}

void MultiplayerSession::InviteToClanReplyCallbackResult(WWWReplyResult result) {
    // Handle and flag are cleared together before any box opens, so fetching and answering work
    // again whatever the result was.
    requestMessages = nullptr;
    sendingInviteToClanReply = false;
    HideInfoBox(infoBoxId);
    const std::string tag = inviteToClanMessage ? ShownClanTag(*inviteToClanMessage)
                                                : MultiplayerConfig::ClanTag(unknownClanTag);
    switch (result) {
        case WWWReplyResult::InviteToClanReply_ReachedMaximumNumberOfMembers:
            ShowMessageBox(Trl::GetFormat("tNetMessageCantAcceptInviteMaxPlayersReached",
                                          std::to_string(MultiplayerConfig::GetMaxClanMembersCount())),
                           MultiMessageBoxButtons::Close);
            break;
        case WWWReplyResult::InviteToClanReply_ClanNotFound:
            ShowMessageBox(Trl::GetFormat("tNetMessageCantAcceptInviteClanNotFound", tag), MultiMessageBoxButtons::Close);
            break;
        case WWWReplyResult::OK:
            // Only an acceptance is confirmed with a box; a refusal that went through ends
            // silently.
            if (inviteToClanReply)
                ShowMessageBox(Trl::Get("tNetWWWRequestResultGenericOK"), MultiMessageBoxButtons::Close);
            break;
        default: ShowMessageBox(Trl::Get("tNetWWWRequestResultGenericError"), MultiMessageBoxButtons::Close);
    }
    inviteToClanMessage.reset();
}

// The invitation is discarded rather than queued again, so the player sees the generic error and
// is not asked a second time from here.
void MultiplayerSession::InviteToClanReplyCallbackError(MultiplayerWWWErrorCode e) {
    requestMessages = nullptr;
    sendingInviteToClanReply = false;
    HideInfoBox(infoBoxId);
    inviteToClanMessage.reset();
    Log::Error("InviteToClanReplyCallbackError: " + std::string(ToString(e)));
    ShowMessageBox(Trl::Get("tNetWWWRequestResultGenericError"), MultiMessageBoxButtons::Close);
}

// ---- Profanity checks ----

bool MultiplayerSession::FilterBadWordPlayerName(const std::string& text) {
    // True means that the text is acceptable. Clan tags and clan names go through this same
    // function, so a change here alters the rule for all three.
    return !ProfanityFilter::HasBadWord(text) && !ProfanityFilter::HasBadPunctuation(text);
}

bool MultiplayerSession::FilterBadWordClanTag(const std::string& text) { return FilterBadWordPlayerName(text); }

bool MultiplayerSession::FilterBadWordClanName(const std::string& text) { return FilterBadWordPlayerName(text); }

// Only the word check applies to this text; the punctuation rule for names is left out, so a text
// accepted here may still be refused as a clan name.
bool MultiplayerSession::FilterBadWordClanWWW(const std::string& text) { return !ProfanityFilter::HasBadWord(text); }

// Chat is never refused: the bad words are replaced and the line is passed on, unlike the checks
// above, which answer yes or no.
std::string MultiplayerSession::FilterBadWordChat(const std::string& text) { return ProfanityFilter::ReplaceBadWords(text); }

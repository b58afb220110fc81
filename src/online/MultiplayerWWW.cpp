/*
 * Sends one request to the online service per component and hands the reply to the caller's
 * callback. A static builder names the action and its parameters, CreateRequest puts them on a new
 * object, and Start runs the request: login check, cached reply, then the network. ReturnResult
 * picks the parsing and the callback by the action's name, and updates the session's name and clan
 * where the action changed them. Replies to several read actions are kept in the static
 * cachedReplies, which all requests share. The object destroys itself at the end, so a pointer
 * from a builder is good only until then.
 */
#include "online/MultiplayerWWW.h"

#include <algorithm>
#include <memory>

#include "online/CloudSave_Config.h"
#include "online/CloudSave_GameInterface.h"
#include "online/CloudSave_ServerCoroutine.h"
#include "online/CloudSave_UserSession.h"
#include "online/CloudSave_Utils.h"
#include "online/WWWwrapper.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"

// How long a cached reply answers again, and how long a request waits for the service
// (real time) before it counts as failed.
constexpr float cacheSeconds = 300.0f;
constexpr float resendDelaySeconds = 1.0f;

namespace {

using Session = CloudSave_UserSession;

// These names are both sent to the service and compared in ReturnResult and MatchesCached. An
// action that matches no branch there finishes without calling any callback.
constexpr std::string_view startingGameAction = "Multi_StartingGame";
constexpr std::string_view addScoreAction = "Multi_AddPlayerScore";
constexpr std::string_view playerScoreAction = "Multi_GetPlayerScore";
constexpr std::string_view tournamentAction = "Multi_GetTournamentInfo";
constexpr std::string_view clanMembersAction = "Multi_GetClanMembers";

std::string Flag(bool on) { return on ? "1" : "0"; }

// Joins with ";" between the values and none at the ends: 3 and 8 give "3;8", and an empty list
// gives an empty text.
template <class T>
std::string Joined(const std::vector<T>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? ";" : "") + std::to_string(values[i]);
    return text;
}

// The leaderboards' "Type": "TOTAL" for the all-time board (with no past period).
MultiplayerWWW::Params LeaderboardParams(const std::string& type, int32_t pastPeriod, bool includePlayer) {
    // The all-time board leaves out PastPeriod altogether, so the pastPeriod argument has no
    // effect for type "0".
    if (type == "0") return {{"Type", "TOTAL"}, {"IncludePlayerScore", Flag(includePlayer)}};
    return {{"Type", type}, {"PastPeriod", std::to_string(pastPeriod)}, {"IncludePlayerScore", Flag(includePlayer)}};
}

// A value of the parameters; a missing one counts as empty.
std::string Lookup(const MultiplayerWWW::Params& params, std::string_view key) {
    for (const auto& [k, v] : params)
        if (k == key) return v;
    return {};
}

// A key missing from both sides counts as equal. That is what lets two all-time boards match
// although neither has a PastPeriod.
bool SameFields(const MultiplayerWWW::Params& a, const MultiplayerWWW::Params& b,
                std::initializer_list<std::string_view> keys) {
    return std::all_of(keys.begin(), keys.end(), [&](std::string_view k) { return Lookup(a, k) == Lookup(b, k); });
}

}  // namespace

void MultiplayerWWW::Describe(TypeBuilder<MultiplayerWWW>&) {}
REGISTER_COMPONENT(MultiplayerWWW, Component)
REGISTER_TEST_RESET(MultiplayerWWW)

void MultiplayerWWW::ResetForTests() {
    // The cache and the timeout are static and would otherwise carry over from one test to the
    // next.
    cachedReplies.clear();
    requestTimeout = defaultRequestTimeout;
}

// The request gets an object of its own that survives scene changes, so an answer can still arrive
// after the screen that asked has gone. The fields are filled right after AddComponent, before
// Start reads them.
MultiplayerWWW* MultiplayerWWW::CreateRequest(const std::string& action, Params parameters, WWWReturnCallback callback,
                                              ErrorCallback errorCallback) {
    GameObject* go = GameObject::Create("MultiplayerWWW_" + action);
    Object::DontDestroyOnLoad(go);
    auto* request = go->AddComponent<MultiplayerWWW>();
    request->action = action;
    request->parameters = std::move(parameters);
    request->returnCallback = std::move(callback);
    request->errorCallback = std::move(errorCallback);
    // Only the two game reports are sent a second time after a failure; other actions report the
    // first failure to the caller.
    request->resendIfFailed = action == startingGameAction || action == addScoreAction;
    return request;
}

// ---- Builders ----

MultiplayerWWW* MultiplayerWWW::GetTournamentInfo(int32_t type, bool includePlayer, CallbackIT cb, ErrorCallback err) {
    // As in the other builders, just the callback that fits the action's kind of result is set,
    // and the rest stay empty. ReturnResult must therefore use the same member for this action.
    return CreateRequest(std::string(tournamentAction),
                         {{"Type", std::to_string(type)}, {"IncludePlayerScore", Flag(includePlayer)}},
                         {.callbackIT = std::move(cb)}, std::move(err));
}

MultiplayerWWW* MultiplayerWWW::ChangePlayerName(const std::string& name, CallbackB cb, ErrorCallback err) {
    // Cached boards may hold the old name, so the whole cache is dropped, not just one action's
    // entries.
    cachedReplies.clear();
    return CreateRequest("Multi_ChangePlayerName", {{"PlayerName", name}}, {.callbackB = std::move(cb)},
                         std::move(err));
}

MultiplayerWWW* MultiplayerWWW::SendStartingGame(bool clansOnlyGame, const std::vector<uint32_t>& playersIDs,
                                                 const std::vector<int32_t>& playersTiers, uint32_t sessionID,
                                                 uint32_t sessionKey, CallbackV cb, ErrorCallback err) {
    cachedReplies.clear();
    // The joined texts are built once and used both as fields and in the hash, so the two cannot
    // differ. The hash input has no separators: ids "3;8", tiers "1;2", session 40 and key 7 give
    // "3;81;2407". Changing the order or the format of a part changes the hash.
    const std::string ids = Joined(playersIDs), tiers = Joined(playersTiers);
    const std::string id = std::to_string(sessionID), key = std::to_string(sessionKey);
    return CreateRequest(std::string(startingGameAction),
                         {{"ClansOnlyGame", Flag(clansOnlyGame)},
                          {"PlayersIDs", ids},
                          {"PlayersTypes", tiers},
                          {"SessionID", id},
                          {"SessionKey", key},
                          {"SessionHash", CloudSave_Utils::MD5_encryptWithSalt(ids + tiers + id + key)}},
                         {.callbackV = std::move(cb)}, std::move(err));
}

MultiplayerWWW* MultiplayerWWW::SendPlayerScore(bool clansOnlyGame, bool notSetPoints, int32_t addPoints,
                                                bool notSetTournamentPoints, int32_t tournamentPoints, int32_t tier,
                                                uint32_t sessionID, uint32_t sessionKey, CallbackV cb,
                                                ErrorCallback err) {
    // A new score makes cached boards and scores stale, so they are dropped when the report is
    // built, before it is sent.
    cachedReplies.clear();
    // These four texts form the hash input in the order points, tier, session, key: 25, 2, 40 and
    // 7 give "252407". The tier travels under the name "Type".
    const std::string points = std::to_string(addPoints), type = std::to_string(tier);
    const std::string id = std::to_string(sessionID), key = std::to_string(sessionKey);
    return CreateRequest(std::string(addScoreAction),
                         {{"ClansOnlyGame", Flag(clansOnlyGame)},
                          {"NotSetPoints", Flag(notSetPoints)},
                          {"AddPoints", points},
                          {"NotSetTournamentPoints", Flag(notSetTournamentPoints)},
                          {"TournamentPoints", std::to_string(tournamentPoints)},
                          {"Type", type},
                          {"SessionID", id},
                          {"SessionKey", key},
                          {"SessionHash", CloudSave_Utils::MD5_encryptWithSalt(points + type + id + key)}},
                         {.callbackV = std::move(cb)}, std::move(err));
}

// There are no parameters, so a cached reply fits whenever the action and the logged-in account
// are the same.
MultiplayerWWW* MultiplayerWWW::GetPlayerScore(CallbackIII cb, ErrorCallback err) {
    return CreateRequest(std::string(playerScoreAction), {}, {.callbackIII = std::move(cb)}, std::move(err));
}

MultiplayerWWW* MultiplayerWWW::GetScoreLeaderboard(const std::string& type, int32_t pastPeriod, bool includePlayer,
                                                    CallbackSLII cb, ErrorCallback err) {
    return CreateRequest("Multi_GetScoreLeaderboard", LeaderboardParams(type, pastPeriod, includePlayer),
                         {.callbackSLII = std::move(cb)}, std::move(err));
}

MultiplayerWWW* MultiplayerWWW::GetScoreClanLeaderboard(const std::string& type, int32_t pastPeriod,
                                                        bool includePlayer, CallbackSLII cb, ErrorCallback err) {
    return CreateRequest("Multi_GetScoreClanLeaderboard", LeaderboardParams(type, pastPeriod, includePlayer),
                         {.callbackSLII = std::move(cb)}, std::move(err));
}

MultiplayerWWW* MultiplayerWWW::ResetAddSkuItems(CallbackB cb, ErrorCallback err) {
    return CreateRequest("ResetAddSkuItems", {}, {.callbackB = std::move(cb)}, std::move(err));
}

// The item text has the form "gold=50" or "ship=" with an encoded record, as
// GiftsFromPlayer::Refuse builds it. The callback gets false when the service answers without its
// confirmation, while the error callback covers requests that got no usable answer.
MultiplayerWWW* MultiplayerWWW::AddPlayerGift(const std::string& account, const std::string& item,
                                              const std::string& message, CallbackB cb, ErrorCallback err) {
    return CreateRequest("AddPlayerGift", {{"ReceiverAccount", account}, {"Item", item}, {"Message", message}},
                         {.callbackB = std::move(cb)}, std::move(err));
}

MultiplayerWWW* MultiplayerWWW::DonePlayerGift(const std::string& giftIds, CallbackB cb, ErrorCallback err) {
    return CreateRequest("DonePlayerGift", {{"GiftId", giftIds}}, {.callbackB = std::move(cb)}, std::move(err));
}

MultiplayerWWW* MultiplayerWWW::OnCompletedChallangeOfTheDay(int32_t challangeId, CallbackB cb, ErrorCallback err) {
    return CreateRequest("CompletedChallangeOfTheDay", {{"ChallangeId", std::to_string(challangeId)}},
                         {.callbackB = std::move(cb)}, std::move(err));
}

MultiplayerWWW* MultiplayerWWW::GetChallangeOfTheDayLeaderboard(bool includePlayer, CallbackL cb, ErrorCallback err) {
    return CreateRequest("GetChallangeOfTheDayLeaderboard", {{"IncludePlayerScore", Flag(includePlayer)}},
                         {.callbackL = std::move(cb)}, std::move(err));
}

// When this succeeds, ReturnResult also stores the new clan's id and tag in the session before it
// calls back.
MultiplayerWWW* MultiplayerWWW::CreateClan(const std::string& tag, const std::string& name,
                                           const std::string& publicWWW, const std::string& privateWWW,
                                           CallbackRCI cb, ErrorCallback err) {
    return CreateRequest("Multi_CreateClan",
                         {{"Tag", tag}, {"Name", name}, {"PublicWWW", publicWWW}, {"PrivateWWW", privateWWW}},
                         {.callbackRCI = std::move(cb)}, std::move(err));
}

MultiplayerWWW* MultiplayerWWW::ChangeClanConfig(const std::string& name, const std::string& publicWWW,
                                                 const std::string& privateWWW, CallbackR cb, ErrorCallback err) {
    return CreateRequest("Multi_ChangeClanConfig", {{"Name", name}, {"PublicWWW", publicWWW}, {"PrivateWWW", privateWWW}},
                         {.callbackR = std::move(cb)}, std::move(err));
}

// Both the id and the tag are sent on every call. The answer is not cached and leaves the
// session's own clan untouched.
MultiplayerWWW* MultiplayerWWW::GetClanInfo(uint32_t clan_id, const std::string& tag, CallbackRCI cb,
                                            ErrorCallback err) {
    return CreateRequest("Multi_GetClanInfo", {{"ClanId", std::to_string(clan_id)}, {"Tag", tag}},
                         {.callbackRCI = std::move(cb)}, std::move(err));
}

MultiplayerWWW* MultiplayerWWW::LeaveClan(CallbackR cb, ErrorCallback err) {
    return CreateRequest("Multi_LeaveClan", {}, {.callbackR = std::move(cb)}, std::move(err));
}

// Tier 0 is sent as "TOTAL", any other as its number. The cached lists are told apart by this text
// together with the clan id.
MultiplayerWWW* MultiplayerWWW::GetClanMembers(uint32_t clan_id, int32_t tier, CallbackSLII cb, ErrorCallback err) {
    return CreateRequest(std::string(clanMembersAction),
                         {{"ClanId", std::to_string(clan_id)}, {"Type", tier == 0 ? "TOTAL" : std::to_string(tier)}},
                         {.callbackSLII = std::move(cb)}, std::move(err));
}

MultiplayerWWW* MultiplayerWWW::RemovePlayerFromClan(uint32_t player_id, CallbackR cb, ErrorCallback err) {
    return CreateRequest("Multi_RemovePlayerFromClan", {{"PlayerId", std::to_string(player_id)}},
                         {.callbackR = std::move(cb)}, std::move(err));
}

MultiplayerWWW* MultiplayerWWW::SendInviteToClan(const std::string& account, CallbackR cb, ErrorCallback err) {
    return CreateRequest("Multi_SendInviteToClan", {{"InviteAccount", account}}, {.callbackR = std::move(cb)},
                         std::move(err));
}

MultiplayerWWW* MultiplayerWWW::GetPlayerMessages(CallbackPM cb, ErrorCallback err) {
    return CreateRequest("Multi_GetPlayerMessages", {}, {.callbackPM = std::move(cb)}, std::move(err));
}

MultiplayerWWW* MultiplayerWWW::SetReceivedPlayerMessage(int32_t messageId, CallbackR cb, ErrorCallback err) {
    return CreateRequest("Multi_SetReceivedPlayerMessage", {{"MessageId", std::to_string(messageId)}},
                         {.callbackR = std::move(cb)}, std::move(err));
}

// The answer given is read back from the "Accept" parameter when the reply arrives, because only
// an accepted invitation changes the session's clan.
MultiplayerWWW* MultiplayerWWW::InviteToClanReply(bool accept, uint32_t clanId, uint32_t inviteFromId, CallbackR cb,
                                                  ErrorCallback err) {
    return CreateRequest(
        "Multi_InviteToClanReply",
        {{"Accept", Flag(accept)}, {"ClanId", std::to_string(clanId)}, {"InviteFromId", std::to_string(inviteFromId)}},
        {.callbackR = std::move(cb)}, std::move(err));
}

// Nobody is called back: a failure shows up only in the log, and ReturnResult has no branch for
// this action.
MultiplayerWWW* MultiplayerWWW::SetNewsletterSetting(bool agree) {
    return CreateRequest("SetNewsletter", {{"Newsletter", Flag(agree)}}, {}, {});
}

// ---- The request's life ----

void MultiplayerWWW::CancelRequest() {
    // The callbacks are emptied so that nothing reaches the caller any more. The flag stops what
    // may still be under way: SendRoutine checks it after its wait, and Update checks it before a
    // resend.
    cancelRequest = true;
    returnCallback = {};
    errorCallback = {};
    End();
}

void MultiplayerWWW::ResetCachedReplies(std::string_view act) {
    std::erase_if(cachedReplies, [act](const CachedReply& e) { return e.action == act; });
}

void MultiplayerWWW::Start() { StartCoroutine(FirstRun()); }

void MultiplayerWWW::Update() {
    // SendRoutine raises replyRequest when a report failed, and the resend starts from here as a
    // fresh coroutine. Clearing resendIfFailed makes it the last attempt.
    if (!replyRequest || cancelRequest) return;
    replyRequest = false;
    resendIfFailed = false;
    StartCoroutine(ResendRoutine());
}

std::string MultiplayerWWW::Param(std::string_view key) const { return Lookup(parameters, key); }

void MultiplayerWWW::End() {
    if (gameObject()) Object::Destroy(gameObject());
}

// Reports but does not end the request; the routines call End themselves afterwards.
void MultiplayerWWW::ReportError(MultiplayerWWWErrorCode code) {
    Log::Error("MultiplayerWWW: ErrorCallback " + std::string(ToString(code)) + " (" + action + ")");
    if (errorCallback) errorCallback(code);
}

// Runs the checks in a fixed order: the service must be set up, then the player logged in, then
// the cache is asked, and only then is anything sent. A player who has logged out therefore gets
// an error and not a cached reply.
Routine MultiplayerWWW::FirstRun() {
    if (!CloudSave_GameInterface::instance) {
        // Waits one frame so that the error does not reach the caller in the same frame in which
        // Start ran.
        co_await NextFrame{};
        ReportError(MultiplayerWWWErrorCode::CloudSaveNotInitialized);
        End();
        co_return;
    }
    if (!Session::IsLoggedIn()) {
        co_await NextFrame{};
        ReportError(MultiplayerWWWErrorCode::CloudSaveNotLoggedIn);
        End();
        co_return;
    }
    std::string cached;
    if (FindCachedReply(cached)) {
        // A cached reply goes through the same parsing as a fresh one; the flag keeps it from
        // being stored again with a new time.
        ReturnResult(cached, true);
        End();
        co_return;
    }
    co_await SendRoutine();
}

// Clears out old entries first and then looks for a match, so an expired reply can never be
// returned.
bool MultiplayerWWW::FindCachedReply(std::string& reply) {
    const DateTime now = DateTime::Now();
    bool tournamentExpired = false;
    for (const CachedReply& e : cachedReplies) {
        int type = 0;
        if (e.action != tournamentAction || !e.obj || !CloudSave_Utils::ParseInt(Lookup(e.parameters, "Type"), type))
            continue;
        // Type 0 holds only while the present lies between its start and end dates: one running
        // from the 10th to the 14th is stale on the 15th. A higher type goes stale as soon as its
        // start date has passed. One stale entry marks the cached tournaments as a whole, and all
        // of them are erased below.
        if ((type == 0 && (now < e.obj->start_date || now > e.obj->end_date)) || (type > 0 && now > e.obj->start_date))
            tournamentExpired = true;
    }
    const float t = Time::time();
    // Entries live for cacheSeconds: one stored at 100 s still answers at 400 s and is erased
    // after that.
    std::erase_if(cachedReplies, [&](const CachedReply& e) {
        return t - e.time > cacheSeconds || (tournamentExpired && e.action == tournamentAction);
    });
    for (const CachedReply& e : cachedReplies) {
        if (!MatchesCached(e)) continue;
        // The text is copied out because the caller's callback may start a request that clears the
        // cache.
        reply = e.reply;
        return true;
    }
    return false;
}

// The account comes first, so a reply fetched under one login does not answer another. After that
// each action compares just the parameters that change its result, and an action not listed here
// is never answered from the cache.
bool MultiplayerWWW::MatchesCached(const CachedReply& e) const {
    if (e.logged_mail != Session::logged_email || e.action != action) return false;
    if (action == playerScoreAction) return true;
    if (action == "Multi_GetScoreLeaderboard" || action == "Multi_GetScoreClanLeaderboard")
        return SameFields(e.parameters, parameters, {"Type", "PastPeriod", "IncludePlayerScore"});
    if (action == clanMembersAction) return SameFields(e.parameters, parameters, {"Type", "ClanId"});
    if (action == tournamentAction) return SameFields(e.parameters, parameters, {"Type", "IncludePlayerScore"});
    if (action == "GetChallangeOfTheDayLeaderboard") return SameFields(e.parameters, parameters, {"IncludePlayerScore"});
    return false;
}

// The raw text is kept and parsed again on each use. The returned reference is good only until
// cachedReplies changes next.
MultiplayerWWW::CachedReply& MultiplayerWWW::StoreCachedReply(const std::string& reply) {
    cachedReplies.push_back({Session::logged_email, action, parameters, reply, Time::time(), nullptr});
    return cachedReplies.back();
}

Routine MultiplayerWWW::SendRoutine() {
    const Ref<MultiplayerWWW> self(this);
    Http::Pairs form = CloudSave_ServerCoroutine::SessionForm(action);
    // The request's own parameters follow the session fields in the same form.
    form.insert(form.end(), parameters.begin(), parameters.end());
    const auto www = std::make_shared<WWWwrapper>(
        CloudSave_Utils::GetUrlWithSecureProtocol(CloudSave_Config::URLtoServer()), form, Http::Pairs{},
        CloudSave_Config::maxReplyBytes);
    WWWwrapper* exchange = www.get();
    // Set anew for each attempt, so a resend gets the full waiting time again.
    const float deadline = Time::realtimeSinceStartup() + requestTimeout;
    co_await WaitWhile{[exchange, deadline] {
        return exchange->keepWaiting() && Time::realtimeSinceStartup() < deadline;
    }};
    if (!self || cancelRequest) {
        End();
        co_return;
    }
    // Still waiting after the loop means that the deadline ended it. In that case neither the
    // error nor the text of the unfinished exchange is read; both are replaced by values of our
    // own.
    const bool timedOut = www->keepWaiting();
    // The error and the text are copied before Dispose, and only the copies are used from here on.
    const std::optional<std::string> error = timedOut ? std::optional<std::string>("timed out") : www->error();
    const std::string reply = timedOut ? std::string() : www->text();
    www->Dispose();
    if (error) {
        Log::Error("MultiplayerWWW: " + action + " failed: " + *error);
        // The first failure of a report is not told to the caller. The routine returns without
        // End, which keeps the object alive for Update to start the resend. When that fails too,
        // resendIfFailed is false and the error is reported.
        if (resendIfFailed) {
            resendIfFailed = false;
            replyRequest = true;
            co_return;
        }
        ReportError(MultiplayerWWWErrorCode::ErrorConnectingServer);
        End();
        co_return;
    }
    // This only writes to the log; the reply still goes to ReturnResult, which decides whether it
    // is a failure.
    if (Utf16::ToLower(reply).find("error") != std::string::npos)
        Log::Error("MultiplayerWWW: error result: " + reply);
    // The service answered, but without the confirmation a report needs, so it is handled like a
    // failed connection and sent once more.
    if (!ReturnResult(reply, false) && resendIfFailed) {
        resendIfFailed = false;
        replyRequest = true;
        co_return;
    }
    End();
}

// Pauses briefly and sends the same action and parameters again, without repeating the login and
// cache checks of FirstRun.
Routine MultiplayerWWW::ResendRoutine() {
    Log::Info("MultiplayerWWW - resending failed request: " + action);
    co_await WaitForSeconds{resendDelaySeconds};
    co_await SendRoutine();
}

// Returns false only to ask for a resend, which can happen only for the two game reports. True
// means that the request is finished, including the cases where an error was reported.
bool MultiplayerWWW::ReturnResult(const std::string& reply, bool fromCache) {
    const WWWReturnCallback& cb = returnCallback;
    std::string errorKey, errorExt;
    // A service error on a read is an error, not an empty board (the actions that answer
    // with a flag or a result read their own failure from the reply).
    const bool read = action == playerScoreAction || action == "Multi_GetScoreLeaderboard" ||
                      action == "Multi_GetScoreClanLeaderboard" || action == tournamentAction ||
                      action == "GetChallangeOfTheDayLeaderboard" || action == clanMembersAction ||
                      action == "Multi_GetPlayerMessages";
    // This returns before any StoreCachedReply below, so replies recognised here as errors do not
    // enter the cache. For the same reason a cached reply needs no second check.
    if (!fromCache && read && CloudSave_Utils::ParseErrorCode(reply, errorKey, errorExt)) {
        ReportError(MultiplayerWWWErrorCode::ServerError);
        return true;
    }
    if (action == startingGameAction || action == addScoreAction) {
        const std::string_view marker = action == startingGameAction ? "<STARTINGGAME_OK>" : "<ADDSCORE_OK>";
        // Success needs the action's own marker in the reply. Without it, the first attempt
        // returns false and the second reports an error.
        if (reply.find(marker) == std::string::npos) {
            if (resendIfFailed) return false;
            // The resent report did not arrive either: a failure, not a success.
            ReportError(MultiplayerWWWErrorCode::ServerError);
            return true;
        }
        // The cache was cleared when the report was built, but a score read answered while the
        // report was on its way may have stored the old points again.
        if (action == addScoreAction) ResetCachedReplies(playerScoreAction);
        if (cb.callbackV) cb.callbackV();
    } else if (action == playerScoreAction) {
        if (!fromCache) StoreCachedReply(reply);
        ParseGetPlayerScore(reply);
    } else if (action == "Multi_GetScoreLeaderboard" || action == "Multi_GetScoreClanLeaderboard") {
        if (!fromCache) StoreCachedReply(reply);
        ParseGetScoreLeaderboard(reply, action == "Multi_GetScoreClanLeaderboard", true);
    } else if (action == tournamentAction) {
        if (fromCache) {
            ParseGetTournamentInfo(reply);
        } else {
            // The entry is remembered by its index and not by reference, since the cache may grow
            // or be cleared during parsing. If it held 3 entries, the index is 3; after a clearing
            // the size is 0 and nothing is written. The stored object supplies the dates that
            // FindCachedReply tests.
            const std::size_t index = cachedReplies.size();
            StoreCachedReply(reply);
            std::shared_ptr<TournamentInfo> info = ParseGetTournamentInfo(reply);
            if (index < cachedReplies.size()) cachedReplies[index].obj = std::move(info);
        }
    } else if (action == "Multi_ChangePlayerName") {
        const bool ok = reply.find("<CHANGENAME_OK>") != std::string::npos;
        // The new name is taken from the request's own parameter, and only once the service has
        // confirmed it.
        if (ok) Session::logged_player_name = Param("PlayerName");
        if (cb.callbackB) cb.callbackB(ok);
    } else if (action == "AddPlayerGift" || action == "DonePlayerGift" || action == "CompletedChallangeOfTheDay" ||
               action == "ResetAddSkuItems") {
        // The reply is lowered first, so the marker is found in any letter case.
        if (cb.callbackB) cb.callbackB(Utf16::ToLower(reply).find("<ok>") != std::string::npos);
    } else if (action == "GetChallangeOfTheDayLeaderboard") {
        if (!fromCache) StoreCachedReply(reply);
        std::vector<LeaderboardScore> rows = ParseLeaderboard(reply, false, true);
        if (cb.callbackL) cb.callbackL(std::move(rows));
    } else if (action == "Multi_CreateClan" || action == "Multi_GetClanInfo") {
        const WWWReplyResult result = ParseWWWReplyResult(reply);
        // The clan is parsed only after an OK result; otherwise the callback gets the result code
        // with no clan.
        std::shared_ptr<ClanInfo> clan = result == WWWReplyResult::OK ? ParseClanInfo(reply) : nullptr;
        // Only creating a clan changes the player's own one. Multi_GetClanInfo shares this branch
        // but may be about some other clan.
        if (clan && action == "Multi_CreateClan") {
            Session::logged_clan_id = static_cast<int32_t>(clan->clan_id);
            Session::logged_clan_tag = clan->tag;
        }
        if (cb.callbackRCI) cb.callbackRCI(result, std::move(clan));
    } else if (action == "Multi_LeaveClan") {
        const WWWReplyResult result = ParseWWWReplyResult(reply);
        // The session forgets the clan only when the service agreed; after any other result the
        // player still counts as a member.
        if (result == WWWReplyResult::OK) {
            Session::logged_clan_id = 0;
            Session::logged_clan_tag.clear();
        }
        if (cb.callbackR) cb.callbackR(result);
    } else if (action == clanMembersAction) {
        if (!fromCache) StoreCachedReply(reply);
        ParseGetScoreLeaderboard(reply, false, false);
    } else if (action == "Multi_RemovePlayerFromClan") {
        const WWWReplyResult result = ParseWWWReplyResult(reply);
        // The lists of members still hold the removed player, so the next read must go to the
        // service.
        if (result == WWWReplyResult::OK) ResetCachedReplies(clanMembersAction);
        if (cb.callbackR) cb.callbackR(result);
    } else if (action == "Multi_ChangeClanConfig" || action == "Multi_SendInviteToClan" ||
               action == "Multi_SetReceivedPlayerMessage") {
        if (cb.callbackR) cb.callbackR(ParseWWWReplyResult(reply));
    } else if (action == "Multi_InviteToClanReply") {
        const WWWReplyResult result = ParseWWWReplyResult(reply);
        // Refusing an invitation, or an answer other than OK, leaves the session's clan as it was.
        if (Param("Accept") == "1" && result == WWWReplyResult::OK) {
            // If the reply carries no readable clan, the session stays unchanged, but the cached
            // member lists are still dropped below.
            if (std::shared_ptr<ClanInfo> clan = ParseClanInfo(reply)) {
                Session::logged_clan_id = static_cast<int32_t>(clan->clan_id);
                Session::logged_clan_tag = clan->tag;
            }
            ResetCachedReplies(clanMembersAction);
        }
        if (cb.callbackR) cb.callbackR(result);
    } else if (action == "Multi_GetPlayerMessages") {
        // Messages are not stored in the cache, so each call asks the service anew.
        ParseGetPlayerMessages(reply);
    }
    return true;
}

#pragma once
// A request of the multiplayer web services of the online service (match reports, scores,
// leaderboards, tournaments, clans, messages, gifts, the challenge of the day, the reset
// of delivered items, the newsletter): one scene object "MultiplayerWWW_<action>" that
// survives scene loads and destroys itself when the request has ended. It posts the common
// fields of the account and its own, answers repeated reads of the same account from a
// reply cache for 300 s, resends the two match reports once, gives up after a time-out,
// and hands the parsed reply to its callback on the game thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/ClanInfo.h"
#include "online/LeaderboardScore.h"
#include "online/PlayerMessage.h"
#include "online/TournamentInfo.h"
#include "online/WWWReplyResult.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

template <class T> class TypeBuilder;

// The one result callback that fits a request.
struct WWWReturnCallback {
    std::function<void()> callbackV{};
    std::function<void(bool)> callbackB{};
    std::function<void(WWWReplyResult)> callbackR{};
    std::function<void(WWWReplyResult, std::shared_ptr<ClanInfo>)> callbackRCI{};
    std::function<void(std::vector<int32_t>, std::vector<int32_t>, std::vector<int32_t>)> callbackIII{};
    std::function<void(std::vector<LeaderboardScore>)> callbackL{};
    std::function<void(std::string, std::vector<LeaderboardScore>, int32_t, int32_t)> callbackSLII{};
    std::function<void(int32_t, std::shared_ptr<TournamentInfo>)> callbackIT{};
    std::function<void(std::vector<PlayerMessage>)> callbackPM{};
};

class MultiplayerWWW : public Component {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;
    using ErrorCallback = std::function<void(MultiplayerWWWErrorCode)>;
    using CallbackV = std::function<void()>;
    using CallbackB = std::function<void(bool)>;
    using CallbackR = std::function<void(WWWReplyResult)>;
    using CallbackRCI = std::function<void(WWWReplyResult, std::shared_ptr<ClanInfo>)>;
    using CallbackIII = std::function<void(std::vector<int32_t>, std::vector<int32_t>, std::vector<int32_t>)>;
    using CallbackL = std::function<void(std::vector<LeaderboardScore>)>;
    using CallbackSLII = std::function<void(std::string, std::vector<LeaderboardScore>, int32_t, int32_t)>;
    using CallbackIT = std::function<void(int32_t, std::shared_ptr<TournamentInfo>)>;
    using CallbackPM = std::function<void(std::vector<PlayerMessage>)>;

    // The builders: each makes a request and returns it (keep it to cancel it).
    static MultiplayerWWW* GetTournamentInfo(int32_t type, bool includePlayer, CallbackIT cb, ErrorCallback err = {});
    static MultiplayerWWW* ChangePlayerName(const std::string& name, CallbackB cb, ErrorCallback err = {});
    static MultiplayerWWW* SendStartingGame(bool clansOnlyGame, const std::vector<uint32_t>& playersIDs,
                                            const std::vector<int32_t>& playersTiers, uint32_t masterServerSessionID,
                                            uint32_t masterServerSessionKey, CallbackV cb = {}, ErrorCallback err = {});
    static MultiplayerWWW* SendPlayerScore(bool clansOnlyGame, bool notSetPoints, int32_t addPoints,
                                           bool notSetTournamentPoints, int32_t tournamentPoints, int32_t tier,
                                           uint32_t masterServerSessionID, uint32_t masterServerSessionKey,
                                           CallbackV cb = {}, ErrorCallback err = {});
    static MultiplayerWWW* GetPlayerScore(CallbackIII cb, ErrorCallback err = {});
    static MultiplayerWWW* GetScoreLeaderboard(const std::string& type, int32_t pastPeriod, bool includePlayer,
                                               CallbackSLII cb, ErrorCallback err = {});
    static MultiplayerWWW* GetScoreClanLeaderboard(const std::string& type, int32_t pastPeriod, bool includePlayer,
                                                   CallbackSLII cb, ErrorCallback err = {});
    // The service forgets the delivered items; `cb` (may be empty) hears whether it answered "<OK>".
    static MultiplayerWWW* ResetAddSkuItems(CallbackB cb = {}, ErrorCallback err = {});
    static MultiplayerWWW* AddPlayerGift(const std::string& account, const std::string& item,
                                         const std::string& message, CallbackB cb, ErrorCallback err = {});
    static MultiplayerWWW* DonePlayerGift(const std::string& giftIds, CallbackB cb, ErrorCallback err = {});
    static MultiplayerWWW* OnCompletedChallangeOfTheDay(int32_t challangeId, CallbackB cb, ErrorCallback err = {});
    static MultiplayerWWW* GetChallangeOfTheDayLeaderboard(bool includePlayer, CallbackL cb, ErrorCallback err = {});
    static MultiplayerWWW* CreateClan(const std::string& tag, const std::string& name, const std::string& publicWWW,
                                      const std::string& privateWWW, CallbackRCI cb, ErrorCallback err = {});
    static MultiplayerWWW* ChangeClanConfig(const std::string& name, const std::string& publicWWW,
                                            const std::string& privateWWW, CallbackR cb, ErrorCallback err = {});
    static MultiplayerWWW* GetClanInfo(uint32_t clan_id, const std::string& tag, CallbackRCI cb, ErrorCallback err = {});
    static MultiplayerWWW* LeaveClan(CallbackR cb, ErrorCallback err = {});
    static MultiplayerWWW* GetClanMembers(uint32_t clan_id, int32_t tier, CallbackSLII cb, ErrorCallback err = {});
    static MultiplayerWWW* RemovePlayerFromClan(uint32_t player_id, CallbackR cb, ErrorCallback err = {});
    static MultiplayerWWW* SendInviteToClan(const std::string& account, CallbackR cb, ErrorCallback err = {});
    static MultiplayerWWW* GetPlayerMessages(CallbackPM cb, ErrorCallback err = {});
    static MultiplayerWWW* SetReceivedPlayerMessage(int32_t messageId, CallbackR cb, ErrorCallback err = {});
    static MultiplayerWWW* InviteToClanReply(bool accept, uint32_t clanId, uint32_t inviteFromId, CallbackR cb,
                                             ErrorCallback err = {});
    static MultiplayerWWW* SetNewsletterSetting(bool agree);
    static void SetNewsletterSettingRetVoid(bool agree) { SetNewsletterSetting(agree); }

    // Ends the request at once: no callback of it runs afterwards.
    void CancelRequest();
    // Drops every cached reply of the action.
    static void ResetCachedReplies(std::string_view action);
    // A tournament block read out of any text; none without one.
    static std::shared_ptr<TournamentInfo> ParseTournamentInfo(std::string_view text);
    // The clan block of a reply; none without one.
    static std::shared_ptr<ClanInfo> ParseClanInfo(std::string_view text);
    static WWWReplyResult ParseWWWReplyResult(std::string_view text);
    static void ResetForTests();
    // How long a request waits for the service (real time) before it counts as failed.
    static constexpr float defaultRequestTimeout = 20.0f;
    static inline float requestTimeout = defaultRequestTimeout;

    void Start() override;
    void Update() override;

    std::string action;
    Params parameters;
    WWWReturnCallback returnCallback;
    ErrorCallback errorCallback;
    bool cancelRequest = false;
    bool resendIfFailed = false;
    bool replyRequest = false;

    static void Describe(TypeBuilder<MultiplayerWWW>& type);

private:
    struct CachedReply {
        std::string logged_mail;
        std::string action;
        Params parameters;
        std::string reply;
        float time = 0.0f;
        std::shared_ptr<TournamentInfo> obj;
    };

    static MultiplayerWWW* CreateRequest(const std::string& action, Params parameters, WWWReturnCallback callback,
                                         ErrorCallback errorCallback);
    Routine FirstRun();
    Routine SendRoutine();
    Routine ResendRoutine();
    // Drops expired and old entries; true (with the reply) when one answers this request.
    bool FindCachedReply(std::string& reply);
    bool MatchesCached(const CachedReply& entry) const;
    // Hands the reply to the result callback; false to ask for the resend.
    bool ReturnResult(const std::string& reply, bool fromCache);
    CachedReply& StoreCachedReply(const std::string& reply);
    void ReportError(MultiplayerWWWErrorCode code);
    void End();
    std::string Param(std::string_view key) const;

    // The reply parsers (MultiplayerWWW_Replies.cpp).
    void ParseGetPlayerScore(const std::string& reply);
    static std::vector<LeaderboardScore> ParseLeaderboard(std::string_view text, bool clanRows, bool addLocalRow);
    void ParseGetScoreLeaderboard(const std::string& reply, bool clanRows, bool addLocalRow);
    std::shared_ptr<TournamentInfo> ParseGetTournamentInfo(const std::string& reply);
    void ParseGetPlayerMessages(const std::string& reply);

    static inline std::vector<CachedReply> cachedReplies;
    bool sending = false;
};

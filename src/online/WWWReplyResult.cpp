/*
 * Translates between the service's result names and their enum values through one table indexed by
 * the value, and names the request error codes through a switch. Unrecognised input ends as
 * Unknown in both directions instead of failing.
 */
#include "online/WWWReplyResult.h"

#include <array>

namespace {

// The order must follow WWWReplyResult exactly, as the index is the enum value:
// "CreateClan_TagAlreadyExist" stands at 2. A forgotten name does not stop compilation; it shifts
// the later ones and leaves an empty text at the end.
constexpr std::array<std::string_view, 23> resultNames = {
    "Unknown",
    "OK",
    "CreateClan_TagAlreadyExist",
    "GetClanInfo_ClanNotFound",
    "ChangeClanConfig_ClanNotFound",
    "ChangeClanConfig_PlayerNotOwner",
    "LeaveClan_ClanNotFound",
    "GetClanMembers_ClanNotFound",
    "RemovePlayerFromClan_NoClan",
    "RemovePlayerFromClan_ClanNotFound",
    "RemovePlayerFromClan_NotClanOwner",
    "RemovePlayerFromClan_PlayerNotInClan",
    "SendInviteToClan_NoClan",
    "SendInviteToClan_ClanNotFound",
    "SendInviteToClan_NotClanOwner",
    "SendInviteToClan_PlayerNotFound",
    "SendInviteToClan_PlayerAlreadyInThisClan",
    "SendInviteToClan_PlayerAlreadyInOtherClan",
    "SendInviteToClan_ReachedMaximumNumberOfMembers",
    "InviteToClanReply_PlayerAlreadyInThisClan",
    "InviteToClanReply_PlayerAlreadyInOtherClan",
    "InviteToClanReply_ClanNotFound",
    "InviteToClanReply_ReachedMaximumNumberOfMembers",
};

}  // namespace

std::string_view ToString(WWWReplyResult result) {
    // A negative value turns into a huge index, so the single upper check catches it as well.
    const auto i = static_cast<std::size_t>(result);
    return i < resultNames.size() ? resultNames[i] : resultNames[0];
}

WWWReplyResult WWWReplyResultFromName(std::string_view name) {
    for (std::size_t i = 0; i < resultNames.size(); ++i)
        if (resultNames[i] == name) return static_cast<WWWReplyResult>(i);
    return WWWReplyResult::Unknown;
}

std::string_view ToString(MultiplayerWWWErrorCode code) {
    switch (code) {
        case MultiplayerWWWErrorCode::CloudSaveNotInitialized: return "CloudSaveNotInitialized";
        case MultiplayerWWWErrorCode::CloudSaveNotLoggedIn: return "CloudSaveNotLoggedIn";
        case MultiplayerWWWErrorCode::ErrorConnectingServer: return "ErrorConnectingServer";
        case MultiplayerWWWErrorCode::ServerError: return "ServerError";
    }
    // Reached by a number cast to the enum that is none of the four codes.
    return "Unknown";
}

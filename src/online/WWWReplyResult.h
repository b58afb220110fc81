#pragma once
// The answer of the clan and message actions of the online service, by member name in the
// reply's RESULT block; and why a multiplayer web request could not be made.
#include <cstdint>
#include <string_view>

enum class WWWReplyResult : int32_t {
    Unknown = 0,
    OK,
    CreateClan_TagAlreadyExist,
    GetClanInfo_ClanNotFound,
    ChangeClanConfig_ClanNotFound,
    ChangeClanConfig_PlayerNotOwner,
    LeaveClan_ClanNotFound,
    GetClanMembers_ClanNotFound,
    RemovePlayerFromClan_NoClan,
    RemovePlayerFromClan_ClanNotFound,
    RemovePlayerFromClan_NotClanOwner,
    RemovePlayerFromClan_PlayerNotInClan,
    SendInviteToClan_NoClan,
    SendInviteToClan_ClanNotFound,
    SendInviteToClan_NotClanOwner,
    SendInviteToClan_PlayerNotFound,
    SendInviteToClan_PlayerAlreadyInThisClan,
    SendInviteToClan_PlayerAlreadyInOtherClan,
    SendInviteToClan_ReachedMaximumNumberOfMembers,
    InviteToClanReply_PlayerAlreadyInThisClan,
    InviteToClanReply_PlayerAlreadyInOtherClan,
    InviteToClanReply_ClanNotFound,
    InviteToClanReply_ReachedMaximumNumberOfMembers,
};

enum class MultiplayerWWWErrorCode : int32_t {
    CloudSaveNotInitialized = 0,  // no game adapter
    CloudSaveNotLoggedIn = 1,
    ErrorConnectingServer = 2,    // the transfer failed or timed out
    ServerError = 3,              // the service answered with an error reply, or without its marker
};

// The member's name as the reply writes it ("OK"); and the member a name stands for
// (Unknown for any other text, letter case counting).
std::string_view ToString(WWWReplyResult result);
WWWReplyResult WWWReplyResultFromName(std::string_view name);
std::string_view ToString(MultiplayerWWWErrorCode code);

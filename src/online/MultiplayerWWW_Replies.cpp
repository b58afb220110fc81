// The reply parsers of the multiplayer web services: result and clan blocks, the player's
// score, leaderboard rows, tournaments and player messages. A block's fields are
// comma-separated key=value pairs (keys upper-cased); a numeric field counts only when its
// value parses; Base64 values are UTF-8 text.
#include <charconv>

#include "frame/Trl.h"
#include "multiplayer/MultiplayerConfig.h"
#include "online/CloudSave_UserSession.h"
#include "online/CloudSave_Utils.h"
#include "online/MultiplayerWWW.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"
#include "state/ShipData.h"

namespace {

using Session = CloudSave_UserSession;
using Fields = std::vector<std::pair<std::string, std::string>>;

// A block's fields in order (a later duplicate key overwrites, in place of the earlier).
Fields BlockFields(std::string_view block) {
    Fields fields;
    for (const std::string& pair : StringUtil::Split(block, ',')) {
        // The split is at the first "=", so Base64 padding stays in the value: "NAME=QQ==" gives
        // "QQ==". A pair without "=" becomes a key with an empty value.
        const std::size_t eq = pair.find('=');
        std::string key = Utf16::ToUpper(StringUtil::Trim(std::string_view(pair).substr(0, eq)));
        std::string value = eq == std::string::npos ? std::string() : StringUtil::Trim(std::string_view(pair).substr(eq + 1));
        // Empty pieces, such as the one after a trailing comma, and pairs like "=5" are dropped
        // here.
        if (key.empty()) continue;
        // The earlier entry is erased and the new one appended, so the key takes its last
        // position: "A=1,B=2,A=3" yields B=2, then A=3. Parsers whose keys share a target depend
        // on this order.
        std::erase_if(fields, [&](const auto& f) { return f.first == key; });
        fields.emplace_back(std::move(key), std::move(value));
    }
    return fields;
}

// Leaves `out` untouched on failure, so callers may pass a field directly and keep its default
// when the value is unreadable.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use and still reports success for "12abc";
    // comparing `end` with the end of the text rejects such partial numbers. An unsigned T also
    // refuses "-1".
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    out = value;
    return true;
}

// Text that can't be decoded becomes an empty string, which callers treat like a missing field.
std::string FromBase64(const std::string& value) {
    std::string decoded;
    return CloudSave_Utils::DecodeBase64(value, decoded) ? decoded : std::string();
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string NoName(uint32_t id) { return Trl::GetFormat("tNetLeaderboardPlayerNoName", std::to_string(id)); }

// The integer after `marker` up to the next ">"; 0 when absent or not a number.
int32_t IntAfter(std::string_view text, std::string_view marker) {
    int value = 0;
    return CloudSave_Utils::GetIntValueOfTag(text, marker, value) ? value : 0;
}

// An empty or unreadable date becomes the current time, so a date field that is present gets a
// value in any case.
DateTime DateOf(const std::string& value) {
    DateTime date;
    return DateTime::TryParse(value, date) ? date : DateTime::Now();
}

}  // namespace

WWWReplyResult MultiplayerWWW::ParseWWWReplyResult(std::string_view text) {
    std::string block;
    if (!CloudSave_Utils::GetValueInsideTag(text, "RESULT", block)) return WWWReplyResult::Unknown;
    return WWWReplyResultFromName(block);
}

// Keys not listed here are ignored, and fields absent from the block keep ClanInfo's defaults. The
// tag is taken as plain text, while the name and both texts are Base64, which keeps commas in them
// from splitting the block.
std::shared_ptr<ClanInfo> MultiplayerWWW::ParseClanInfo(std::string_view text) {
    std::string block;
    if (!CloudSave_Utils::GetValueInsideTag(text, "CLAN_INFO", block)) return nullptr;
    auto clan = std::make_shared<ClanInfo>();
    for (const auto& [key, value] : BlockFields(block)) {
        if (key == "CLAN_ID") ParseNumber(value, clan->clan_id);
        else if (key == "OWNER_ID") ParseNumber(value, clan->owner_id);
        else if (key == "TAG") clan->tag = value;
        else if (key == "NAME") clan->name = FromBase64(value);
        else if (key == "PUBLIC_WWW") clan->public_www = FromBase64(value);
        else if (key == "PRIVATE_WWW") clan->private_www = FromBase64(value);
    }
    return clan;
}

void MultiplayerWWW::ParseGetPlayerScore(const std::string& reply) {
    // Slot 0 holds the total, the last slot the tournament and those between the tiers. Were the
    // constant 10, n would be 12: POINTS_TOTAL goes to slot 0, POINTS_3 to slot 3,
    // POINTS_TOURNAMENT to slot 11.
    const std::size_t n = static_cast<std::size_t>(ShipData::tierScoreMultiBattleships + 2);
    std::vector<int32_t> games(n, 0), points(n, 0), positions(n, 0);
    std::string block;
    const bool none = reply.find("<NO_SCORE_PLAYER>") != std::string::npos ||
                      reply.find("<NO_SCORE_CLAN>") != std::string::npos;
    // The player's block is tried first and the clan's when there is none. With a "no score"
    // marker or neither block the arrays stay zero.
    if (!none && (CloudSave_Utils::GetValueInsideTag(reply, "SCORE_PLAYER", block) ||
                  CloudSave_Utils::GetValueInsideTag(reply, "SCORE_CLAN", block))) {
        for (const auto& [key, value] : BlockFields(block)) {
            int32_t v = 0;
            if (!ParseNumber(value, v)) continue;
            for (auto [prefix, array] : {std::pair<std::string_view, std::vector<int32_t>*>{"GAMES_", &games},
                                         {"POINTS_", &points},
                                         {"POSITION_", &positions}}) {
                // The prefixes exclude one another, so the first match settles the field. Both
                // breaks end this inner loop: one drops a field with a bad index, the other
                // follows a stored value.
                if (!StartsWith(key, prefix)) continue;
                const std::string_view rest = std::string_view(key).substr(prefix.size());
                std::size_t index = 0;
                // Slot 0 can be written by the name TOTAL alone; a numeric suffix of 0, one beyond
                // the arrays or an unreadable one is refused before the write.
                if (rest == "TOTAL") index = 0;
                else if (rest == "TOURNAMENT") index = n - 1;
                else if (!ParseNumber(rest, index) || index == 0 || index >= n) break;
                (*array)[index] = v;
                break;
            }
        }
    }
    // Runs for an empty score too, so the requester still gets its answer, with three arrays of n
    // zeros.
    if (returnCallback.callbackIII) returnCallback.callbackIII(std::move(games), std::move(points), std::move(positions));
}

// Rows keep the order of the reply. For clan rows `account_id` carries the clan id and
// `playerName` the tag or name, whichever field comes later in the block.
std::vector<LeaderboardScore> MultiplayerWWW::ParseLeaderboard(std::string_view text, bool clanRows, bool addLocalRow) {
    std::vector<LeaderboardScore> rows;
    const uint32_t localId = static_cast<uint32_t>(clanRows ? Session::logged_clan_id : Session::logged_account_id);
    bool haveLocal = false;
    for (const std::string& block : CloudSave_Utils::GetValuesInsideTags(text, clanRows ? "SCORE_CLAN" : "SCORE_PLAYER")) {
        LeaderboardScore row;
        for (const auto& [key, value] : BlockFields(block)) {
            if (key == "ACCOUNT_ID" || key == "CLAN_ID") ParseNumber(value, row.account_id);
            else if (key == "NAME") row.playerName = FromBase64(value);
            else if (key == "TAG") row.playerName = value;
            else if (StartsWith(key, "GAMES_")) ParseNumber(value, row.gamesCnt);
            else if (StartsWith(key, "POINTS")) ParseNumber(value, row.points);
            else if (StartsWith(key, "POSITION")) ParseNumber(value, row.position);
        }
        // An id of 0 means it was missing or unreadable; such a row can't be matched to anyone and
        // is left out.
        if (row.account_id == 0) continue;
        if (!clanRows && row.playerName.empty()) row.playerName = NoName(row.account_id);
        if (row.account_id == localId) haveLocal = true;
        rows.push_back(std::move(row));
    }
    // Appends the local player or clan when the reply didn't list it, with an id and a name but
    // default games, points and position. A local id of 0 means there is nobody to add.
    if (addLocalRow && !haveLocal && localId != 0) {
        LeaderboardScore local;
        local.account_id = localId;
        if (clanRows) {
            local.playerName = Session::logged_clan_tag;
        } else {
            local.playerName = Session::logged_player_name.empty() ? NoName(localId) : Session::logged_player_name;
            if (Session::logged_clan_id != 0)
                local.playerName = MultiplayerConfig::AddClanToName(local.playerName, Session::logged_clan_tag);
        }
        rows.push_back(std::move(local));
    }
    return rows;
}

void MultiplayerWWW::ParseGetScoreLeaderboard(const std::string& reply, bool clanRows, bool addLocalRow) {
    std::string kind;
    // The kind is the text between the first "LEADERBOARD" and the next ">": "<LEADERBOARD3>"
    // gives "3", "<LEADERBOARDTotal>" gives "0". Without the word it stays empty.
    if (const std::size_t at = reply.find("LEADERBOARD"); at != std::string::npos) {
        const std::size_t from = at + std::string_view("LEADERBOARD").size();
        const std::size_t end = reply.find('>', from);
        kind = reply.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (Utf16::ToUpper(kind) == "TOTAL") kind = "0";
    }
    std::vector<LeaderboardScore> rows = ParseLeaderboard(reply, clanRows, addLocalRow);
    const int32_t min = IntAfter(reply, "<PAST_PERIOD_MIN="), max = IntAfter(reply, "<PAST_PERIOD_MAX=");
    if (returnCallback.callbackSLII) returnCallback.callbackSLII(kind, std::move(rows), min, max);
}

std::shared_ptr<TournamentInfo> MultiplayerWWW::ParseTournamentInfo(std::string_view text) {
    std::string block;
    if (!CloudSave_Utils::GetValueInsideTag(text, "TOURNAMENT", block)) return nullptr;
    auto info = std::make_shared<TournamentInfo>();
    for (const auto& [key, value] : BlockFields(block)) {
        if (key == "TYPE") ParseNumber(value, info->type);
        else if (key == "ID") ParseNumber(value, info->tournament_id);
        else if (key == "NAME") info->official_name = FromBase64(value);
        else if (key == "START_DATE") info->start_date = DateOf(value);
        else if (key == "END_DATE") info->end_date = DateOf(value);
        else if (key == "MIN_TYPE") ParseNumber(value, info->min_type);
        else if (key == "MAX_TYPE") ParseNumber(value, info->max_type);
        else if (key == "PRIZE_1") info->prize_1 = FromBase64(value);
        else if (key == "PRIZE_2") info->prize_2 = FromBase64(value);
        else if (key == "PRIZE_3") info->prize_3 = FromBase64(value);
        else if (key == "ISACTIVE" || key == "ISFINISHED") {
            // An unreadable value leaves v at 0, so the flag becomes false; "1" sets it.
            int32_t v = 0;
            ParseNumber(value, v);
            (key == "ISACTIVE" ? info->isactive : info->isfinished) = v > 0;
        } else if (key == "LEADERBOARD") {
            // The board is itself tagged text, packed in Base64 so that its commas don't split the
            // block. The player's own row is looked up in the whole text, not just the tournament
            // block, and appended behind the others.
            std::string board = FromBase64(value);
            std::string own;
            if (CloudSave_Utils::GetValueInsideTag(text, "SCORE_PLAYER", own))
                board += "<SCORE_PLAYER>" + own + "</SCORE_PLAYER>";
            // Whether a local row is added depends on `info->type`, so TYPE has to precede
            // LEADERBOARD in the block; otherwise the default type decides.
            info->leaderboard = ParseLeaderboard(board, false, info->type == 0);
        }
    }
    return info;
}

// Returns the same shared object the callback received, so a change made through one is seen
// through the other.
std::shared_ptr<TournamentInfo> MultiplayerWWW::ParseGetTournamentInfo(const std::string& reply) {
    std::shared_ptr<TournamentInfo> info = ParseTournamentInfo(reply);
    if (!info) {
        // Without a tournament block the type comes from the request's own parameter, so the
        // callback can tell which type it got no tournament for.
        int type = 0;
        CloudSave_Utils::ParseInt(Param("Type"), type);
        if (returnCallback.callbackIT) returnCallback.callbackIT(type, nullptr);
        return nullptr;
    }
    if (returnCallback.callbackIT) returnCallback.callbackIT(info->type, info);
    return info;
}

// Besides filling the list, this updates the session and the reply cache, and does so before the
// callback runs, so the callback already sees the new clan state.
void MultiplayerWWW::ParseGetPlayerMessages(const std::string& reply) {
    std::vector<PlayerMessage> messages;
    for (const std::string& block : CloudSave_Utils::GetValuesInsideTags(reply, "PLAYER_MESSAGE")) {
        PlayerMessage m;
        for (const auto& [key, value] : BlockFields(block)) {
            if (key == "ID") ParseNumber(value, m.id);
            else if (key == "TYPE") ParseNumber(value, m.type);
            else if (key == "SENDER_ID") ParseNumber(value, m.sender_id);
            else if (key == "SENDER_NAME") m.sender_name = FromBase64(value);
            else if (key == "MESSAGE") m.message = FromBase64(value);
            else if (key == "ADD_DATE") m.add_date = DateOf(value);
            else if (key == "PARAMS") {
                const std::string params = FromBase64(value);
                if (!params.empty()) m.parameters = StringUtil::Split(params, ';');
            }
        }
        // These checks wait until the whole block is read, because the sender id, type and
        // parameters may come in any order.
        if (m.sender_name.empty()) m.sender_name = NoName(m.sender_id);
        int32_t n = 0;
        // A type 3 message with a positive second parameter makes cached member lists stale: "7;1"
        // drops them, while "7;0" or "7" leaves them.
        if (m.type == 3 && m.parameters.size() > 1 && ParseNumber(m.parameters[1], n) && n > 0)
            ResetCachedReplies("Multi_GetClanMembers");
        // A type 4 message counts when its first parameter is the current clan: with clan 42, "42"
        // clears the id and tag and "17" changes nothing. With the id at 0, clan leaderboards no
        // longer get a local row.
        if (m.type == 4 && !m.parameters.empty() && m.parameters[0] == std::to_string(Session::logged_clan_id)) {
            Session::logged_clan_id = 0;
            Session::logged_clan_tag.clear();
            ResetCachedReplies("Multi_GetClanMembers");
        }
        messages.push_back(std::move(m));
    }
    if (returnCallback.callbackPM) returnCallback.callbackPM(std::move(messages));
}

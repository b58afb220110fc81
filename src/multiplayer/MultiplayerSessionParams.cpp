// What a session advertises about itself: the four custom parameters of its session info
// (host name, match description, host account, barred accounts), their reading, the
// filter of quick play and LAN discovery, and the join refusals built from them.
#include "multiplayer/MultiplayerSession.h"

#include <charconv>
#include <cstdlib>
#include <vector>

#include "multiplayer/JoinRefusalSnapshot.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "net/NetSessionInfo.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/ToInt.h"
#include "platform/log/Log.h"
#include "state/Player.h"

namespace {

// Positions of the custom parameters and of the description's fields.
constexpr size_t paramHostName = 0, paramDescription = 1, paramHostAccount = 2, paramBanned = 3;
// These positions are the layout of the description text. GetSessionCustomParams and
// GetSessionManualSearchCustomParams write by them and GetSessionConfigFromCustomParams reads by
// them, so moving one changes what every peer reads. A new field belongs at the end, with
// descriptionFields raised to match.
constexpr size_t fieldShip = 0, fieldMap = 1, fieldPlayers = 2, fieldGameType = 3, fieldTier = 4,
                 fieldTierDifference = 5, fieldTierMask = 6, fieldOne = 7, fieldQuickPlay = 8, fieldTimeLimit = 9,
                 fieldReserved = 10, fieldClansOnly = 11, fieldClanId = 12, fieldClanTag = 13, fieldMortars = 14;
// Both writers emit fifteen fields. The reader insists only on the first four (ship, map, players,
// game type) and treats the others as optional.
constexpr size_t descriptionFields = 15, minDescriptionFields = 4;

// Empty pieces are kept, so positions stay meaningful: "a,,b" gives three parts with an empty one
// in the middle, and an empty text gives one empty part, not none.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

// A decimal of the description; a field that is no number reads as 0, so that a garbled
// session cannot disturb the lobby.
int64_t ReadNumber(const std::string& text) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits: "12" reads as 12 and "-1" as -1, but "12x", an
    // empty text or a value beyond 64 bits reads as 0.
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Stricter than ReadNumber, because an account id must not turn into 0 by accident. Empty, signed,
// overlong and partly numeric texts all give false. After "12x" the value may already hold 12, so
// callers use it only when the result is true.
bool ReadUnsigned(const std::string& text, uint32_t& value) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string Flag(bool b) { return b ? "1" : "0"; }

// The comma goes before each field but the first, so an empty field still holds its place between
// two commas.
std::string Join(const std::vector<std::string>& fields) {
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i) text += (i ? "," : "") + fields[i];
    return text;
}

// The account ids in the session parameters are 32 bits wide, so the logged account is brought to
// the same width before it is compared.
uint32_t LoggedAccount() { return static_cast<uint32_t>(CloudSave_UserSession::logged_account_id); }

}  // namespace

// Writes the description a host advertises. Without a chosen ship the ship field is 0, and the
// tier is worked out from that same id.
std::string MultiplayerSession::GetSessionCustomParams(const MultiplayerGameConfig& gameConfig, bool quickStart) {
    const int32_t ship = gameConfig.localPlayerShip ? gameConfig.localPlayerShip->id : 0;
    std::vector<std::string> f(descriptionFields);
    f[fieldShip] = std::to_string(ship);
    f[fieldMap] = std::to_string(gameConfig.map);
    f[fieldPlayers] = std::to_string(gameConfig.playersCount);
    f[fieldGameType] = std::to_string(ToInt(gameConfig.gameType));
    // The five fields from the tier to the quick-play flag are not read back by
    // GetSessionConfigFromCustomParams. FilterSession works out the tier again from the ship id
    // instead.
    f[fieldTier] = std::to_string(GetSessionTier(ship));
    f[fieldTierDifference] = std::to_string(MultiplayerConfig::shipsTierAllowedDifference);
    f[fieldTierMask] = std::to_string(Player::GetShipsTiersMasksAvailableForMultiplayer());
    f[fieldOne] = "1";
    f[fieldQuickPlay] = Flag(quickStart);
    f[fieldTimeLimit] = std::to_string(gameConfig.timeLimit);
    f[fieldReserved] = Flag(gameConfig.reservedGame);
    f[fieldClansOnly] = Flag(gameConfig.clansOnlyGame);
    f[fieldClanId] = std::to_string(gameConfig.localPlayerClanId);
    f[fieldClanTag] = gameConfig.localPlayerClanTag;
    f[fieldMortars] = Flag(gameConfig.useMortars);
    return Join(f);
}

// The request of the manual search, in the same fifteen-field layout as a host's description.
// Ship, map, players, game type, tier, tier difference, time limit and mortars stay at "-1"; only
// the player's tier masks, the clan and the fixed flags get values.
std::string MultiplayerSession::GetSessionManualSearchCustomParams() {
    std::vector<std::string> f(descriptionFields, "-1");
    f[fieldTierMask] = std::to_string(Player::GetShipsTiersMasksAvailableForMultiplayer());
    f[fieldOne] = "1";
    f[fieldQuickPlay] = f[fieldReserved] = f[fieldClansOnly] = "0";
    f[fieldClanId] = std::to_string(static_cast<uint32_t>(CloudSave_UserSession::logged_clan_id));
    f[fieldClanTag] = CloudSave_UserSession::logged_clan_tag;
    return Join(f);
}

MultiplayerGameConfig MultiplayerSession::GetSessionConfigFromCustomParams(const std::string& parameters) {
    MultiplayerGameConfig config;
    // Set before the length check, so that even a text that is too short yields a ship object.
    // FilterSession and JoinSessionAndSelectShip dereference it without asking. Only its id is
    // filled from the text; index, uid and record line keep their defaults.
    config.localPlayerShip = std::make_shared<MultiplayerShipInfo>();
    const std::vector<std::string> f = Split(parameters, ',');
    if (f.size() < minDescriptionFields) {
        Log::Error("Net: GetSessionConfigFromCustomParams - not enough params");
        return config;
    }
    config.localPlayerShip->id = static_cast<int32_t>(ReadNumber(f[fieldShip]));
    config.map = static_cast<int32_t>(ReadNumber(f[fieldMap]));
    config.playersCount = static_cast<int32_t>(ReadNumber(f[fieldPlayers]));
    config.gameType = static_cast<eMultiGameType>(ReadNumber(f[fieldGameType]));
    // A shorter description is accepted: with nine fields, for example, the time limit and all
    // that follows keep the defaults of MultiplayerGameConfig.
    auto has = [&](size_t field) { return f.size() > field; };
    if (has(fieldTimeLimit)) config.timeLimit = static_cast<int32_t>(ReadNumber(f[fieldTimeLimit]));
    if (has(fieldReserved)) config.reservedGame = ReadNumber(f[fieldReserved]) != 0;
    if (has(fieldClansOnly)) config.clansOnlyGame = ReadNumber(f[fieldClansOnly]) != 0;
    if (has(fieldClanId)) config.localPlayerClanId = static_cast<uint32_t>(ReadNumber(f[fieldClanId]));
    if (has(fieldClanTag)) config.localPlayerClanTag = f[fieldClanTag];
    if (has(fieldMortars)) config.useMortars = ReadNumber(f[fieldMortars]) != 0;
    return config;
}

// Decides whether an advertised session suits the player's own description. Map and the reserved
// flag are not compared. A session without a description parameter never matches.
bool MultiplayerSession::FilterSession(const Velmora::NetSessionInfo& session, const std::string& filter) {
    if (session.customParams.size() <= paramDescription) return false;
    const MultiplayerGameConfig s = GetSessionConfigFromCustomParams(session.customParams[paramDescription]);
    const MultiplayerGameConfig p = GetSessionConfigFromCustomParams(filter);
    if (s.playersCount != p.playersCount || s.gameType != p.gameType || s.timeLimit != p.timeLimit) return false;
    // A clans-only session needs a player with a clan; which clan it is does not matter here.
    if (s.clansOnlyGame && p.localPlayerClanId == 0) return false;
    // This works one way only: a player who wants clans only is not given an open session, while a
    // clan member who did not ask for it may still get a clans-only one.
    if (p.clansOnlyGame && !s.clansOnlyGame) return false;
    if (s.useMortars != p.useMortars) return false;
    // Both tiers come from the ship ids. If the allowed difference were 1, a host of tier 4 would
    // match a player of tier 5 but not one of tier 6.
    const int difference = GetSessionTier(s.localPlayerShip->id) - GetSessionTier(p.localPlayerShip->id);
    return std::abs(difference) <= MultiplayerConfig::shipsTierAllowedDifference;
}

// Gives ids as "12;40", or an empty text when there is no list or it has no entries. The order is
// kept, which decides who remains when GetSessionInfoForMasterServer shortens the text.
std::string MultiplayerSession::GetBannedPlayersCustomParamsList() {
    std::string list;
    if (!Player::netBannedPlayersIDs) return list;
    for (const uint32_t id : *Player::netBannedPlayersIDs) list += (list.empty() ? "" : ";") + std::to_string(id);
    return list;
}

bool MultiplayerSession::IsPlayerUIDOnBannedPlayersCustomParamsList(const std::string& bannedList, uint32_t uid) {
    if (bannedList.empty()) return false;
    for (const std::string& entry : Split(bannedList, ';')) {
        uint32_t id = 0;
        // Whole numbers are compared, so account 4 is not found in "40". An entry that does not
        // read is passed over and the search goes on: "12;;x7;40" bars 12 and 40.
        if (ReadUnsigned(entry, id) && id == uid) return true;
    }
    return false;
}

// The bar works in both directions: the player has barred the host, or the host's list names the
// logged account. A missing or unreadable host id skips the first check, and a missing list bars
// nobody.
bool MultiplayerSession::IsSessionBannedFromJoin(const Velmora::NetSessionInfo& sessionInfo) {
    const auto& params = sessionInfo.customParams;
    uint32_t host = 0;
    if (params.size() > paramHostAccount && ReadUnsigned(params[paramHostAccount], host) &&
        Player::IsNetBannedPlayerID(host))
        return true;
    return params.size() > paramBanned && IsPlayerUIDOnBannedPlayersCustomParamsList(params[paramBanned], LoggedAccount());
}

// The ban is tested before the clan rule, so a barred player gets PlayerBanned even when the
// clans-only check would refuse too. Without a match snapshot the clan rule is not applied.
int32_t MultiplayerSession::CheckCustomRefuseJoiningPlayer(const Velmora::NetSessionInfo& sessionInfo,
                                                           uint32_t playerUID, uint32_t playerClanId,
                                                           const JoinRefusalSnapshot* match) {
    const auto& params = sessionInfo.customParams;
    if (params.size() > paramBanned && IsPlayerUIDOnBannedPlayersCustomParamsList(params[paramBanned], playerUID))
        return static_cast<int32_t>(JoinCustomRefuse::PlayerBanned);
    if (match && !match->CanPlayerJoinClansOnlyGame(playerClanId))
        return static_cast<int32_t>(JoinCustomRefuse::ClansOnlyGameFull);
    return static_cast<int32_t>(JoinCustomRefuse::None);
}

std::function<int32_t(const Velmora::NetSessionInfo&, uint32_t, uint32_t)> MultiplayerSession::JoinRefusalCallback(
    std::shared_ptr<const JoinRefusalSnapshot> match) {
    // The callback shares ownership of the snapshot and captures nothing of the lobby, so the
    // snapshot lives as long as any copy of the callback.
    return [match = std::move(match)](const Velmora::NetSessionInfo& info, uint32_t uid, uint32_t clanId) {
        return CheckCustomRefuseJoiningPlayer(info, uid, clanId, match.get());
    };
}

// Shortens the barred list for the master server in a copy; the caller's session info keeps the
// full list.
Velmora::NetSessionInfo MultiplayerSession::GetSessionInfoForMasterServer(const Velmora::NetSessionInfo& sessionInfo) {
    Velmora::NetSessionInfo copy;
    copy.Copy(sessionInfo);
    if (copy.customParams.size() > paramBanned) {
        std::string& list = copy.customParams[paramBanned];
        size_t at = std::string::npos, from = 0;
        for (int32_t n = 0; n < MultiplayerConfig::maxBannedPlayersSendToMaster; ++n) {
            // Each round moves to the next separator, and the text is cut at the last one found.
            // With a maximum of 2, "5;6;7" has its second separator at 3 and becomes "5;6"; "5;6"
            // runs out of separators, which leaves it whole.
            at = list.find(';', from);
            if (at == std::string::npos) break;
            from = at + 1;
        }
        if (at != std::string::npos) list.resize(at);
    }
    return copy;
}

/*
 * Answers questions about party numbers from static tables, the marks of the parties played and
 * the friend pairs, which outlive a scene's component. The friend table is built by the first
 * Awake or SetFriend that finds it empty, and a read before that gives the party itself. Radar
 * colours and flag materials share PartyToFlagIndex, which in a match swaps a net player's party
 * for one that stands for its team or its relation to the local player. Numbers are range-checked
 * before they index a table.
 */
#include "state/Party.h"

#include <algorithm>

#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "state/Player.h"
#include "state/Upgrade.h"

namespace {
bool IsParty(int p) { return p >= 0 && p < partyCount; }

// The position is the party number, so the order must follow eParty: 17 gives "netPlayer1", 46
// gives "netPlayer5". A missing entry would leave a null pointer at the end, which GetName and
// EnumName would turn into a string.
constexpr std::array<const char*, partyCount> partyNames = {
    "player",     "british",    "spain",      "french",     "denmark",    "netherland", "usa",
    "portugal",   "haiti",      "venezuela",  "colombia",   "mexico",     "panama",     "cannibal",
    "whiteFlag",  "smugglers",  "freelancer", "netPlayer1", "netPlayer2", "netPlayer3", "netPlayer4",
    "wic",        "pirate1",    "pirate2",    "pirate3",    "pirate4",    "pirate5",    "pirate6",
    "pirate7",    "p8",         "p9",         "p10",        "p11",        "p12",        "p13",
    "p14",        "p15",        "p16",        "p17",        "p18",        "p19",        "p20",
    "p21",        "p22",        "p23",        "lastPirate", "netPlayer5", "netPlayer6", "netPlayer7",
    "netPlayer8", "netPlayer9", "netPlayer10",
};

std::array<eRadarColor, 57> MakeColors() {
    std::array<eRadarColor, 57> c{};
    // Red is the default, so pirates, nations and the net parties from netPlayer3 on show as
    // enemies without an entry of their own.
    c.fill(eRadarColor::red);
    c[playerParty] = eRadarColor::white;
    c[whiteFlagParty] = c[smugglersParty] = eRadarColor::green;
    c[ToInt(eParty::freelancer)] = c[ToInt(eParty::netPlayer1)] = eRadarColor::white;
    c[ToInt(eParty::netPlayer2)] = eRadarColor::blue;
    return c;
}
}  // namespace

const std::array<eRadarColor, 57> Party::color = MakeColors();

void Party::Awake() {
    instance = this;
    // Each new component wipes the marks set by SetPlayer, while the friend pairs survive a change
    // of scene.
    player.assign(partyCount, false);
    if (friend_.empty()) ResetFriends();
}

void Party::OnDestroy() {
    // Another component may have taken over as instance before this one goes, and its registration
    // must stay.
    if (instance.get() == this) instance = nullptr;
}

void Party::ResetFriends() {
    // The table gets its size before SetFriend is called below, which would otherwise find it
    // empty and call back here without end.
    friend_.resize(partyCount);
    for (int i = 0; i < partyCount; ++i) friend_[static_cast<std::size_t>(i)] = i;
    SetFriend(0, Player::flag);
}

void Party::SetFriend(int p1, int p2) {
    // A party number from a damaged save or a peer must not index past the table.
    if (!IsParty(p1) || !IsParty(p2)) {
        Log::Error("Party::SetFriend: no party " + std::to_string(IsParty(p1) ? p2 : p1));
        return;
    }
    if (friend_.empty()) ResetFriends();
    // Only these two entries change: a former friend of either party keeps its own entry until
    // ResetFriends.
    friend_[static_cast<std::size_t>(p1)] = p2;
    friend_[static_cast<std::size_t>(p2)] = p1;
}

int Party::GetFriend(int p) {
    if (friend_.empty() || !IsParty(p)) return p;
    return friend_[static_cast<std::size_t>(p)];
}

void Party::SetPlayer(int p) {
    if (!IsParty(p)) {
        Log::Error("Party::SetPlayer: no party " + std::to_string(p));
        return;
    }
    // The player state may mark its party before a scene's component made the flags.
    if (player.size() != static_cast<std::size_t>(partyCount)) player.assign(partyCount, false);
    player[static_cast<std::size_t>(p)] = true;
}

bool Party::IsPlayer(int p) {
    return IsParty(p) && static_cast<std::size_t>(p) < player.size() && player[static_cast<std::size_t>(p)];
}

bool Party::IsNetPlayer(int p) { return std::find(netPlayers.begin(), netPlayers.end(), p) != netPlayers.end(); }

// Outside a match, for a party that is no net player, or when the owner or the local player can't
// be found, p comes back unchanged and unchecked, so callers test the range themselves.
int Party::PartyToFlagIndex(int p, int type) {
    MultiplayerGame* game = MultiplayerGame::instance.get();
    if (game == nullptr || !IsNetPlayer(p)) return p;
    auto owner = game->FindPlayerByParty(p);
    auto local = game->GetLocalPlayer();
    if (!owner || !local) return p;
    if (type != 1) return owner->team != 0 ? netPlayers[1] : netPlayers[0];
    if (owner == local) return netPlayers[0];
    if (owner->team == local->team) return netPlayers[1];
    auto it = std::find(game->players.begin(), game->players.end(), owner);
    if (it == game->players.end()) return netPlayers[5];
    // Opponents are told apart by how many members of their team stand before them in the player
    // list: the third has k = 2 and gets netPlayers[7], party 49. From the fifth on they share
    // netPlayers[9], party 51.
    int k = 0;
    for (auto before = game->players.begin(); before != it; ++before)
        if (*before && (*before)->team == owner->team) ++k;
    return netPlayers[static_cast<std::size_t>(std::min(5 + k, 9))];
}

eRadarColor Party::GetRadarColor(int p) {
    // Tested first, so the player's friend is yellow whatever its colour in the table.
    if (p == GetFriend(0)) return eRadarColor::yellow;
    int index = PartyToFlagIndex(p, 1);
    // Decision: a number outside the colour table (a damaged record) shows as an enemy.
    if (index < 0 || index >= static_cast<int>(color.size())) return eRadarColor::red;
    return color[static_cast<std::size_t>(index)];
}

std::shared_ptr<Material> Party::GetFlagMaterial(int p) {
    if (!instance) return nullptr;
    int index = p == 0 ? Player::flag : PartyToFlagIndex(p, 2);
    if (index < 0 || static_cast<std::size_t>(index) >= instance->flag.size()) {
        Log::Warning("Party: no flag material for index " + std::to_string(index));
        return nullptr;
    }
    return instance->flag[static_cast<std::size_t>(index)];
}

int Party::GetRandomParty() { return Random::Range(1, 7); }

int Party::GetRandomEnemyParty() {
    int p = 0;
    do {
        p = Random::Range(1, 7);
    } while (p == Player::flag);
    return p;
}

int Party::GetRandomPirateParty() {
    // With a count of exactly 23 the draw starts at p8; any other count, or no pirateFlags yet,
    // draws from firstPirateParty.
    if (Player::pirateFlags && Player::pirateFlags->Count() == 23)
        return Random::Range(ToInt(eParty::p8), lastPirateParty + 1);
    return Random::Range(firstPirateParty, lastPirateParty + 1);
}

std::string Party::GetName(int p) {
    if (!IsParty(p)) {
        Log::Warning("Party::GetName: no party " + std::to_string(p));
        return {};
    }
    return Trl::Get(std::string("tParty_") + partyNames[static_cast<std::size_t>(p)]);
}

std::string Party::EnumName(int p) {
    return IsParty(p) ? std::string(partyNames[static_cast<std::size_t>(p)]) : std::to_string(p);
}

void Party::ResetForTests() {
    instance = nullptr;
    player.clear();
    // Left empty, not refilled, so that the next Awake or SetFriend pairs the player with the flag
    // of that moment.
    friend_.clear();
}

void Party::Describe(TypeBuilder<Party>& type) { type.Field("flag", &Party::flag); }
REGISTER_COMPONENT(Party, Component)

REGISTER_TEST_RESET(Party)

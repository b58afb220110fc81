/*
 * Sets up a match scene and then moves ship state between devices as text. StartMission places
 * reefs, the other players' ships and the AI ships, and only then opens the list cache that the
 * getters need; EndMultiMission closes it again. The set-up draws from the match object's shared
 * random sequences, so the number and order of draws must stay the same on every device. After
 * that the GetPacket methods gather records from the listed ships into one text, and the SetPacket
 * methods split such a text and hand each record to the ship with the matching party and number.
 */
#include "multiplayer/PlayerMulti.h"

#include <algorithm>
#include <cmath>

#include "frame/GameConfig.h"
#include "multiplayer/MultiplayerConfig.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/TestResets.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "quests/Mission.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/eAI.h"
#include "state/eCargo.h"
#include "state/eManifest.h"
#include "state/eShipType.h"
#include "world/Reef.h"

namespace {

// All start points share this tag; FindStartPoint then picks one party's point by its object name.
constexpr const char* startPointTag = "Start_netPlayer";
constexpr const char* reefTag = "ColReef";
constexpr const char* enemyStartTag = "Start_Enemy";
constexpr float playerShipHeading = 30.0f;
constexpr int fullCircle = 360;
constexpr int debugAmmoPerKind = 100;
// Both ends are included, and the numbers also serve as indices into ShipData::tier.
constexpr int firstAIType = 1, lastAIType = 26;

std::string PosText(const Vector3& p) {
    return "(" + Invariant::ToString(p.x) + ", " + Invariant::ToString(p.y) + ", " + Invariant::ToString(p.z) + ")";
}

// The objects of a tag sorted by name, so that every device draws from the same order; a
// marker goes before the first listed one whose name is greater (equal names keep their
// found order).
std::vector<GameObject*> SortedByName(std::string_view tag) {
    std::vector<GameObject*> sorted;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) {
        // Stopping only at a strictly greater name puts an equal name after those already listed,
        // which keeps the order stable.
        auto at = std::find_if(sorted.begin(), sorted.end(), [go](GameObject* s) { return s->name() > go->name(); });
        sorted.insert(at, go);
    }
    return sorted;
}

// The match ships of the ships of one side that still exist and are owned (or copies) here.
template <class F>
void ForEachShip(const std::vector<Ref<Ship>>* list, F&& f) {
    // The list getters return null when they have nothing to give, so null counts as an empty
    // list.
    if (!list) return;
    for (const Ref<Ship>& s : *list)
        if (s) f(*s.get());
}

}  // namespace

// ---- Battle set-up ----------------------------------------------------------------------

void PlayerMulti::StartMission() {
    MultiplayerGame* game = MultiplayerGame::instance.get();
    if (!game) return;
    CreateReefs();
    // The player state's start of the match has already named the missing start points.
    const std::vector<GameObject*> points = GameObject::FindGameObjectsWithTag(startPointTag);
    for (const auto& player : game->GetPlayers()) {
        // The local player's own ships are not made here; this loop only builds those of the other
        // players.
        if (!player || player->networkNum == game->LocalPlayerNum()) continue;
        Party::SetPlayer(player->party);
        Vector3 start{0, 0, 0};
        if (GameObject* point = FindStartPoint(points, player->party)) {
            start = point->transform()->position();
            Log::Info("PlayerMulti networkNum=" + Invariant::ToString(player->networkNum) + " point=" + point->name() +
                      " pos=" + PosText(start));
        }
        // Only the x and z of the start point count; ships are set at height zero.
        start.y = 0;
        // Counts only the ships whose manifest loaded, so a missing manifest leaves no gap in the
        // numbers or in the formation. A failed spawn does use up its number and place.
        int k = 0;
        for (const MultiplayerShipInfo& info : player->selectedShips) {
            std::shared_ptr<Manifest> m = info.LoadPeerManifest();
            if (!m) continue;
            m->multiplayerID = k + 1;
            // Ships fill rows along z and start new rows along x. With maxspawninrow 4, k = 5
            // gives row 1, place 1, so the ship is shifted once by each spread. A limit of zero or
            // less would break the division, so then all ships stand in one row.
            const int row = Player::maxspawninrow > 0 ? k / Player::maxspawninrow : 0;
            const int place = Player::maxspawninrow > 0 ? k % Player::maxspawninrow : k;
            const Vector3 at = start + Vector3(float(row * Player::spawnspreadX), 0, float(place * Player::spawnspread));
            ++k;
            Log::Info("PlayerMulti spawnShip typeID=" + Invariant::ToString(m->typeID) + " posS=" + PosText(at) +
                      " multiID=" + Invariant::ToString(m->multiplayerID));
            Ship* ship = m->SpawnShip(at.x, at.y, at.z, playerShipHeading);
            if (!ship) continue;
            ship->InitMultiplayer(true, false);
            Log::Info("m.ship party = " + PartyEnumName(player->party));
            ship->SetParty(player->party);
            ship->gameObject()->SendMessage("SetBehaviour", ToInt(eAI::escape),
                                            SendMessageOptions::DontRequireReceiver);
            if (MultiplayerConfig::addDebugAmmo)
                for (int kind = 0; kind <= lastAmmo; ++kind) ship->AddAmmo(kind, debugAmmoPerKind);
        }
    }
    CreateMultiplayerAIShips();
    // Opened last on purpose: a filled slot is not looked up again, so a list requested while
    // ships were still being spawned would otherwise stay incomplete for the whole match.
    partyShips.emplace();
}

void PlayerMulti::CreateReefs() {
    MultiplayerGame* game = MultiplayerGame::instance.get();
    if (!game) return;
    const int min = GameConfig::GetConfigValueAsInt("MultiplayerReefsMinCnt");
    const int max = GameConfig::GetConfigValueAsInt("MultiplayerReefsMaxCnt");
    // Drawn before the checks on markers and match kind, so this draw is used up even where no
    // reef is made.
    const int r = game->ReefRand();
    std::vector<GameObject*> markers = SortedByName(reefTag);
    if (markers.empty()) return;
    // The list of markers shrinks as reefs are placed; this copy keeps them all for the removal at
    // the end.
    const std::vector<GameObject*> all = markers;
    if (game->GetGameConfig().gameType != eMultiGameType::eMultiGameTypePvE) {
        // Both limits can be reached: min 3, max 6 and r = 10 give 3 + 10 % 4 = 5 reefs. When max
        // is below min, the count is min.
        int count = min + (max >= min ? r % (max - min + 1) : 0);
        // Each marker is used at most once, so a count above the number of markers ends when they
        // run out.
        while (count > 0 && !markers.empty()) {
            const size_t i = size_t(game->ReefRand()) % markers.size();
            // The reef goes under the marker's parent and not under the marker itself, which is
            // destroyed below.
            if (GameObject* reef = Reef::Create(markers[i]->transform()->position()))
                reef->transform()->SetParent(markers[i]->transform()->parent(), true);
            markers.erase(markers.begin() + std::ptrdiff_t(i));
            --count;
        }
    }
    // Markers go in every kind of match, including PvE, where they get no reefs.
    for (GameObject* marker : all) Object::Destroy(marker);
}

int PlayerMulti::MatchTier(const std::vector<int>& tiers) {
    if (tiers.empty()) return 1;
    double sum = 0;
    for (int t : tiers) sum += t;
    // With the default rounding mode, tiers 2 and 3 average 2.5 and give 2, while 3 and 4 average
    // 3.5 and give 4.
    return static_cast<int>(std::nearbyint(sum / double(tiers.size())));
}

void PlayerMulti::CreateMultiplayerAIShips() {
    MultiplayerGame* game = MultiplayerGame::instance.get();
    if (!game || game->GetGameConfig().gameType != eMultiGameType::eMultiGameTypePvE) return;
    std::vector<int> tiers;
    // Unlike the spawning loop, this includes the local player, so that each device works out the
    // same tier from the same ships.
    for (const auto& player : game->GetPlayers())
        if (player)
            for (const MultiplayerShipInfo& s : player->selectedShips) tiers.push_back(ShipData::GetTierByID(s.id));
    const int tier = MatchTier(tiers);
    std::vector<eShipType> candidates;
    // Accepts the match tier and the one above it: a match of tier 3 meets ship types of tiers 3
    // and 4.
    for (int t = firstAIType; t <= lastAIType; ++t)
        if (ShipData::tier[size_t(t)] >= tier && ShipData::tier[size_t(t)] <= tier + 1)
            candidates.push_back(static_cast<eShipType>(t));
    // Keeps the list non-empty, since its size is the divisor when a type is drawn below.
    if (candidates.empty()) candidates.push_back(eShipType::cutter);
    // One draw for the whole group: all AI ships of the match belong to the same party.
    const int aiParty = Party::netAIparties[size_t(game->Rand()) % Party::netAIparties.size()];
    const int count = GetAIShipsCountForPlayersCount(game->GetGameConfig().gameType, int(game->GetPlayers().size()));
    const std::vector<GameObject*> places = SortedByName(enemyStartTag);
    // Without start markers the ships are still made, all at the origin.
    if (places.empty()) Log::Error("not found Start_Enemy for ai");
    const int n = int(places.size());
    for (int i = 0; i < count; ++i) {
        const eShipType type = candidates[size_t(game->Rand()) % candidates.size()];
        const int id = ShipData::GetMilitaryShipByType(type, game->Rand());
        Vector3 pos{0, 0, 0};
        if (n > 0) {
            pos = places[size_t(i % n)]->transform()->position();
            // Once each marker has a ship, the places are reused with a growing shift along x.
            // With three markers, ship 3 returns to marker 0 shifted by one spread, and ship 4 to
            // marker 1 shifted by two.
            if (i >= n) pos.x += float(Player::spawnspreadX * (i - n + 1));
        }
        auto m = std::make_shared<Manifest>();
        m->Init(eManifest::ship, id, aiParty);
        m->AddRandomUpgrades();
        // AI numbers start at 1 just like each player's, so a number identifies a ship only
        // together with its side.
        m->multiplayerID = i + 1;
        // The heading is drawn as an argument, so the draw is spent even if no ship results.
        Ship* ship = m->SpawnShip(pos.x, pos.y, pos.z, float(game->Rand() % fullCircle));
        if (ship) {
            ship->InitMultiplayer(true, true);
            ship->SetParty(aiParty);
            ship->gameObject()->SendMessage("SetBehaviour", ToInt(eAI::attack),
                                            SendMessageOptions::DontRequireReceiver);
        }
        // The colour is drawn whether or not the ship came out, so the sequences stay alike.
        const int color = Mission::GetMilitaryColor(aiParty, game->Rand());
        if (ship) ship->SetColor(color);
        Log::Info("PlayerMulti spawnAIShip typeID=" + Invariant::ToString(id) + " posS=" + PosText(pos) +
                  " multiID=" + Invariant::ToString(i + 1));
        // GetAIShips returns null for as long as this is false.
        createdAnyAIShip = true;
    }
}

int PlayerMulti::GetAIShipsCountForPlayersCount(eMultiGameType gameType, int playersCount) {
    const auto& table = MultiplayerConfig::GetPlayersCount(gameType);
    // The two tables are read in parallel: if the players table holds 2, 4 and the enemies table
    // 3, 6, then four players meet six ships. A player count that is not listed, such as 3, gets
    // as many enemies as players.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == playersCount && i < MultiplayerConfig::aiEnemiesPvECount.size())
            return MultiplayerConfig::aiEnemiesPvECount[i];
    return playersCount;
}

// ---- Ship lists ---------------------------------------------------------------------------

const std::vector<Ref<Ship>>* PlayerMulti::Slot(size_t slot, const std::optional<std::vector<Ship*>>& found) {
    // The cache must be open here; the three getters check that before they call.
    PartyShips& cached = (*partyShips)[slot];
    // A filled slot is returned as it is until the cache is closed or reopened. An empty one is
    // not remembered as empty, so the next request searches again.
    if (!cached.arr.empty()) return &cached.arr;
    if (!found || found->empty()) return nullptr;
    for (Ship* s : *found)
        if (s) cached.arr.emplace_back(s);
    return cached.arr.empty() ? nullptr : &cached.arr;
}

const std::vector<Ref<Ship>>* PlayerMulti::GetPartyShips(int party) {
    if (!partyShips || party < 0 || size_t(party) >= aiSlot) return nullptr;
    // Tested here as well as in Slot because the search would otherwise run on every call, just to
    // build the argument.
    if (!(*partyShips)[size_t(party)].arr.empty()) return &(*partyShips)[size_t(party)].arr;
    return Slot(size_t(party), ShipsManager::GetAllShipsOfParty(party));
}

const std::vector<Ref<Ship>>* PlayerMulti::GetAIShips() {
    if (!partyShips || !createdAnyAIShip) return nullptr;
    if (!(*partyShips)[aiSlot].arr.empty()) return &(*partyShips)[aiSlot].arr;
    return Slot(aiSlot, ShipsManager::GetAllNonNetPlayerShips());
}

const std::vector<Ref<Ship>>* PlayerMulti::GetAllShips() {
    if (!partyShips) return nullptr;
    if (!(*partyShips)[allSlot].arr.empty()) return &(*partyShips)[allSlot].arr;
    std::vector<Ship*> all;
    // References to ships that are gone are dropped before the list is cached.
    for (const Ref<Ship>& s : ShipsManager::GetAllShips())
        if (s) all.push_back(s.get());
    return Slot(allSlot, all);
}

void PlayerMulti::EndMultiMission() {
    // This destroys the vectors themselves, so a list pointer obtained earlier must not be used
    // afterwards.
    partyShips.reset();
    createdAnyAIShip = false;
}

void PlayerMulti::OnMultiplayerHostMigrated() {
    ForEachShip(GetAIShips(), [](Ship& s) { s.OnMultiplayerHostMigrated(); });
}

void PlayerMulti::ResetForTests() { EndMultiMission(); }

REGISTER_TEST_RESET(PlayerMulti)

// ---- State texts --------------------------------------------------------------------------

std::string PlayerMulti::JoinRecords(const std::vector<std::string>& records) {
    if (records.empty()) return std::string();
    // Two records "1,5" and "2,7" become "2;1,5;2,7;". With no records the text is empty rather
    // than "0;", and a record must not contain a semicolon itself.
    std::string text = Invariant::ToString(int32_t(records.size())) + ";";
    for (const std::string& r : records) text += r + ";";
    return text;
}

std::vector<std::vector<std::string>> PlayerMulti::ReadRecords(const std::string& text) {
    std::vector<std::string> pieces;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(';', from);
        // The text after the last separator is kept as a piece too, so "2;a;b;" yields "2", "a",
        // "b" and an empty one.
        pieces.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    std::vector<std::vector<std::string>> records;
    // A leading piece that is not a number counts as zero, which discards the whole text.
    const int count = pieces.empty() ? 0 : Invariant::ParseIntOr(pieces[0], 0);
    // Piece 0 is the count, so piece i is record i and the limit is inclusive. Empty pieces use up
    // the count but give no record.
    for (size_t i = 1; i < pieces.size() && int(i) <= count; ++i) {
        if (pieces[i].empty()) continue;
        std::vector<std::string> fields;
        size_t f = 0;
        for (;;) {
            const size_t at = pieces[i].find(',', f);
            // At least one field is stored for each record, even without a comma, so callers may
            // read fields[0] unchecked.
            fields.push_back(pieces[i].substr(f, at == std::string::npos ? std::string::npos : at - f));
            if (at == std::string::npos) break;
            f = at + 1;
        }
        records.push_back(std::move(fields));
    }
    return records;
}

std::string PlayerMulti::GetPacketPositions(bool ai) {
    std::vector<std::string> records;
    ForEachShip(ai ? GetAIShips() : GetPartyShips(Player::party), [&](Ship& s) {
        // Copies of other devices' ships are skipped, as their state is reported by the owner.
        if (s.IsMultiplayerClient()) return;
        std::string r = s.GetPacketPosition();
        // Ships with nothing to report are left out, so the leading count matches the records
        // actually written.
        if (!r.empty()) records.push_back(std::move(r));
    });
    return JoinRecords(records);
}

std::string PlayerMulti::GetPacketEvents(bool ai) {
    std::vector<std::string> records;
    ForEachShip(ai ? GetAIShips() : GetPartyShips(Player::party), [&](Ship& s) {
        if (s.IsMultiplayerClient()) return;
        std::string r = s.GetPacketEvents();
        if (!r.empty()) records.push_back(std::move(r));
    });
    return JoinRecords(records);
}

std::string PlayerMulti::GetPacketEventsForClient() {
    std::vector<std::string> records;
    ForEachShip(GetAllShips(), [&](Ship& s) {
        // The reverse of the filter in GetPacketEvents: here only copies contribute, because the
        // records are meant for their owners.
        if (!s.IsMultiplayerClient()) return;
        std::string r = s.GetPacketEventsForClient();
        if (!r.empty()) records.push_back(std::move(r));
    });
    return JoinRecords(records);
}

namespace {

// Numbers repeat between sides, so the caller must already have chosen the list of the right one.
Ship* FindInList(const std::vector<Ref<Ship>>* list, int id) {
    if (!list) return nullptr;
    for (const Ref<Ship>& s : *list)
        if (s && s->multiplayerID == id) return s.get();
    return nullptr;
}

}  // namespace

void PlayerMulti::SetPacketPosition(int party, int timeStamp, bool ai, const std::string& text) {
    const auto* list = ai ? GetAIShips() : GetPartyShips(party);
    // An unreadable number becomes -1, which matches none of the numbers given out above, as those
    // start at 1. Records without a matching ship are dropped silently.
    for (const auto& fields : ReadRecords(text))
        if (Ship* s = FindInList(list, Invariant::ParseIntOr(fields[0], -1))) s->SetPacketPosition(timeStamp, fields);
}

void PlayerMulti::SetPacketEvents(int party, bool ai, const std::string& text, bool onlyRemoveAmmo) {
    const auto* list = ai ? GetAIShips() : GetPartyShips(party);
    for (const auto& fields : ReadRecords(text))
        if (Ship* s = FindInList(list, Invariant::ParseIntOr(fields[0], -1))) s->SetPacketEvents(fields, onlyRemoveAmmo);
}

void PlayerMulti::SetPacketEventsForClient(int fromParty, const std::string& text) {
    for (const auto& fields : ReadRecords(text)) {
        // These records begin with party and number, since one text may cover ships of several
        // sides; both fields are needed to find the ship.
        if (fields.size() < 2) continue;
        const int party = Invariant::ParseIntOr(fields[0], -1);
        const int id = Invariant::ParseIntOr(fields[1], -1);
        // Only damage an enemy could deal: a peer cannot wound its own side's ships.
        MultiplayerGame* game = MultiplayerGame::instance.get();
        if (Ship* s = ShipsManager::FindMultiplayerShip(party, id)) {
            // Without a match object the enmity cannot be checked, so nothing is applied.
            if (game && game->ArePartiesEnemies(fromParty, s->OwnParty())) s->SetPacketEventsForClient(fromParty, fields);
        }
        else
            Log::Info("Not found ship for client: party=" + Invariant::ToString(party) + " id=" + Invariant::ToString(id));
    }
}

// ---- Start points -------------------------------------------------------------------------

std::string PlayerMulti::PartyEnumName(int p) {
    // The parties lie in two ranges, each counted from its own start: the third of the first range
    // is "netPlayer3", and the one after netPlayer5 is "netPlayer6".
    if (p >= firstNetPlayerParty && p <= lastNetPlayerParty)
        return "netPlayer" + Invariant::ToString(p - firstNetPlayerParty + 1);
    if (p >= ToInt(eParty::netPlayer5) && p <= ToInt(eParty::netPlayer10))
        return "netPlayer" + Invariant::ToString(p - ToInt(eParty::netPlayer5) + 5);
    return Invariant::ToString(p);
}

GameObject* PlayerMulti::FindStartPoint(const std::vector<GameObject*>& points, int party) {
    const std::string name = std::string("Start_") + PartyEnumName(party);
    // The whole name must match, so "Start_netPlayer1" does not pick "Start_netPlayer10". When no
    // point is found, StartMission places the ships around the origin.
    for (GameObject* go : points)
        if (go->name() == name) return go;
    return nullptr;
}

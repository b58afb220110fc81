/*
 * Keeps the shared lists of ships and barrels and answers questions about them: who is near, who
 * is hostile, who can be boarded or shot at. Ships sit in slots that may be empty: Add fills the
 * first free one, Remove clears one, and Compaction drops the gaps once, shortly after the start.
 * Searches over ships go through ForEachShip, so slot order decides which ship wins where the
 * first match is taken. Awake replaces both lists, so it has to run before ships or barrels are
 * added.
 */
#include "ships/ShipsManager.h"

#include <cmath>
#include <limits>

#include "frame/MusicManager.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "ships/BarrelTrap.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Party.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "world/Fleet.h"
#include "world/Location.h"
#include "world/Map.h"
#include "quests/SideQuestsManager.h"

void ShipsManager::Describe(TypeBuilder<ShipsManager>&) {}

REGISTER_COMPONENT(ShipsManager, Component)

namespace {

constexpr int slotsAtStart = 128;

float SqrDist(const Ship* a, const Vector3& p) { return (a->transform()->position() - p).sqrMagnitude(); }

// Squares are compared to avoid a root; a ship at exactly distance r is outside.
bool Within(const Ship* a, const Vector3& p, float r) { return SqrDist(a, p) < r * r; }

// The unit offset from p to the ship; the zero vector when they (nearly) coincide.
Vector3 UnitOffset(const Ship* s, const Vector3& p) {
    Vector3 d = s->transform()->position() - p;
    float len = d.magnitude();
    return len > 1e-5f ? d / len : Vector3();
}

// The nearest of the ships offered: a ship wins only when strictly nearer than the best
// so far (or than the limit), so ties keep the earlier slot.
struct Nearest {
    // The limit is a squared distance, like the values offered: a range of 10 is passed as 100.
    // Without a limit the first finite offer wins.
    explicit Nearest(float limitSq = std::numeric_limits<float>::infinity()) : bestD(limitSq) {}
    void Offer(Ship* s, float d) {
        if (d < bestD) {
            bestD = d;
            best = s;
        }
    }
    Ship* best = nullptr;
    float bestD;
};

bool PlayerInTown() {
    const Location* loc = Map::GetLocation(Player::area);
    return loc != nullptr && loc->IsTown();
}

// Without a multiplayer game each pair counts as enemies, even a party and itself, so callers
// compare the parties themselves first.
bool MatchEnemies(int a, int b) {
    MultiplayerGame* game = MultiplayerGame::instance.get();
    return game == nullptr || game->ArePartiesEnemies(a, b);
}

// Calls visit for each live ship in slot order; stops when visit returns false.
template <class F> void ForEachShip(F&& visit) {
    // The loop holds iterators into ships, so visit must not call Add, which may grow the vector
    // and invalidate them. Clearing a slot, as Remove does, leaves them valid.
    for (const Ref<Ship>& slot : ShipsManager::ships) {
        Ship* s = slot.get();
        if (s != nullptr && !visit(s)) return;
    }
}

bool IsEnemyOf(int party, bool skipQuestShips) {
    bool found = false;
    ForEachShip([&](Ship* s) {
        if (skipQuestShips && s->isQuestShip) return true;
        // Ships under a white flag are left out here; IsEnemyWhiteFlagShip looks for those. Being
        // alive is not required.
        if (s->party != party && !IsWhiteFlag(s->party) && MatchEnemies(s->party, party)) found = true;
        return !found;
    });
    return found;
}

// A ship taken on by a boarding fight: alongside (within the sum of both half-widths
// × 1.7) and parallel or antiparallel within 60°.
bool Alongside(const Ship* s, const Ship* t) {
    // Widths of 4 and 6 give a reach of 17 between the two centres. The absolute dot below accepts
    // ships facing the same way or opposite ways.
    float r = (s->sizeV.x + t->sizeV.x) * 1.7f;
    if (!Within(t, s->transform()->position(), r)) return false;
    return std::fabs(Vector3::Dot(t->transform()->forward(), s->transform()->forward())) > 0.5f;
}

}  // namespace

// ---- Life of the component ----------------------------------------------------------------

void ShipsManager::Awake() {
    inst = this;
    // Empty slots are made up front, so the first ships fill them and the vector need not grow.
    ships.assign(slotsAtStart, nullptr);
    barrels.clear();
}

void ShipsManager::Start() { StartCoroutine(Compaction()); }

Routine ShipsManager::Compaction() {
    co_await WaitForSeconds{1};
    std::vector<Ref<Ship>> live;
    for (const Ref<Ship>& s : ships)
        if (s) live.push_back(s);
    // Ships move to lower indices here, so an index used with GetShipAtIndex before this point may
    // afterwards name another ship. With no live ship the empty slots are kept.
    if (!live.empty()) ships = std::move(live);
}

void ShipsManager::ResetForTests() {
    // The list is static and outlives the component, so it has to be emptied by hand. Unlike Awake
    // this leaves no slots at all, and the next Add appends.
    ships.clear();
    barrels.clear();
    inst = nullptr;
}

// ---- Registry ------------------------------------------------------------------------------

Ship* ShipsManager::SpawnShip(int typeID, float x, float /*y*/, float z, float heading) {
    GameObject* model = ShipData::GetModel(typeID);
    if (model == nullptr) {
        Log::Error("ShipsManager: no model for ship type " + std::to_string(typeID));
        return nullptr;
    }
    // Content is checked before anything is made: a template that cannot make a ship is
    // logged and the ship is left out; the game goes on.
    if (std::string why = Ship::TemplateFault(*model); !why.empty()) {
        Log::Error("ShipsManager: the model of ship type " + std::to_string(typeID) + " (" + model->name() +
                   ") cannot make a ship: " + why);
        return nullptr;
    }
    // The ship is placed at height 0 whatever y the caller passes. It is not entered in ships by
    // this method; that takes a call to Add.
    GameObject* go = ShipData::SpawnShip(typeID, x, 0.0f, z);
    if (go == nullptr) return nullptr;
    // The heading is set before activation, so code that runs when the object becomes active
    // already finds it in place.
    go->transform()->SetRotation(Quaternion::Euler(0.0f, heading, 0.0f));
    go->SetActive(true);
    return go->GetComponent<Ship>();
}

void ShipsManager::Add(Ship* ship) {
    if (ship == nullptr) return;
    // The list is not searched for the ship first, so each ship is to be added once: a second
    // entry would be counted twice, and Remove clears only one slot per call.
    for (Ref<Ship>& slot : ships)
        if (!slot) {
            slot = ship;
            return;
        }
    ships.emplace_back(ship);
}

void ShipsManager::Remove(Ship* ship) {
    // ShipControl is told first, and even when the ship has no slot here. The slot is then emptied
    // and not erased, so the other ships keep their indices.
    ShipControl::RemoveShip(ship);
    for (Ref<Ship>& slot : ships)
        if (slot && slot.get() == ship) {
            slot = nullptr;
            return;
        }
}

Ship* ShipsManager::GetShipAtIndex(int index) {
    // Null can mean an empty slot as well as an index out of range, so it does not mark the end of
    // the list.
    if (index < 0 || index >= static_cast<int>(ships.size())) return nullptr;
    return ships[static_cast<size_t>(index)].get();
}

void ShipsManager::OnOffsetPositions(const Vector3& offset) {
    ForEachShip([&](Ship* s) {
        s->OnOffsetPositions(offset);
        return true;
    });
}

void ShipsManager::RemovePartyShips(int party) {
    // The ships are gathered first, so the list is not changed while it is walked. Each then
    // leaves the registry before its object is destroyed, and lookups no longer find it.
    std::vector<Ship*> gone;
    ForEachShip([&](Ship* s) {
        if (s->party == party) gone.push_back(s);
        return true;
    });
    for (Ship* s : gone) {
        Remove(s);
        Object::Destroy(s->gameObject());
    }
}

// ---- Lookups and counts ----------------------------------------------------------------

Manifest* ShipsManager::FindManifestByUID(int uid) {
    // The result still belongs to the ship's manifest pointer, so it must not be kept beyond the
    // life of that manifest.
    Manifest* found = nullptr;
    ForEachShip([&](Ship* s) {
        if (s->manifest && s->manifest->uid == uid) found = s->manifest.get();
        return found == nullptr;
    });
    return found;
}

Ship* ShipsManager::FindMultiplayerShip(int party, int id) {
    Ship* found = nullptr;
    ForEachShip([&](Ship* s) {
        // A ship under a white flag carries a different party value, so it is also matched by the
        // party it had before; the id alone is not enough, as the party must fit too.
        if (s->multiplayerID == id &&
            (s->party == party || (IsWhiteFlag(s->party) && s->partyBeforeWhiteFlag == party)))
            found = s;
        return found == nullptr;
    });
    return found;
}

std::optional<ShipsManager::ShipArray> ShipsManager::GetAllShipsOfParty(int party) {
    ShipArray out;
    ForEachShip([&](Ship* s) {
        if (s->party == party) out.push_back(s);
        return true;
    });
    // No match gives nullopt and not an empty array, so a caller has to test the result before
    // reading it; an array that is returned has at least one ship.
    if (out.empty()) return std::nullopt;
    return out;
}

std::optional<ShipsManager::ShipArray> ShipsManager::GetAllNonNetPlayerShips() {
    ShipArray out;
    ForEachShip([&](Ship* s) {
        if (!Party::IsNetPlayer(s->party)) out.push_back(s);
        return true;
    });
    if (out.empty()) return std::nullopt;
    return out;
}

int ShipsManager::GetNumberShipsOfPartyRange(int low, int high) {
    int n = 0;
    ForEachShip([&](Ship* s) {
        // Both ends are included: 2 to 4 counts parties 2, 3 and 4. A low above high counts
        // nothing.
        if (low <= s->party && s->party <= high) ++n;
        return true;
    });
    return n;
}

namespace {
bool Counts(const Ship* s, bool onlyAlive, bool includeCargo) {
    if (onlyAlive && !s->IsAlive()) return false;
    // A ship without a manifest cannot be recognised as cargo, so it is counted even when cargo is
    // excluded.
    if (!includeCargo && s->manifest && ShipData::IsCargo(s->manifest->typeID)) return false;
    return true;
}
}  // namespace

int ShipsManager::GetNumberOfPartyShips(int party, bool onlyAlive, bool includeCargo) {
    int n = 0;
    ForEachShip([&](Ship* s) {
        if (s->party == party && Counts(s, onlyAlive, includeCargo)) ++n;
        return true;
    });
    return n;
}

int ShipsManager::GetNumberOfNonNetPlayerShips(bool onlyAlive, bool includeCargo) {
    int n = 0;
    ForEachShip([&](Ship* s) {
        if (!Party::IsNetPlayer(s->party) && Counts(s, onlyAlive, includeCargo)) ++n;
        return true;
    });
    return n;
}

bool ShipsManager::IsPartyShip(int party, bool onlyTownProtection) {
    bool found = false;
    ForEachShip([&](Ship* s) {
        // With onlyTownProtection a ship without a manifest does not qualify. Ships that are no
        // longer alive still count while they hold a slot.
        if (s->party == party && (!onlyTownProtection || (s->manifest && s->manifest->townProtection))) found = true;
        return !found;
    });
    return found;
}

bool ShipsManager::IsEnemyShip(int party) { return IsEnemyOf(party, false); }
bool ShipsManager::IsEnemyNotQuestShip(int party) { return IsEnemyOf(party, true); }

bool ShipsManager::IsEnemyWhiteFlagShip(int party) {
    bool found = false;
    ForEachShip([&](Ship* s) {
        // The party is a white flag by now, so the enmity is judged by the party the ship had
        // before.
        if (IsWhiteFlag(s->party) && s->partyBeforeWhiteFlag != party && MatchEnemies(s->partyBeforeWhiteFlag, party))
            found = true;
        return !found;
    });
    return found;
}

bool ShipsManager::IsEnemyShipNearby() {
    if (ships.empty()) return false;
    const int friendParty = Party::GetFriend(0);
    bool found = false;
    ForEachShip([&](Ship* s) {
        // The 700 units are measured from the world origin, not from one of the player's ships.
        if (s->party != playerParty && !IsWhiteFlag(s->party) && s->party != friendParty && Within(s, Vector3(), 700))
            found = true;
        return !found;
    });
    return found;
}

bool ShipsManager::CanOpenMap() {
    // Outside battle music the map opens without looking at the ships.
    if (!MusicManager::IsBattle()) return true;
    const int friendParty = Party::GetFriend(0);
    bool hostileNear = false;
    ForEachShip([&](Ship* mine) {
        if (mine->party != playerParty) return true;
        // Each of the player's ships is checked against the others within 275 units. The first
        // hostile one ends both walks, since both visits return false once hostileNear is set.
        ForEachShip([&](Ship* other) {
            if (other != mine && other->party != playerParty && !IsWhiteFlag(other->party) && other->party != friendParty &&
                Within(other, mine->transform()->position(), 275))
                hostileNear = true;
            return !hostileNear;
        });
        return !hostileNear;
    });
    return !hostileNear;
}

Ship* ShipsManager::FindNearestShip(const Vector3& position, float range) {
    // The range goes in as the starting best, so a ship at or beyond it never wins and the result
    // is null when none is nearer.
    Nearest n(range * range);
    ForEachShip([&](Ship* s) {
        n.Offer(s, SqrDist(s, position));
        return true;
    });
    return n.best;
}

Ship* ShipsManager::GetWhiteFlagShipInDist(const Ship* ship, float distance) {
    if (ship == nullptr) return nullptr;
    const Vector3 p = ship->transform()->position();
    Nearest n(distance * distance);
    ForEachShip([&](Ship* s) {
        if (IsWhiteFlag(s->party)) n.Offer(s, SqrDist(s, p));
        return true;
    });
    return n.best;
}

Ship* ShipsManager::FindNearestShipInDirection(const Ship* ship, const Vector3& position, const Vector3& direction) {
    if (ship == nullptr) return nullptr;
    Ship* best = nullptr;
    // A dot of unit vectors is at least -1, so -2 lets the first other ship win even when it lies
    // behind. Only the angle counts: a ship dead ahead at 900 units (dot 1) beats one 45° off at
    // 50 units (about 0.71).
    float bestDot = -2;
    ForEachShip([&](Ship* s) {
        if (s == ship) return true;
        float dot = Vector3::Dot(UnitOffset(s, position), direction);
        if (dot > bestDot) {
            bestDot = dot;
            best = s;
        }
        return true;
    });
    return best;
}

Ship* ShipsManager::FindNearestShipEnemyParty(Ship* S, float range, bool onlyNation, bool onlyPlayer, bool forKraken) {
    if (S == nullptr) return nullptr;
    const int F = Party::GetFriend(S->party);
    const bool inTown = PlayerInTown();
    const bool sTownProtection = S->manifest && S->manifest->townProtection;
    const bool sAlwaysAttackPlayer = S->manifest && S->manifest->alwaysAttackPlayer;
    const Vector3 p = S->transform()->position();
    Nearest n;
    ForEachShip([&](Ship* T) {
        if (T == S || T->party == S->party) return true;
        // Hostility goes by the flag in the manifest, and by the party only when there is no
        // manifest. A ship flying S's flag or its friend's can still be hostile through one of the
        // other conditions below.
        int tFlag = T->manifest ? T->manifest->flag : T->party;
        bool hostile = (tFlag != S->party && tFlag != F) || (T->manifest && T->manifest->isPirate) ||
                       T->HavePlayerPirateFlag() || (sTownProtection && Player::IsTownAggressive(Player::area)) ||
                       (S->fleet && inTown);
        // pt is read only by the onlyNation test. It is 0 for a player's ship that S attacks
        // solely because of alwaysAttackPlayer.
        int pt;
        if (hostile) {
            if (IsWhiteFlag(T->party)) return true;
            pt = T->party;
        } else if (sAlwaysAttackPlayer && T->party == playerParty) {
            pt = 0;
        } else {
            return true;
        }
        if (onlyNation && !Party::IsNation(pt)) return true;
        // onlyPlayer is met when either side is the player's, so a player's own S may still find
        // ships of other parties.
        if (onlyPlayer && S->party != playerParty && T->party != playerParty) return true;
        if (forKraken && T->krakenResistant) return true;
        // Quest ships and ordinary ships ignore each other unless one of the two belongs to the
        // player.
        if (T->isQuestShip != S->isQuestShip && S->party != playerParty && T->party != playerParty) return true;
        if (MultiplayerGame::instance && !MultiplayerGame::instance->ArePartiesEnemies(S->party, T->party))
            return true;
        if (Within(T, p, range)) {
            // The search has a side effect: this call is made for each ship that passes the
            // filters within range, not just for the one returned. Offer needs no limit, as Within
            // has applied the range.
            T->SetPlayerPirateStatusIfHavePirateFlag();
            n.Offer(T, SqrDist(T, p));
        }
        return true;
    });
    return n.best;
}

Ship* ShipsManager::FindNearestShipEnemyPartyForKraken(Ship* ship, float range) {
    return FindNearestShipEnemyParty(ship, range, false, false, true);
}

Ship* ShipsManager::FindShipToAIFight(const Ship* S) {
    if (S == nullptr || !S->CanDoAbordage()) return nullptr;
    const bool inTown = PlayerInTown();
    Ship* found = nullptr;
    ForEachShip([&](Ship* T) {
        if (T == S || !T->IsAlive() || T->IsResistantToAbordage() || T->party == S->party) return true;
        if (IsWhiteFlag(T->party)) return true;
        int sFlag = S->manifest ? S->manifest->flag : S->party;
        // T is spared when S flies the flag of T's party or of its friend, unless one of the three
        // exceptions holds: a pirate on either side, an aggressive town's guard, or a fleet ship
        // while the player is in a town.
        bool friendly = (sFlag == T->party || sFlag == Party::GetFriend(T->party)) &&
                        !(S->manifest && S->manifest->isPirate) && !T->HavePlayerPirateFlag() &&
                        !(T->manifest && T->manifest->townProtection && Player::IsTownAggressive(Player::area)) &&
                        !(T->fleet && inTown);
        if (friendly) return true;
        // The first ship alongside in slot order is taken, not the nearest, and the walk stops
        // there.
        if (Alongside(S, T)) found = T;
        return found == nullptr;
    });
    return found;
}

Ship* ShipsManager::FindShipToFight(const Ship* S) {
    if (S == nullptr || !S->CanDoAbordage()) return nullptr;
    const int friendParty = Party::GetFriend(playerParty);
    Ship* found = nullptr;
    ForEachShip([&](Ship* T) {
        if (T == S || !T->IsAlive() || T->IsResistantToAbordage()) return true;
        // A side quest's target may be boarded in spite of its party.
        if (!SideQuestsManager::IsShipPossibleToBoardByQuests(T) &&
            (IsWhiteFlag(T->party) || T->party == S->party || T->party == friendParty))
            return true;
        if (Alongside(S, T)) found = T;
        return found == nullptr;
    });
    return found;
}

Ship* ShipsManager::FindShipToBoard(const Ship* S, float range) {
    if (S == nullptr) return nullptr;
    const Vector3 p = S->transform()->position();
    Nearest n;
    ForEachShip([&](Ship* T) {
        if (T == S || !T->IsAlive()) return true;
        bool own = T->party == S->party;
        if (!IsWhiteFlag(T->party) && !own) return true;
        // Ships of S's own party must be within 50 units as well as within range. With a range of
        // 80, an own ship 60 units away is refused and a white-flag ship there is accepted; either
        // must be slower than 2.
        if (!Within(T, p, range) || (own && !Within(T, p, 50)) || T->currentSpeed >= 2) return true;
        n.Offer(T, SqrDist(T, p));
        return true;
    });
    return n.best;
}

Ship* ShipsManager::FindFortTarget(const Vector3& position, const Vector3& direction, int flag, bool checkRange,
                                   bool onlyPlayer) {
    Ship* answer = nullptr;
    // The best squared distance is kept as a truncated integer, so a later ship must be
    // nearer than the truncated value to win.
    int b = 202500;
    ForEachShip([&](Ship* T) {
        int tFlag = T->manifest ? T->manifest->flag : T->party;
        bool hostile = tFlag != flag || (T->manifest && T->manifest->isPirate) || T->HavePlayerPirateFlag();
        if (!hostile || IsWhiteFlag(T->party) || (onlyPlayer && T->party != playerParty)) return true;
        // Without checkRange the first hostile ship in slot order is the answer: distance and
        // direction are ignored, and no pirate status is updated.
        if (!checkRange) {
            answer = T;
            return false;
        }
        if (!Within(T, position, 450)) return true;
        T->SetPlayerPirateStatusIfHavePirateFlag();
        float d = SqrDist(T, position);
        // The starting b is 450 squared, the same limit as above. A dot over 0.85 keeps targets
        // within about 32° of direction, given a unit vector; a ship right at position has a zero
        // offset and is not chosen.
        if (d < float(b) && Vector3::Dot(direction, UnitOffset(T, position)) > 0.85f) {
            answer = T;
            // A winner at 100.7 is stored as 100, so a later ship at 100.3 does not replace it.
            b = static_cast<int>(d);
        }
        return true;
    });
    return answer;
}

Ship* ShipsManager::FindPlayerFortTarget(const Vector3& position, const Vector3& direction) {
    if (ships.empty()) return nullptr;
    const int friendParty = Party::GetFriend(0);
    Ship* found = nullptr;
    ForEachShip([&](Ship* T) {
        // The cone is about 40° to each side of a unit direction and the reach 600 units. The
        // first match in slot order is returned, even if a nearer one follows.
        if (T->party != playerParty && T->party != Player::flag && !IsWhiteFlag(T->party) && T->party != friendParty &&
            Vector3::Dot(UnitOffset(T, position), direction) > 0.77f && Within(T, position, 600))
            found = T;
        return found == nullptr;
    });
    return found;
}

// ---- Barrels -------------------------------------------------------------------------------

void ShipsManager::AddBarrel(BarrelTrap* barrel) {
    if (barrel != nullptr) barrels.emplace_back(barrel);
}

void ShipsManager::RemoveBarrel(BarrelTrap* barrel) {
    // Entries whose barrel is gone are dropped on the way.
    std::erase_if(barrels, [barrel](const Ref<BarrelTrap>& b) { return !b || b.get() == barrel; });
}

BarrelTrap* ShipsManager::FindMultiplayerBarrel(int id) {
    // A reference whose barrel is gone is skipped before its id is read; RemoveBarrel is what
    // takes such entries out.
    for (const Ref<BarrelTrap>& b : barrels)
        if (b && b->multiplayerID == id) return b.get();
    return nullptr;
}

bool ShipsManager::IsBarrelInDist(const Vector3& position, float distance) {
    // A barrel at exactly the given distance does not count, and the first one nearer ends the
    // search.
    for (const Ref<BarrelTrap>& b : barrels)
        if (b && (b->transform()->position() - position).sqrMagnitude() < distance * distance) return true;
    return false;
}

REGISTER_TEST_RESET(ShipsManager)

#pragma once
// The spawn list of a fleet: for each ship its type id, party and AI behaviour, in three
// parallel arrays. Owned by the fleet that carries it (world-map fleets, town guards).
#include <cstdint>
#include <optional>
#include <vector>

#include "state/eAI.h"
#include "state/eParty.h"

class ShipsList {
public:
    // Three new arrays of n entries: type id 0, party player, behaviour stay.
    void Init(int n);
    // As Init(n), then every entry gets party p and behaviour a.
    void Init(int n, eParty p, eAI a);
    // Removes one ship of type t: a list of fewer than 2 entries becomes empty whatever t
    // is; otherwise the last entry replaces the first entry of type t.
    void RemoveShip(int32_t t);
    // The number of ships: the length of `type`, 0 without it.
    int Count() const { return type ? static_cast<int>(type->size()) : 0; }

    // `type` may be shorter than `party` and `ai` after a removal; only its length counts.
    std::optional<std::vector<eParty>> party;
    std::optional<std::vector<int32_t>> type;
    std::optional<std::vector<eAI>> ai;
};

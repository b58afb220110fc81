/*
 * Fills and shrinks three arrays that share one index per ship; a removal shortens type alone,
 * which sets the count.
 */
#include "ships/ShipsList.h"

void ShipsList::Init(int n) {
    if (n < 0) n = 0;
    party = std::vector<eParty>(static_cast<size_t>(n), eParty::player);
    type = std::vector<int32_t>(static_cast<size_t>(n), 0);
    ai = std::vector<eAI>(static_cast<size_t>(n), eAI::stay);
}

void ShipsList::Init(int n, eParty p, eAI a) {
    Init(n);
    for (auto& e : *party) e = p;
    for (auto& e : *ai) e = a;
}

void ShipsList::RemoveShip(int32_t t) {
    if (!type) return;
    const size_t n = type->size();
    if (n < 2) {
        type.reset();
        return;
    }
    // The order is not kept: removing 3 from types 3, 5, 7 leaves 7, 5. Only the first match goes,
    // even if the type occurs again.
    for (size_t i = 0; i < n; ++i) {
        if ((*type)[i] != t) continue;
        (*type)[i] = (*type)[n - 1];
        // `party` and `ai` may be shorter than `type` only when built by hand; copy what
        // exists.
        if (party && party->size() >= n) (*party)[i] = (*party)[n - 1];
        if (ai && ai->size() >= n) (*ai)[i] = (*ai)[n - 1];
        type->resize(n - 1);
        return;
    }
}

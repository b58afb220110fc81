#pragma once
// The player's bought features and consumables: eight integer counters indexed by
// eSpecial (repair kits, then features held while their counter is above 0). One lives
// in Player::special and travels in the save record.
#include <cstddef>
#include <cstdint>
#include <vector>

class Special {
public:
    static constexpr int count = 8;
    static constexpr int removedAds = 2;

    // A new array of eight zeros.
    void Init();
    // Counter i is above 0.
    bool Has(int i);
    bool HasRemovedAds() { return Has(removedAds); }

    // The counters; empty until first used.
    std::vector<int32_t> u;
};

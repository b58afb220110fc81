#pragma once
// The player's bought features and consumables: eight integer counters indexed by
// eSpecial (repair kits, then features held while their counter is above 0). One lives
// in Player::special and travels in the save record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Special {
public:
    static constexpr int count = 8;
    static constexpr int removedAds = 2;

    // A new array of eight zeros.
    void Init();
    // Write and read counter i. An index outside 0 to 7 is logged and changes nothing /
    // reads 0; a missing array is made first.
    void SetVal(int i, int val);
    int GetVal(int i);
    // Counter i is above 0.
    bool Has(int i);

    // The eight values in index order, each in decimal followed by '|'.
    std::string GetSaveString();
    // Reads the save form: the first eight parts between bars set their counters, empty
    // parts leave them, the repair kits end at 0 or above. A part that is not a number
    // is logged and returns false; the counters then stay as they were.
    bool LoadFromString(std::string_view str);

    // Repair kits: add (negative uses them) or set, never below 0; the count.
    void AddRepairKit(int i);
    void SetRepairKitCount(int cnt);
    int GetRepairKitCount();

    void SetPremiumHouses() { SetPremiumSpecialBonus(1); }
    bool HasPremiumHouses() { return Has(1); }
    void SetRemovedAds() { SetPremiumSpecialBonus(2); }
    bool HasRemovedAds() { return Has(removedAds); }
    void SetPremiumCustomization() { SetPremiumSpecialBonus(3); }
    bool HasPremiumCustomization() { return Has(3); }
    void SetPremiumGiftGiver() { SetPremiumSpecialBonus(4); }
    bool HasPremiumGiftGiver() { return Has(4); }
    void SetPremiumClanLeader() { SetPremiumSpecialBonus(5); }
    bool HasPremiumClanLeader() { return Has(5); }
    // Counter bonus becomes 1.
    void SetPremiumSpecialBonus(int bonus);
    // Developer reset: counters 0 to 5 and 7 become 0; the free customisation packs stay.
    void TestResetPremiumSpecials();

    // The counters; empty until first used.
    std::vector<int32_t> u;

private:
    void EnsureMade();
};

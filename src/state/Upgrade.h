#pragma once
// A set of 32 numbered flags saved as the decimal of its signed 32-bit mask (bit i is
// flag i). Used for a ship record's upgrades (eUpgrade), the player's skills (eSkill) and
// the pirate flags taken (flag party p is flag p - 22). Owned by its record or by Player.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Upgrade {
public:
    static constexpr int flagCount = 32;
    // The first party whose pirate flag can be taken: flag party p is flag p - 22.
    static constexpr int firstFlagParty = 22;

    // Creates the 32 flags, all clear.
    void Init();

    // Flag i is set when its value is not 0. These four take a flag number 0 to 31 on a
    // set whose flags exist; any other call is logged and reads 0 / changes nothing.
    int GetVal(int i) const;
    void SetVal(int i, int val);
    void Add(int i);
    void Remove(int i);

    // True for 0 (none is always present); false for i outside 1 to 31 and for a set
    // whose flags are missing; otherwise whether flag i is set.
    bool Has(int i) const;
    // Number of set flags (0 without flags).
    int Count() const;

    // Pirate flags by party number: flag p - 22, which must lie within 0 to 31.
    bool HasFlag(int p) const;
    // Sets flag p - 22 when it is within 0 to 31 (creating the flags when missing), else
    // nothing.
    void AddFlag(int p);

    // The highest upgrade and skill numbers.
    static int Num() { return 29; }
    static int SkillNum() { return 29; }

    // The decimal text of the signed 32-bit mask; "0" for an empty set or one without flags.
    std::string GetSaveString() const;
    // Creates the flags when missing and sets flag i to bit i of the signed 32-bit decimal
    // str. A text that is not such a number is logged and returns false; the flags then
    // stay as they were.
    bool LoadFromString(std::string_view str);

    // Diagnostic hook; does nothing.
    void Print(std::string_view text) const;

    // The flags; empty until Init or LoadFromString runs.
    std::vector<int32_t> u;
};

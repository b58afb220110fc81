#pragma once
// One weight-limited hold of the fourteen goods: the amount of each, the automatic-
// merchant flag of each and the size in weight units. Every ship record, warehouse and
// town shop owns one (Manifest::hold); its text form sits inside the record line.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "state/eCargo.h"

class GameObject;
class Manifest;

class CargoHold {
public:
    // Amount and flag accessors take a good number 0 to 13 (eCargo); any other number is
    // logged and reads 0 / false or changes nothing.

    // shipGuns 5, no amounts.
    CargoHold() = default;
    // The size, 14 amounts 0 and 14 flags false.
    void Init(int size);

    int GetSize() const { return size; }
    void SetSize(int n) { size = n; }
    void ExpandBy(int n);
    void SetGuns(int n) { shipGuns = n; }

    // The amount as stored (unchecked; 0 without amounts) / stores n as it is.
    int GetHold(int good) const;
    void SetHold(int good, int n);
    // The amount, 0 when the hold has no amounts.
    int GetCount(int good) const;
    // Amount 0 (nothing without amounts).
    void ClearCargo(int good);
    void ClearSlot(int good);

    bool GetMerchantAuto(int good) const;
    void SetMerchantAuto(int good, bool flag);

    // Every amount 0 and every flag false.
    void Clear();
    // Every negative amount becomes 0 (the record clamp after reading a line).
    void ClampNegativeAmounts();

    // min(size, sum of amount × weight); never more than the size.
    int GetTotalWeight() const;
    // size − GetTotalWeight(); 0 without amounts.
    int GetFreeSpace() const;
    // Whole units of the good that fit: free space div its weight; 0 without amounts.
    int GetFreeSpaceFor(int good) const;

    // Add(good, n, false).
    int Add(int good, int n);
    // n ≤ 0 takes away (never below 0); n > 0 adds what fits (everything when
    // ignoreSpace). Returns the part of n that did not fit; n unchanged without amounts.
    int Add(int good, int n, bool ignoreSpace);
    // Moves up to n units of a good between two holds: never more than the giver holds,
    // and what the receiver has no room for stays with the giver. Returns the units moved.
    static int Move(CargoHold& from, CargoHold& to, int good, int n);

    // Copies guns, size, amounts and flags (the lists made when missing here).
    void Copy(const CargoHold& other);
    // Copies guns and size, and amounts and flags only where both holds have them.
    void CopyCargoFromMultiplayer(const CargoHold& other);

    // The hold string: size, 14 amounts, 14 flags as 1 or 0, each followed by ','. With a
    // record whose live ship exists, the balls loaded in its guns count into the four
    // ammunition amounts. record may be none.
    std::string GetSaveString(const Manifest* record) const;
    // Reads a hold string from fields[index] on: size and 14 amounts (integers, required),
    // then up to 14 flags (a flag is set exactly when its field is the integer 1; missing
    // flags are false). Returns the index of the first field after the consumed ones, or
    // -1, with an error logged, when the size or an amount is missing or not an integer.
    int LoadFromStringTable(const std::vector<std::string_view>& fields, int index);
    int LoadFromStringTable(const std::vector<std::string>& fields, int index);

    // First cargo of AI ships and of floating cargo; each does nothing without amounts
    // and starts with Clear. The draws follow the order of the goods and amounts.
    void FillMerchant();
    void FillEscortedMerchant();
    void FillTaxShip();
    void FillMilitary();
    void FillWhalerCargo();
    void FillFloatingCargo();

    // Sum of amount × Cargo::SellPrice over the goods (what the cargo would fetch here).
    int GetTotalSellCargoValue() const;

    // Marks the hold as a town shop's and restocks it for the player's area and day, but
    // only when the area, the day or the match state changed since the last restock of
    // any shop. Called where the area has a location.
    void StartShop();

    // "good amount, " for each good with an amount above 0 (a diagnostic text).
    std::string CargoText() const;

    // The block of fourteen good buttons on the widget layer (CargoHold_Buttons.cpp): a
    // click calls function on target with the good's number. Goods with an amount (every
    // good in a shop) get a button; inShop shows the sell prices; the automatic-merchant
    // view marks the goods town buildings produce instead. Returns the block's parent
    // object, hung under parent, or under the widget camera when parent is none.
    GameObject* Show(float x, float y, float z, GameObject* target, const std::string& function, bool inShop,
                     GameObject* parent);
    GameObject* Show(float x, float y, float z, GameObject* target, const std::string& function, bool inShop,
                     bool configAutoMerchant, GameObject* parent);
    // Destroys the block.
    void Hide();
    // Rebuilds the block where it was, for the same target, function and parent.
    void ResetButtons(bool inShop = false);
    // A shown shop block with the amounts and the buy prices.
    void ResetShopButtons();
    // Grid helpers: L = count div 2 rounded up below 19, else count div 3 rounded up;
    // X = (index mod L) − L div 2 (+0.5 for an even L); Y = index div L.
    static int GetL(int count);
    static float GetX(int index, int count);
    static int GetY(int index, int count);

    // The last restock's area, day and match state, back to their start; for tests.
    static void ResetForTests();

    // Guns of the owning ship, the base of the ammunition fills.
    int shipGuns = 5;
    // Capacity in weight units.
    int size = 0;
    // Amount of each good; empty until Init or reading.
    std::vector<int> hold;
    // Per good, in a warehouse's hold: the town's production is sold at once.
    std::vector<bool> merchantAuto;
    // The hold is a town shop's.
    bool shop = false;

    // The block: each good's button (none for a good shown without one), its parent
    // while shown, where it was shown, and who receives the clicks.
    std::vector<Ref<GameObject>> buttons;
    Ref<GameObject> display;
    Vector3 buttonPos;
    Ref<GameObject> buttonGO;
    std::string buttonFun;
    Ref<GameObject> displayParent;

    // The button template ("cargo/cargo_icon") and the widget camera, found once; the
    // column and row of each good's button.
    static inline GameObject* icon = nullptr;
    static inline Ref<GameObject> MUICamera;
    static constexpr std::array<int, goodsCount> posx = {0, 1, 2, 3, 4, 2, 5, 5, 4, 6, 3, 0, 1, 6};
    static constexpr std::array<int, goodsCount> posy = {0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 1, 1, 1};

    // The area, day and match state of the last shop restock, shared by all shops.
    static inline int lastArea = -1;
    static inline int lastDay = -1;
    static inline bool lastIsMulti = false;

private:
    bool HasAmounts() const { return hold.size() == goodsCount; }
};

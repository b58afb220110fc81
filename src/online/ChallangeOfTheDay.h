#pragma once
// The challenge of the day at sea: picks today's challenge from the list the login brought
// (kept on the device for a start without a login), counts the player's progress from
// ships sunk, treasures found and cargo sold in a town, and, once the target is reached
// and the HUD is free, gives one ruby and tells the service. Not counted in a match.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/text/DateTime.h"

class CargoHold;
class Manifest;
class Ship;
enum class eCargo : int32_t;
template <class T> class TypeBuilder;

enum class ChallangeType : int32_t { none = 0, bringCargoToCity, killShipsOfParty, killShipsOfType, findTreasure };

struct ChallangeParams {
    int32_t id = 0;
    DateTime date;
    int32_t type = 0;
    int32_t param1 = 0, param2 = 0, param3 = 0;
};

class ChallangeOfTheDay : public Component {
public:
    static constexpr const char* listKey = "ChallangeOfTheDay";
    static constexpr const char* lastNewKey = "LastNewChallangeId";
    static constexpr const char* lastLoginMessageKey = "LastChallangeLoginMessage";

    static ChallangeOfTheDay* Instance() { return instance.get(); }

    void OnShipSunk(Ship* ship, int byParty);
    void OnTreasureFound();
    void OnSellCargoInShop(Manifest* manifest, eCargo cargoType, int amount);

    static int32_t GetBringCargoChallangeAmountRounded(const ChallangeParams& challenge);
    int32_t GetCurrentChallangeTotalCount() const;
    int32_t GetCurrentChallangeProgressCount() const;
    int32_t GetCurrentChallangeProgressPercent() const;
    std::string GetCurrentChallangeInfoText() const;
    std::string GetWindowChallangeInfo() const;
    void TestCompleteChallange();
    // Reminds a player who is not logged in (and holds no challenge, none read) that a login
    // brings the challenges, once the HUD shows and at most every two days.
    void CheckShowLoginForChallangeMessage();

    // Reads today's challenge from the session's list (logged in) or the device's copy.
    void ReadCurrentChallange();
    // The list text parsed: its groups in order; none when its field count is not a
    // multiple of three.
    static std::optional<std::vector<ChallangeParams>> ParseList(const std::string& text);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void ResetForTests();

    std::optional<ChallangeParams> currentChallange;
    bool currentChallangeIsCompleted = false;
    bool challangeWasRead = false;
    bool updateIsFinished = false;

    static void Describe(TypeBuilder<ChallangeOfTheDay>& type);

private:
    Routine StartRoutine();
    Routine AnnounceRoutine();
    Routine LoginMessageRoutine();
    void UpdateChallangeIsValid();
    bool UpdateChallangeIsFinished();
    int32_t TargetMeasure() const;
    int32_t Counter() const;
    void Add(int32_t value);

    static inline Ref<ChallangeOfTheDay> instance;
};

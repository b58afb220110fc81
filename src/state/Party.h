#pragma once
// The rules over party numbers (eParty): friends, the parties the local player plays,
// radar colours and flag materials (also in a match), pirate and nation ranges, random
// picks and party names. The component lives on one object of each scene that shows
// flags and holds the flag materials; everything else is static for the process.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/eParty.h"
#include "state/eRadarColor.h"

class Material;

template <class T> class TypeBuilder;

class Party : public Component {
public:
    // Every party becomes its own friend, then the player is paired with Player::flag.
    static void ResetFriends();
    // Friend of p1 becomes p2 and friend of p2 becomes p1 (both must be parties 0 to 51).
    static void SetFriend(int p1, int p2);
    // The friend of p; p itself while the table does not exist or p is no party.
    static int GetFriend(int p);

    static void SetPlayer(int p);
    static bool IsPlayer(int p);
    static bool IsNetPlayer(int p);

    // The flag index of p for the radar (type 1) or the flag material (other types).
    static int PartyToFlagIndex(int p, int type);
    static eRadarColor GetRadarColor(int p);
    // The flag material of p (party 0 uses Player::flag); none without a component or
    // for an index it has no material for.
    static std::shared_ptr<Material> GetFlagMaterial(int p);

    static bool IsPirate(int p) {
        return p >= firstPirateParty && p <= lastPirateParty;
    }
    static bool IsNation(int p) { return p >= firstNationParty && p <= lastNationParty; }
    static bool IsAvailable(int) { return true; }
    static bool IsPirateAlive(int) { return true; }

    static int GetRandomParty();
    static int GetRandomEnemyParty();
    static int GetRandomPirateParty();
    // The translated name, key "tParty_" + the eParty name; empty for no party.
    static std::string GetName(int p);
    // The party's eParty member name ("player" .. "netPlayer10"); another number as its
    // digits.
    static std::string EnumName(int p);

    void Awake() override;
    static void Describe(TypeBuilder<Party>& type);
    void OnDestroy() override;

    static void ResetForTests();

    // The flag materials by flag index.
    std::vector<std::shared_ptr<Material>> flag;

    static inline Ref<Party> instance;
    static constexpr std::array<int32_t, 10> netPlayers = {17, 18, 19, 20, 46, 47, 48, 49, 50, 51};
    static const std::array<eRadarColor, 57> color;
    static constexpr int netPlayersNum = 4;
    static constexpr std::array<int32_t, 5> netAIparties = {1, 2, 3, 4, 5};
    // The parties the local player plays: 52 flags, made when the component is created.
    static inline std::vector<bool> player;
    // The friend of each of the 52 parties; empty until made. ("friend" is a C++ keyword.)
    static inline std::vector<int32_t> friend_;
};

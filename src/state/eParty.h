#pragma once
// The party numbers of ships, forts, towns and fleets: the player, the nations, the
// neutral groups, pirates and the players of a network match. Stored as 32-bit integers
// in records, locations, saves and match packets, which carry the int forms below; Party
// holds the rules over them.
#include <cstdint>

#include "platform/core/ToInt.h"

enum class eParty : int32_t {
    player = 0,
    british = 1, spain = 2, french = 3, denmark = 4, netherland = 5, usa = 6,
    portugal = 7, haiti = 8, venezuela = 9, colombia = 10, mexico = 11, panama = 12,
    cannibal = 13,
    whiteFlag = 14,
    smugglers = 15,
    freelancer = 16,
    netPlayer1 = 17, netPlayer2 = 18, netPlayer3 = 19, netPlayer4 = 20,
    wic = 21,
    pirate1 = 22, pirate2 = 23, pirate3 = 24, pirate4 = 25, pirate5 = 26, pirate6 = 27,
    pirate7 = 28,
    p8 = 29, p9 = 30, p10 = 31, p11 = 32, p12 = 33, p13 = 34, p14 = 35, p15 = 36,
    p16 = 37, p17 = 38, p18 = 39, p19 = 40, p20 = 41, p21 = 42, p22 = 43, p23 = 44,
    lastPirate = 45,
    netPlayer5 = 46, netPlayer6 = 47, netPlayer7 = 48, netPlayer8 = 49, netPlayer9 = 50,
    netPlayer10 = 51,
    // The number of parties; building records carry it as their party.
    num = 52,
};

inline constexpr int32_t playerParty = ToInt(eParty::player);
inline constexpr int32_t cannibalParty = ToInt(eParty::cannibal);
inline constexpr int32_t whiteFlagParty = ToInt(eParty::whiteFlag);
inline constexpr int32_t smugglersParty = ToInt(eParty::smugglers);
// The number of parties, the size of every table indexed by party.
inline constexpr int32_t partyCount = ToInt(eParty::num);
// "No party" in records and packets (eParty::num): no shooter, no party before the white flag.
inline constexpr int32_t noParty = ToInt(eParty::num);
// The nations (british to cannibal), the first four network players and the pirates.
inline constexpr int32_t firstNationParty = ToInt(eParty::british);
inline constexpr int32_t lastNationParty = ToInt(eParty::cannibal);
// The nations that hold towns, british to panama: the nations without the cannibals.
inline constexpr int32_t lastTownNationParty = ToInt(eParty::panama);
inline constexpr int32_t firstNetPlayerParty = ToInt(eParty::netPlayer1);
inline constexpr int32_t lastNetPlayerParty = ToInt(eParty::netPlayer4);
inline constexpr int32_t firstPirateParty = ToInt(eParty::pirate1);
inline constexpr int32_t lastPirateParty = ToInt(eParty::lastPirate);

constexpr bool IsWhiteFlag(int32_t party) { return party == whiteFlagParty; }
constexpr bool IsTownNation(int32_t party) { return party >= firstNationParty && party <= lastTownNationParty; }

// A ship's own party: its party, or the party it had before it struck its flag while it
// flies the white flag.
constexpr int32_t OwnParty(int32_t party, int32_t partyBeforeWhiteFlag) {
    return IsWhiteFlag(party) ? partyBeforeWhiteFlag : party;
}

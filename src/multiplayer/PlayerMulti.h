#pragma once
// The battle of a match scene on every device: the reefs, the other players' ships and the
// AI ships placed alike from the shared random sequences, the cached ship lists by party,
// and the assembly and application of the ship state texts (positions, events, damage for
// the owners) that keep the copies with their owners. A class of statics; game thread.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "multiplayer/eMultiGameType.h"
#include "platform/core/Ref.h"

class GameObject;
class Ship;

class PlayerMulti {
public:
    // One cached ship list; entries may refer to ships that are gone.
    struct PartyShips {
        std::vector<Ref<Ship>> arr;
    };

    // The whole set-up, once per match scene; nothing without a match object.
    static void StartMission();
    static void CreateReefs();
    static void CreateMultiplayerAIShips();
    static int GetAIShipsCountForPlayersCount(eMultiGameType gameType, int playersCount);
    // The mean of the tiers rounded half to even; 1 for no ships.
    static int MatchTier(const std::vector<int>& tiers);

    // The cached lists: a party's ships, the AI ships, all ships; none before the set-up
    // (and the AI ships before the first was made).
    static const std::vector<Ref<Ship>>* GetPartyShips(int party);
    static const std::vector<Ref<Ship>>* GetAIShips();
    static const std::vector<Ref<Ship>>* GetAllShips();
    static void EndMultiMission();
    static void OnMultiplayerHostMigrated();

    // ---- State texts: "count;record;record;..." ----
    static std::string GetPacketPositions(bool ai);
    static std::string GetPacketEvents(bool ai);
    static std::string GetPacketEventsForClient();
    static void SetPacketPosition(int party, int timeStamp, bool ai, const std::string& text);
    static void SetPacketEvents(int party, bool ai, const std::string& text, bool onlyRemoveAmmo);
    static void SetPacketEventsForClient(int fromParty, const std::string& text);
    // The records of a multi-ship text, each split on ','; the count limits them.
    static std::vector<std::vector<std::string>> ReadRecords(const std::string& text);

    // The name of a network party as the match maps name their start points, and the
    // start point "Start_" + that name among `points`, or none.
    static std::string PartyEnumName(int party);
    static GameObject* FindStartPoint(const std::vector<GameObject*>& points, int party);

    static void ResetForTests();

    static inline bool createdAnyAIShip = false;

private:
    static constexpr size_t aiSlot = 52, allSlot = 53, slotsCount = 54;
    static const std::vector<Ref<Ship>>* Slot(size_t slot, const std::optional<std::vector<Ship*>>& found);
    static std::string JoinRecords(const std::vector<std::string>& records);

    static inline std::optional<std::array<PartyShips, slotsCount>> partyShips;
};

#pragma once
// Gifts that other players sent to the account, as the login reply delivers them: read,
// gathered by giver in groups of at most five, given to the fleet when the player takes
// them, and sent back when refused. What was taken is kept on the device with the save,
// so that a gift delivered again (the service was not told) is never given twice; a
// refusal that cannot be sent is kept and sent again at the next chance.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Manifest;

struct GiftItem {
    int32_t gift_id = 0;
    int32_t mode = 0;  // 2 gold, 3 ship
    int32_t goldValue = 0;
    std::string shipSave;  // the decoded ship record line
};

struct GiftsFromPlayer {
    int32_t giver_id = 0;
    std::string message;
    std::vector<GiftItem> items;

    static constexpr int maxItemsPerGroup = 5;
    static constexpr const char* refuseMessage = "tGiftGiverRefuseMessage";
    static constexpr const char* takenKey = "CloudGiftsTaken";
    static constexpr const char* refusalsKey = "CloudGiftRefusalsPending";

    // The gifts of an "ADD_PLAYER_GIFTS" text grouped by giver (order of first appearance);
    // the ids of every gift read go to `ids`. Gifts already taken on this device are left
    // out of the groups (their ids still listed, so that the service is told again).
    static std::vector<GiftsFromPlayer> Parse(const std::string& text, std::vector<int32_t>& ids);
    // A gift ship's record, read as a line from outside and held to its type's limits; none
    // for a line that cannot be read or an unknown ship type.
    static std::shared_ptr<Manifest> ReadGiftShip(const std::string& line);
    // Gives the group's items to the player (gold, ships to the current area) and notes
    // their ids as taken; the caller saves after.
    void Give() const;
    // Sends the group's items back to the giver; a refusal that cannot be sent is kept.
    void Refuse() const;
    // Sends the kept refusals again.
    static void SendPendingRefusals();
    // The service was told: the ids are no longer kept as taken.
    static void ForgetTaken(const std::vector<int32_t>& ids);
    static std::string JoinIds(const std::vector<int32_t>& ids);
};

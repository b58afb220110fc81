#pragma once
// The captains of one ship record: 18 slots of Captain (none until the first addition),
// each captain at most once, and the flag that tells the live ship to recompute its
// captain advantages. Owned by its Manifest; saved inside the record line.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Captain;
class Manifest;

class Captains {
public:
    static constexpr int slotCount = 18;

    // Puts nc into the first empty slot (creating the 18 slots when there are none).
    // False, changing nothing, for none, for an id that is not a roster captain (1 to 17),
    // for a captain whose id is aboard, and when every slot is taken.
    bool AddCaptain(std::shared_ptr<Captain> nc);
    // A new Captain with these values, added as above.
    bool AddCaptain(int id, int level, int exp);
    // AddCaptain(id, 1, 0).
    bool AddCaptain(int id);
    // Adds every captain of c's slots in slot order (the same objects).
    void AddCaptains(const Captains& c);
    // Empties the captain's slot; false for an id that is not aboard.
    bool RemoveCaptain(int id);
    // The captain with that id aboard, or none (always none for 0 and 18).
    std::shared_ptr<Captain> GetCaptain(int id) const;
    // Whether that captain is aboard; false for 0 and for values above 17 or negative.
    bool HasCaptain(int id) const;
    // The number of occupied slots.
    int GetCount() const;
    // The slots (empty slots are none); an empty list while the set has no slots.
    const std::vector<std::shared_ptr<Captain>>& GetCaptainsArray() const { return captain; }
    // Drops the slots.
    void ClearCaptains();
    // When mFrom's set holds the captain and mTo has a set, moves that same object from
    // mFrom's set into mTo's; true. Otherwise false and nothing changes.
    static bool MoveCaptainFromshipToShip(int id, Manifest* mFrom, Manifest* mTo);

    // For every occupied slot in slot order: id|level|exp| ; empty without slots.
    std::string GetSaveString() const;
    // Adds the captains of a save text, triple by triple. An entry that is not an integer
    // or an incomplete last triple is logged and returns false; the captains read before
    // it stay added. An empty text loads nothing.
    bool LoadFromString(std::string_view str);

    // The slots: empty (none) or 18 entries, each a captain or none.
    std::vector<std::shared_ptr<Captain>> captain;
    // The set changed since the live ship last recomputed its captain advantages.
    bool updateCaptains = false;
};

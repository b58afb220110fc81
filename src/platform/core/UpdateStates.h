#pragma once
// Whether each listed component is to be called in the update loops, kept beside the
// lists as components start, are enabled or disabled, their objects activated or
// deactivated, and as they die, so that the loops read one byte per entry instead of the
// component, its object and its life token. A component with an Update or LateUpdate holds
// one slot from its Awake to its destruction; a dead component's slot is given out again
// only once no list refers to it any more (see Release).
#include <cstdint>
#include <vector>

class UpdateStates {
public:
    enum : std::uint8_t { kIdle = 0, kRuns = 1, kDead = 2 };

    // The one table, for the program's life: never destroyed, as components may still be
    // torn down after the statics at exit.
    static UpdateStates& Shared() {
        static auto* states = new UpdateStates();
        return *states;
    }

    std::uint32_t Take() {
        if (!free_.empty()) {
            const std::uint32_t slot = free_.back();
            free_.pop_back();
            states_[slot] = kIdle;
            return slot;
        }
        states_.push_back(kIdle);
        return static_cast<std::uint32_t>(states_.size() - 1);
    }
    void Set(std::uint32_t slot, bool runs) { states_[slot] = runs ? kRuns : kIdle; }
    bool Runs(std::uint32_t slot) const { return states_[slot] == kRuns; }
    bool Dead(std::uint32_t slot) const { return states_[slot] == kDead; }
    // The component is gone; its entries read as dead until the lists drop them.
    void Drop(std::uint32_t slot) {
        states_[slot] = kDead;
        dropped_.push_back(slot);
    }
    bool anyDropped() const { return !dropped_.empty(); }
    // Every list has dropped its entries of dead slots: the slots can be given out again.
    void Release() {
        free_.insert(free_.end(), dropped_.begin(), dropped_.end());
        dropped_.clear();
    }

private:
    std::vector<std::uint8_t> states_;
    std::vector<std::uint32_t> dropped_;
    std::vector<std::uint32_t> free_;
};

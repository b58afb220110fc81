#pragma once
// The live components of one kind in the order they were added (enabled, activated), for
// the few kinds the game or the window asks for as a whole every frame or at every ship's
// start, instead of walking the scene. Removing leaves the place empty; the list closes
// up the next time it is read, or when half of it is empty, so that neither adding,
// removing nor reading costs more than the list's length once.
#include <cstddef>
#include <vector>

// A component's place in one list: a copy of the component (Instantiate) is not listed
// until it is enabled itself.
struct ActiveSlot {
    int index = -1;
    ActiveSlot() = default;
    ActiveSlot(const ActiveSlot&) {}
    ActiveSlot& operator=(const ActiveSlot&) { return *this; }
};

template <class T>
class ActiveList {
public:
    // The one list of the kind, for the program's life: never destroyed, as components
    // may still be torn down after the statics at exit.
    static ActiveList& Shared() {
        static auto* listed = new ActiveList();
        return *listed;
    }

    // Adds `item`, which keeps its place in `slot` (-1 while it is not listed).
    void Add(T* item, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(items_.size());
        items_.push_back(item);
        slots_.push_back(&slot);
    }

    void Remove(int& slot) {
        if (slot < 0) return;
        items_[static_cast<size_t>(slot)] = nullptr;
        slots_[static_cast<size_t>(slot)] = nullptr;
        slot = -1;
        ++holes_;
        if (holes_ > 16 && holes_ * 2 > items_.size()) Close();
    }

    void Add(T* item, ActiveSlot& slot) { Add(item, slot.index); }
    void Remove(ActiveSlot& slot) { Remove(slot.index); }

    const std::vector<T*>& Items() {
        if (holes_) Close();
        return items_;
    }

private:
    void Close() {
        size_t kept = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i]) continue;
            items_[kept] = items_[i];
            slots_[kept] = slots_[i];
            *slots_[kept] = static_cast<int>(kept);
            ++kept;
        }
        items_.resize(kept);
        slots_.resize(kept);
        holes_ = 0;
    }

    std::vector<T*> items_;
    std::vector<int*> slots_;
    size_t holes_ = 0;
};

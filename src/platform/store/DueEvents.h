#pragma once
// The events a store has made due, raised by its next Step in the order they became due;
// events that a raised one makes due wait for the step after.
#include <deque>
#include <functional>

namespace Store {

class DueEvents {
public:
    void Add(std::function<void()> event) { due.push_back(std::move(event)); }
    void RaiseDue() {
        for (size_t n = due.size(); n > 0 && !due.empty(); --n) {
            auto next = std::move(due.front());
            due.pop_front();
            next();
        }
    }

private:
    std::deque<std::function<void()>> due;
};

}  // namespace Store

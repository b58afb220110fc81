#pragma once
// A list of handlers that the facade fires on the game thread (the log listeners now, the
// session events later). Handlers are added and removed on the game thread only; whether
// any handler is registered may be asked from any thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Velmora {

template <class... Args>
class NetEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Registers a handler; the returned id removes it again. An empty handler is not
    // registered and gets the id 0.
    int32_t Add(Handler handler) {
        if (!handler) return 0;
        const int32_t id = nextId++;
        auto changed = std::make_shared<List>(*handlers);
        changed->emplace_back(id, std::move(handler));
        Replace(std::move(changed));
        return id;
    }

    void Remove(int32_t id) {
        auto changed = std::make_shared<List>(*handlers);
        for (auto it = changed->begin(); it != changed->end(); ++it) {
            if (it->first == id) {
                changed->erase(it);
                break;
            }
        }
        Replace(std::move(changed));
    }

    // Calls every handler in the order they were added. The list is read when the event
    // fires, so a handler may add or remove handlers; the change counts from the next fire
    // (a change makes a new list, and the fire keeps a share of the one it started with).
    void Fire(Args... args) const {
        const std::shared_ptr<const List> current = handlers;
        for (const auto& entry : *current) entry.second(args...);
    }

    // Safe from any thread (the log asks it on library threads).
    bool HasHandlers() const { return count.load() > 0; }

private:
    using List = std::vector<std::pair<int32_t, Handler>>;

    void Replace(std::shared_ptr<const List> changed) {
        handlers = std::move(changed);
        count.store(static_cast<int32_t>(handlers->size()));
    }

    std::shared_ptr<const List> handlers = std::make_shared<const List>();
    int32_t nextId = 1;
    std::atomic<int32_t> count{0};
};

}  // namespace Velmora

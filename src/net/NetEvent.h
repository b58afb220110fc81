#pragma once
// A list of handlers that the facade fires on the game thread (the log listeners now, the
// session events later). Handlers are added and removed on the game thread only; whether
// any handler is registered may be asked from any thread.
#include <atomic>
#include <cstdint>
#include <functional>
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
        handlers.emplace_back(id, std::move(handler));
        count.store(static_cast<int32_t>(handlers.size()));
        return id;
    }

    void Remove(int32_t id) {
        for (auto it = handlers.begin(); it != handlers.end(); ++it) {
            if (it->first == id) {
                handlers.erase(it);
                break;
            }
        }
        count.store(static_cast<int32_t>(handlers.size()));
    }

    // Calls every handler in the order they were added. The list is read when the event
    // fires, so a handler may add or remove handlers; the change counts from the next fire.
    void Fire(Args... args) const {
        const auto current = handlers;
        for (const auto& entry : current) entry.second(args...);
    }

    // Safe from any thread (the log asks it on library threads).
    bool HasHandlers() const { return count.load() > 0; }

private:
    std::vector<std::pair<int32_t, Handler>> handlers;
    int32_t nextId = 1;
    std::atomic<int32_t> count{0};
};

}  // namespace Velmora

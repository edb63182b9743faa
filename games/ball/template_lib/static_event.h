// An event held in a static field: handlers subscribe and get a number to unsubscribe with.
// Raising runs a copy of the list, so a handler may subscribe or unsubscribe safely. It starts
// empty and outlives scenes, so components must unsubscribe before they go away.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace ball::Tavmo {

template <class... Args>
class StaticEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        handlers.emplace_back(++lastId, std::move(handler));
        return lastId;
    }
    void Unsubscribe(int id) {
        std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
    }
    void Raise(Args... args) const {
        const auto running = handlers;
        for (const auto& entry : running) entry.second(args...);
    }
    int Count() const { return static_cast<int>(handlers.size()); }
    // Back to empty, as at program start (tests running several engines in one process).
    void Clear() { handlers.clear(); }

private:
    std::vector<std::pair<int, Handler>> handlers;
    int lastId = 0;
};

}  // namespace ball::Tavmo

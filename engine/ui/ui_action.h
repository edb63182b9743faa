// A list of actions bound to a UI control (a button's clicks, a slider's value changes).
// Invoking runs a copy of the list, so an action may add or clear actions safely; an action
// that throws is logged and the others still run.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {

template <class... Args>
class UiAction {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        if (listener) listeners.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners.clear(); }
    size_t Count() const { return listeners.size(); }

    void Invoke(Args... args) const {
        const std::vector<Listener> running = listeners;
        for (const Listener& l : running) {
            try {
                l(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("UI action failed: ") + e.what());
            } catch (...) {
                Log::Error("UI action failed");
            }
        }
    }

private:
    std::vector<Listener> listeners;
};

}  // namespace engine

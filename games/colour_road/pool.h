// The game's pools of reusable pieces: handles to idle objects, and copies made from a
// template when a pool runs dry. Entries whose object has gone are skipped.
#pragma once

#include <string>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace colour_road {

enum class PoolEnd { Newest, Oldest };

// Takes an idle entry out of `pool` (a sequence of handles); none when it holds no live one.
template <class T, class Container>
T* TakeFromPool(Container& pool, PoolEnd end) {
    while (!pool.empty()) {
        T* item = end == PoolEnd::Newest ? pool.back().Get() : pool.front().Get();
        if (end == PoolEnd::Newest) {
            pool.pop_back();
        } else {
            pool.erase(pool.begin());
        }
        if (item) return item;
    }
    return nullptr;
}

// A new copy of `made`, as its T; none, with an error naming `owner`, when it builds no T.
template <class T>
T* MakeFromTemplate(engine::Engine& engine, const engine::Template& made, const char* owner) {
    engine::Object* root = engine.Instantiate(made);
    T* item = nullptr;
    if constexpr (std::is_same_v<T, engine::Object>) {
        item = root;
    } else {
        item = root ? root->GetComponent<T>() : nullptr;
    }
    if (!item) engine::Log::Error(std::string(owner) + ": its template built no piece to use");
    return item;
}

}  // namespace colour_road

/*
 * Keeps pointers to the registered blockers and finds those above a given layer that take a screen
 * point.
 */
#include "engine/input/pointer_blockers.h"

#include <algorithm>

namespace engine {

void PointerBlockers::Add(PointerBlocker& blocker) {
    if (std::find(blockers.begin(), blockers.end(), &blocker) == blockers.end()) blockers.push_back(&blocker);
}

void PointerBlockers::Remove(PointerBlocker& blocker) { std::erase(blockers, &blocker); }

bool PointerBlockers::Covers(glm::vec2 screenPoint, int layer) const {
    return std::any_of(blockers.begin(), blockers.end(), [&](const PointerBlocker* b) {
        return b->Layer() > layer && b->BlocksPointer(screenPoint);
    });
}

const PointerBlocker* PointerBlockers::TopmostAt(glm::vec2 screenPoint, int layer) const {
    const PointerBlocker* top = nullptr;
    for (const PointerBlocker* b : blockers) {
        // The layer tests come first, so BlocksPointer is asked only of a blocker that could win.
        // On equal layers the one added first stays.
        if (b->Layer() > layer && (!top || b->Layer() > top->Layer()) && b->BlocksPointer(screenPoint)) top = b;
    }
    return top;
}

}  // namespace engine

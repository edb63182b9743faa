/*
 * Builds one frame's picture of mouse, keys and touches from a stream of events. Apply folds each
 * event into the edge, held and touch records; BeginFrame clears the edges, while held buttons and
 * keys carry over. BeginFrame therefore has to run before the new frame's events are applied, or
 * it would wipe their edges.
 */
#include "engine/input/input_state.h"

#include <algorithm>

namespace engine {

void InputState::BeginFrame() {
    mouseDown.fill(false);
    mouseUp.fill(false);
    keyDown.fill(false);
    keyUp.fill(false);
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
}

// Only the edge is cleared: GetKey still reports the key as held, and repeated downs cannot set
// the edge again until the key is released.
bool InputState::ConsumeKeyDown(Key key) {
    const size_t k = Index(key);
    if (k >= kKeys || !keyDown[k]) return false;
    keyDown[k] = false;
    return true;
}

void InputState::Apply(const InputEvent& event) {
    if (const auto* e = std::get_if<MouseButtonEvent>(&event)) {
        if (!Valid(e->button)) return;
        mousePosition = e->position;
        if (e->down) {
            mouseDown[e->button] = true;
            mouseHeld[e->button] = true;
        } else {
            mouseUp[e->button] = true;
            mouseHeld[e->button] = false;
        }
    } else if (const auto* e = std::get_if<MouseMoveEvent>(&event)) {
        mousePosition = e->position;
    } else if (const auto* e = std::get_if<KeyEvent>(&event)) {
        const size_t k = Index(e->key);
        if (k >= kKeys) return;
        if (e->down) {
            // A down event for a key already held, as key repeat sends, makes no new edge.
            if (!keyHeld[k]) keyDown[k] = true;
            keyHeld[k] = true;
        } else {
            keyUp[k] = true;
            keyHeld[k] = false;
        }
    } else if (const auto* e = std::get_if<TouchEvent>(&event)) {
        auto it = std::find_if(touches.begin(), touches.end(),
                               [&](const Touch& t) { return t.fingerId == e->fingerId; });
        if (e->phase == TouchPhase::Began || it == touches.end()) {
            if (it == touches.end()) {
                touches.push_back({e->fingerId, e->position, glm::vec2(0.0f), TouchPhase::Began});
                return;
            }
        }
        // Several moves in one frame add up: going from 10 to 14 to 20 gives a delta of 10.
        it->deltaPosition += e->position - it->position;
        it->position = e->position;
        // A touch that began this frame keeps reading Began until it ends.
        if (it->phase != TouchPhase::Began || e->phase == TouchPhase::Ended || e->phase == TouchPhase::Canceled) {
            it->phase = e->phase;
        }
    }
}

}  // namespace engine

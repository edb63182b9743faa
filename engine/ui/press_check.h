// Where an automated press on a UI element lands, and whether it reaches the element, judged
// as a user's finger would find it: a scroll view that clips the element scrolls it into view
// first (by its own scrolling), then the topmost thing under the element's centre must be the
// element or something inside it, not an overlay drawn above the UI (an ad, the browser) nor
// another element. Relies on the UiSystem and the engine's pointer blockers.
#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

class Engine;
class Object;

struct PressCheck {
    std::optional<glm::vec2> point;  // where to press (screen pixels) when the press reaches the element
    std::string problem;             // why it would not, otherwise
};

// May scroll the scroll views around `element`; lays the UI out afresh.
PressCheck CheckPress(Engine& engine, Object& element);

}  // namespace engine

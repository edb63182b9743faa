// Where an automated press on a UI element or a scene object lands, and whether it reaches
// it, judged as a user's finger would find it: a scroll view that clips the element scrolls
// it into view first (by its own scrolling); a scene object is pressed at the centre of its
// collider or hit area seen through the main camera. The topmost thing under that point must
// then be the target or something inside it, not an overlay drawn above the UI (an ad, the
// browser), a UI element over a scene object, nor another element or object.
// Relies on the UiSystem (with its scene-object targets) and the engine's pointer blockers.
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
// The target's centre on the screen, whatever covers it; none when it has no screen area.
std::optional<glm::vec2> CentreOf(Engine& engine, Object& target);

}  // namespace engine

// What a component learns about a 2D contact: the other object and its tag, and where.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"

namespace engine {

class Object;

struct Collision2D {
    Handle<Object> other;
    std::string otherTag;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    glm::vec2 relativeVelocity{0.0f};
};

}  // namespace engine

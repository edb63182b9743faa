// Text placed in the world: a box of `boxSize` world units centred on the object, in which
// the text is aligned; `fontSize` is the line height in world units, so the text grows and
// shrinks with the camera's zoom. It lies in the object's plane and turns with it.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/world_renderer.h"

namespace engine {

class TextLabel : public WorldRenderer {
public:
    std::string text;
    float fontSize = 1.0f;            // world units
    Color color{1.0f};
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    glm::vec2 boxSize{10.0f, 2.0f};   // world units, before the object's scale

    void Collect(WorldPass& pass) const override;
};

}  // namespace engine

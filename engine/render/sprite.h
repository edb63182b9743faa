// A sprite: a region of a texture with a pivot and a pixels-per-unit scale, drawn as a
// quad by a SpriteRenderer. Without a texture it is a plain white rectangle that the
// renderer's colour tints (bars, panels, flat shapes).
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect{0, 0, 100, 100};  // region in texture pixels, measured from the texture's bottom-left corner
    glm::vec2 pivot{0.5f};      // 0..1 within the region: the point placed at the object's position
    float pixelsPerUnit = 100.0f;

    // The whole texture (or a 100 x 100 pixel rectangle without one).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                          glm::vec2 pivot = glm::vec2(0.5f), float pixelsPerUnit = 100.0f);
    // Size in world units (before the object's scale).
    glm::vec2 Size() const;
};

}  // namespace engine

/*
 * Builds sprites and turns each one into a four-vertex quad for a camera's pass. Collect takes the
 * corners from WorldCorners, which puts the sprite's pivot on the object's origin, works out
 * matching texture coordinates and hands both to WorldPass::AddTriangles. The corner order set in
 * WorldCorners is relied on by the vertex and index lists in Collect, so the three must change
 * together.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/render/world_pass.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    Rect whole{0, 0, 100, 100};
    if (texture) whole = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return Create(std::move(texture), whole, glm::vec2(0.5f), pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect, glm::vec2 pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

glm::vec2 Sprite::Size() const {
    // A zero, negative or NaN scale falls back to 100, so the division is defined: a 200 x 50
    // region then measures 2 x 0.5 units.
    const float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return {rect.width / ppu, rect.height / ppu};
}

void SpriteRenderer::WorldCorners(glm::vec3 (&corners)[4]) const {
    const glm::vec2 size = sprite ? sprite->Size() : glm::vec2(0.0f);
    const glm::vec2 pivot = sprite ? sprite->pivot : glm::vec2(0.5f);
    // With pivot (0.5, 0.5) and size (2, 1), left is -1 and bottom is -0.5, so the quad spans (-1,
    // -0.5) to (1, 0.5).
    const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
    const glm::mat4 toWorld = GetTransform().LocalToWorld();
    const glm::vec2 local[4] = {{left, bottom}, {left + size.x, bottom}, {left + size.x, bottom + size.y}, {left, bottom + size.y}};
    for (int i = 0; i < 4; ++i) corners[i] = glm::vec3(toWorld * glm::vec4(local[i], 0.0f, 1.0f));
}

void SpriteRenderer::Collect(WorldPass& pass) const {
    if (!sprite) return;
    glm::vec3 corners[4];
    WorldCorners(corners);

    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (const Texture* t = sprite->texture.get(); t && t->Width() > 0 && t->Height() > 0) {
        const float w = static_cast<float>(t->Width()), h = static_cast<float>(t->Height());
        u0 = sprite->rect.x / w, u1 = (sprite->rect.x + sprite->rect.width) / w;
        v0 = sprite->rect.y / h, v1 = (sprite->rect.y + sprite->rect.height) / h;
    }
    // Swapping coordinates mirrors the picture inside the quad; corners and winding stay
    // unchanged.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);

    const WorldVertex quad[4] = {
        {corners[0], color, {u0, v0}}, {corners[1], color, {u1, v0}},
        {corners[2], color, {u1, v1}}, {corners[3], color, {u0, v1}},
    };
    // Clockwise as a default camera sees it: bottom-left, top-left, top-right, then bottom-right.
    static constexpr int kIndices[6] = {0, 3, 2, 0, 2, 1};
    WorldPass::TriangleOptions options;
    // Sorts by the object's position; without this AddTriangles would use the quad's centre, which
    // shifts with the pivot.
    options.depth = pass.SortDepth(GetTransform().Position());
    pass.AddTriangles(sortingOrder, sprite->texture.get(), quad, kIndices, options);
}

}  // namespace engine

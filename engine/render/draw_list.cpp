/*
 * Collects a frame's drawing as a list whose order is the paint order. Quads are turned into
 * triangles and, like text, take the clip in force when they are added, so later pushes and pops
 * leave them unchanged. World batches bypass the clip stack.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine {

void DrawList::AddQuad(const Rect& r, const Color& color, TextureId texture, const Rect& uv) {
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    AddQuad(corners, color, texture, uv);
}

void DrawList::AddQuad(const glm::vec2 (&c)[4], const Color& color, TextureId texture, const Rect& uv) {
    // Texture rows run top to bottom, screen y runs bottom to top.
    std::vector<DrawVertex> v = {
        {c[0], color, {uv.x, uv.y + uv.height}},
        {c[1], color, {uv.x + uv.width, uv.y + uv.height}},
        {c[2], color, {uv.x + uv.width, uv.y}},
        {c[3], color, {uv.x, uv.y}},
    };
    AddTriangles(texture, std::move(v), {0, 1, 2, 0, 2, 3});
}

void DrawList::AddTriangles(TextureId texture, std::vector<DrawVertex> vertices, std::vector<int> indices) {
    const auto clip = CurrentClip();
    // Consecutive batches with the same texture and clip merge, to keep device calls few.
    if (!items.empty()) {
        // Looks no further back than the last item: joining an earlier batch would move these
        // triangles beneath whatever was added in between.
        if (auto* last = std::get_if<DrawBatch>(&items.back())) {
            const bool sameClip = last->clip.has_value() == clip.has_value() &&
                                  (!clip || (last->clip->x == clip->x && last->clip->y == clip->y &&
                                             last->clip->width == clip->width && last->clip->height == clip->height));
            if (last->texture == texture && sameClip) {
                // New indices count from their own first vertex, so they are shifted: after one
                // quad, a second quad's 0, 2, 3 become 4, 6, 7.
                const int base = static_cast<int>(last->vertices.size());
                last->vertices.insert(last->vertices.end(), vertices.begin(), vertices.end());
                for (int i : indices) last->indices.push_back(base + i);
                return;
            }
        }
    }
    items.emplace_back(DrawBatch{texture, std::move(vertices), std::move(indices), clip});
}

void DrawList::AddText(DrawText text) {
    // A clip set on the text itself replaces the stack's clip; the two are not intersected.
    if (!text.clip) text.clip = CurrentClip();
    items.emplace_back(std::move(text));
}

void DrawList::AddWorld(WorldBatch batch) { items.emplace_back(std::move(batch)); }

void DrawList::PushClip(const Rect& rect) {
    Rect r = rect;
    if (!clips.empty()) {
        const Rect& o = clips.back();
        const float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        const float x1 = std::min(r.x + r.width, o.x + o.width), y1 = std::min(r.y + r.height, o.y + o.height);
        // Rectangles that don't overlap give a zero-sized clip, not a negative one. It is still
        // pushed, so pushes and pops stay paired.
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips.push_back(r);
}

void DrawList::PopClip() {
    if (!clips.empty()) clips.pop_back();
}

std::optional<Rect> DrawList::CurrentClip() const {
    // No value means unclipped, unlike a zero-sized clip.
    if (clips.empty()) return std::nullopt;
    return clips.back();
}

}  // namespace engine

// What gets drawn in a frame, as a flat list of textured triangle batches and text runs in
// screen pixels (origin bottom left, y up), painted in order. World rendering, the UI and
// the platform overlays all fill DrawLists; a RenderDevice turns them into pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/color.h"

namespace engine {

using TextureId = std::uint32_t;
constexpr TextureId kNoTexture = 0;  // draws as plain white, tinted by the vertex colours

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct DrawVertex {
    glm::vec2 position;
    Color color{1.0f};
    glm::vec2 uv{0.0f};
};

struct DrawBatch {
    TextureId texture = kNoTexture;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;  // triangles
    std::optional<Rect> clip;
};

struct DrawText {
    std::string text;  // UTF-8; '\n' breaks lines; wraps within rect.width
    Rect rect;
    float fontSize = 32.0f;  // pixels
    Color color{0, 0, 0, 1};
    TextAlign align = TextAlign::MiddleCenter;
    bool bold = false;
    std::optional<Rect> clip;
};

class DrawList {
public:
    using Item = std::variant<DrawBatch, DrawText>;

    void Clear() { items.clear(); clips.clear(); }
    void AddQuad(const Rect& rect, const Color& color, TextureId texture = kNoTexture,
                 const Rect& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    // Four corners in order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const glm::vec2 (&corners)[4], const Color& color, TextureId texture = kNoTexture,
                 const Rect& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    void AddTriangles(TextureId texture, std::vector<DrawVertex> vertices, std::vector<int> indices);
    void AddText(DrawText text);
    // Everything added until the matching PopClip is cut to `rect` (nested clips intersect).
    void PushClip(const Rect& rect);
    void PopClip();

    const std::vector<Item>& Items() const { return items; }
    bool Empty() const { return items.empty(); }

private:
    std::optional<Rect> CurrentClip() const;
    std::vector<Item> items;
    std::vector<Rect> clips;
};

}  // namespace engine

// What gets drawn in a frame, painted in order: textured triangle batches and text runs in
// screen pixels (origin bottom left, y up) for the UI and the platform overlays, and world
// batches (one camera's depth-tested view of the world). A RenderDevice turns them into pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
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

// Text is laid out in its own plane ("text space", y up) and then carried by `transform`
// into the list's space: screen pixels for the UI, world units inside a WorldBatch. With the
// identity transform, text space is screen pixels.
struct DrawText {
    std::string text;  // UTF-8; '\n' breaks lines; wraps within rect.width
    Rect rect;               // text space
    float fontSize = 32.0f;  // text-space pixels
    Color color{0, 0, 0, 1};
    TextAlign align = TextAlign::MiddleCenter;
    bool bold = false;
    std::optional<Rect> clip;
    glm::mat4 transform{1.0f};
};

// How a material colours its triangles; the device applies it per vertex.
enum class MaterialShading {
    Unlit,       // "_Color" × texture × vertex colour
    Lit,         // as Unlit, darkened on faces turned away from a fixed light above and behind the camera
    FaceColors,  // faces pointing up take "_TopColor", sideways along x "_LeftColor", along z "_FrontColor"
};

struct WorldDrawVertex {
    glm::vec3 position{0.0f};  // world units
    glm::vec3 normal{0.0f};    // world space, unit length (Lit and FaceColors only)
    Color color{1.0f};
    glm::vec2 uv{0.0f};  // 0,0 is the texture's bottom-left corner, before the state's offset and scale
};

// Everything one world draw call shares: the material's uniforms and the depth mode.
struct WorldDrawState {
    MaterialShading shading = MaterialShading::Unlit;
    Color color{1.0f};  // "_Color"
    Color topColor{1.0f}, leftColor{1.0f}, frontColor{1.0f};
    TextureId texture = kNoTexture;
    bool clampTexture = false;  // else the texture repeats
    glm::vec2 uvScale{1.0f};
    glm::vec2 uvOffset{0.0f};
    bool cullBackFaces = false;  // front faces wind clockwise on the screen
    // Transparent draws test depth without writing it; opaque ones write it.
    bool transparent = false;

    bool operator==(const WorldDrawState&) const = default;
};

struct WorldDraw {
    WorldDrawState state;
    std::uint32_t firstIndex = 0, indexCount = 0;
    int text = -1;  // else this draw is WorldBatch::texts[text] (transparent, unlit)
};

// One camera's view: opaque draws first, then the transparent ones back to front. The device
// clears the depth buffer before each batch, so a later camera draws over an earlier one.
struct WorldBatch {
    glm::mat4 viewProjection{1.0f};  // world units to clip space
    std::vector<WorldDrawVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
    std::vector<WorldDraw> draws;
    std::vector<DrawText> texts;  // transforms map text space to world units
};

class DrawList {
public:
    using Item = std::variant<DrawBatch, DrawText, WorldBatch>;

    void Clear() { items.clear(); clips.clear(); }
    void AddQuad(const Rect& rect, const Color& color, TextureId texture = kNoTexture,
                 const Rect& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    // Four corners in order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const glm::vec2 (&corners)[4], const Color& color, TextureId texture = kNoTexture,
                 const Rect& uv = {0.0f, 0.0f, 1.0f, 1.0f});
    void AddTriangles(TextureId texture, std::vector<DrawVertex> vertices, std::vector<int> indices);
    void AddText(DrawText text);
    void AddWorld(WorldBatch batch);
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

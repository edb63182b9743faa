// One camera's view of the world in one frame: world renderers hand it their triangles in
// world space, each element with the state it is drawn in, and their texts. Emit sorts the
// elements (opaque ones by sorting order, then grouped by state, near to far; transparent
// ones by sorting order, then far to near by element) and writes one WorldBatch; the device
// projects, clips and depth-tests it (less or equal, so at one depth the later one shows).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"

namespace engine {

class Camera;
class Texture;

struct WorldVertex {
    glm::vec3 position{0.0f};  // world units
    Color color{1.0f};
    glm::vec2 uv{0.0f};  // 0,0 is the texture's bottom-left corner, 1,1 its top-right
};

class WorldPass {
public:
    // Turns a texture into the device's id (none without a device).
    using TextureResolver = std::function<TextureId(const Texture&)>;

    WorldPass(const Camera& camera, TextureResolver resolve);

    const Camera& GetCamera() const { return camera; }
    // The key that orders transparent elements of one sorting order: larger is farther and
    // drawn first (distance from the camera in perspective, depth along the view in
    // orthographic views).
    float SortDepth(const glm::vec3& world) const;

    struct TriangleOptions {
        bool cullBackFaces = false;  // drop triangles that wind anticlockwise on screen
        std::optional<float> depth;  // the element's sort key; else that of its vertices' centre
    };
    // Unlit, tinted triangles (sprites, particles), three indices each; indices out of range
    // are skipped. They are drawn with the transparent geometry, so that sorting orders hold
    // among them. Front faces wind clockwise as the camera sees them.
    void AddTriangles(int sortingOrder, const Texture* texture, std::span<const WorldVertex> vertices,
                      std::span<const int> indices, const TriangleOptions& options);
    // Triangles drawn with a material's state; the pass fills in the texture's id. Indices
    // must be in range. `depth` is the element's sort key.
    void AddShaded(int sortingOrder, const Texture* texture, WorldDrawState state,
                   std::span<const WorldDrawVertex> vertices, std::span<const std::uint32_t> indices, float depth);
    // A text whose transform carries it into world units (drawn with the transparent geometry).
    void AddText(int sortingOrder, float depth, DrawText text);

    // Appends the sorted elements to `list` as one WorldBatch (nothing when there are none).
    void Emit(DrawList& list);
    size_t TriangleCount() const { return triangleCount; }

private:
    struct Element {
        int order;
        float depth;
        std::uint32_t sequence;
        WorldDrawState state;
        std::uint32_t firstIndex, indexCount;
        int text;
    };

    const Camera& camera;
    TextureResolver resolve;
    glm::mat3 worldToView;
    glm::vec3 cameraPosition;
    std::vector<WorldDrawVertex> vertices;
    std::vector<std::uint32_t> indices;  // per element, in the order added
    std::vector<Element> elements;
    std::vector<DrawText> texts;
    size_t triangleCount = 0;
};

}  // namespace engine

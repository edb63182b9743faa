// One camera's view of the world in one frame: world renderers hand it triangles and texts
// in world space; it moves them into camera space, cuts them at the near plane, projects them
// to screen pixels, splits tiled textures into 0..1 pieces, sorts everything (sorting order,
// then far to near) and writes the result into a DrawList.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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
    // The key that orders elements of one sorting order: larger is farther and drawn first
    // (distance from the camera in perspective, depth along the view in orthographic views).
    float SortDepth(const glm::vec3& world) const;

    struct TriangleOptions {
        bool cullBackFaces = false;  // drop triangles that wind anticlockwise on screen
        std::optional<float> depth;  // one key for all (a sprite, a particle); else per triangle
    };
    // Triangles in world space, three indices each; indices out of range are skipped.
    // Front faces wind clockwise as the camera sees them.
    void AddTriangles(int sortingOrder, const Texture* texture, std::span<const WorldVertex> vertices,
                      std::span<const int> indices, const TriangleOptions& options);
    void AddText(int sortingOrder, float depth, DrawText text);

    // Appends the sorted elements to `list`, batching neighbours that share a texture.
    void Emit(DrawList& list);
    size_t TriangleCount() const { return triangles.size(); }

private:
    struct Triangle {
        DrawVertex v[3];
        TextureId texture;
    };
    struct Entry {
        int order;
        float depth;
        std::uint32_t sequence;
        std::uint32_t index;
        bool text;
    };
    struct ViewVertex {
        glm::vec3 position;
        Color color;
        glm::vec2 uv;
    };

    void AddProjected(int sortingOrder, float depth, TextureId texture, bool tiled, const DrawVertex (&v)[3]);

    const Camera& camera;
    TextureResolver resolve;
    glm::mat3 worldToView;
    glm::vec3 cameraPosition;
    std::vector<Triangle> triangles;
    std::vector<DrawText> texts;
    std::vector<Entry> entries;
    std::vector<ViewVertex> viewScratch;
    std::vector<ViewVertex> clipScratch;
};

}  // namespace engine

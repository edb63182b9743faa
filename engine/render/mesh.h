// A triangle mesh built at run time: vertices, texture coordinates, colours and normals
// (one per vertex, or none), triangles as three vertex indices each, and bounds. Built-in
// primitives: a unit quad, a unit box and a sphere of diameter 1, all centred on the origin.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    glm::vec3 Min() const { return center - size * 0.5f; }
    glm::vec3 Max() const { return center + size * 0.5f; }
};

class Mesh {
public:
    std::vector<glm::vec3> vertices;  // local space
    std::vector<glm::vec2> uv;        // 0,0 is the texture's bottom-left corner
    std::vector<Color> colors;        // none: white
    std::vector<glm::vec3> normals;   // none: each triangle's own facing
    std::vector<int> triangles;       // three per triangle; front faces wind clockwise seen from outside
    Bounds bounds;
    // Set on meshes whose inside never shows (box, sphere): their back faces are skipped.
    bool closed = false;

    void Clear();
    void RecalculateBounds();
    // Smooth normals: each vertex gets the normalised sum of its triangles' facings.
    void RecalculateNormals();
    // False when an index is out of range or the index count is not a multiple of three.
    bool TrianglesValid() const;

    // The facing of a clockwise triangle a, b, c (x right, y up, z forward), normalised.
    static glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);

    // A 1 x 1 square in the xy plane facing -z (towards a default camera), uv 0..1.
    static std::shared_ptr<Mesh> CreateQuad();
    // A 1 x 1 x 1 cube, 24 vertices (each face its own four, with its normal and uv 0..1).
    static std::shared_ptr<Mesh> CreateBox();
    // A sphere of diameter 1 in `longitudeSegments` x `latitudeSegments` (at least 3 x 2).
    static std::shared_ptr<Mesh> CreateSphere(int longitudeSegments = 24, int latitudeSegments = 16);
};

}  // namespace engine

#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/world_pass.h"

namespace engine {
namespace {

// Direction towards the one light of Lit materials: above, a little left and behind a camera
// that looks along +z, so tops are brightest and faces towards the camera half lit.
const glm::vec3 kLightDirection = glm::normalize(glm::vec3(-0.3f, 1.0f, -0.6f));
constexpr float kAmbient = 0.45f;

// Up or down faces take the top colour; faces along x the left one, along z the front one.
Color FaceColor(const glm::vec3& n, const Color& top, const Color& left, const Color& front) {
    const glm::vec3 a = glm::abs(n);
    if (a.y >= a.x && a.y >= a.z) return top;
    return a.x >= a.z ? left : front;
}

// Turns normals as the inverse transpose does, from cofactors (the inverse transpose times
// the determinant), so an axis scaled to 0 leaves the flattened side's normals finite.
glm::mat3 NormalMatrix(const glm::mat3& m) {
    const glm::mat3 cofactors(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    return glm::determinant(m) < 0.0f ? -cofactors : cofactors;
}

}  // namespace

Material& MeshRenderer::UniqueMaterial() {
    if (!ownsMaterial) {
        material = material ? material->Clone() : Material::Create();
        ownsMaterial = true;
    }
    return *material;
}

void MeshRenderer::Collect(WorldPass& pass) const {
    if (!mesh || mesh->vertices.empty()) return;
    const Mesh& m = *mesh;
    static const Material kPlain;
    const Material& mat = material ? *material : kPlain;

    if (reportedMesh != &m && !m.TrianglesValid()) {
        reportedMesh = &m;
        Log::Warning("Mesh on " + GetObject().name + " has triangles with indices out of range; drawing the valid ones");
    }

    const glm::mat4 toWorld = GetTransform().LocalToWorld();
    const glm::mat3 normalToWorld = NormalMatrix(glm::mat3(toWorld));
    const Color main = mat.MainColor();
    const Color top = mat.GetColor("_TopColor"), left = mat.GetColor("_LeftColor"), front = mat.GetColor("_FrontColor");
    const bool hasNormals = m.normals.size() == m.vertices.size();
    const bool hasColors = m.colors.size() == m.vertices.size();
    const bool hasUv = m.uv.size() == m.vertices.size();

    std::vector<glm::vec3> world(m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) world[i] = glm::vec3(toWorld * glm::vec4(m.vertices[i], 1.0f));

    // Colour depends on the triangle (face colours, a missing normal), so vertices are emitted
    // per triangle.
    std::vector<WorldVertex> out;
    out.reserve(m.triangles.size());
    const int count = static_cast<int>(m.vertices.size());
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const int idx[3] = {m.triangles[t], m.triangles[t + 1], m.triangles[t + 2]};
        if (std::any_of(std::begin(idx), std::end(idx), [count](int i) { return i < 0 || i >= count; })) continue;
        const glm::vec3 faceNormal = Mesh::FaceNormal(world[static_cast<size_t>(idx[0])], world[static_cast<size_t>(idx[1])],
                                                      world[static_cast<size_t>(idx[2])]);
        for (int k = 0; k < 3; ++k) {
            const size_t i = static_cast<size_t>(idx[k]);
            const glm::vec3 turned = hasNormals ? normalToWorld * m.normals[i] : faceNormal;
            const float length = glm::length(turned);
            const glm::vec3 n = length > 0.0f ? turned / length : faceNormal;
            Color c = main;
            if (hasColors) c *= m.colors[i];
            switch (mat.shading) {
                case MaterialShading::Unlit: break;
                case MaterialShading::Lit: {
                    const float light = kAmbient + (1.0f - kAmbient) * std::max(0.0f, glm::dot(n, kLightDirection));
                    c = Color(glm::vec3(c) * light, c.a);
                    break;
                }
                case MaterialShading::FaceColors:
                    c *= FaceColor(hasNormals ? n : faceNormal, top, left, front);
                    break;
            }
            out.push_back({world[i], c, mat.TransformUv(hasUv ? m.uv[i] : glm::vec2(0.0f))});
        }
    }
    std::vector<int> indices(out.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    WorldPass::TriangleOptions options;
    options.cullBackFaces = m.closed;
    pass.AddTriangles(sortingOrder, mat.mainTexture.get(), out, indices, options);
}

}  // namespace engine

/*
 * Turns a mesh and its material into one batch of world-space vertices, indices and draw state,
 * and hands it to the WorldPass. Collect does this afresh on each call, so edits to the mesh,
 * material or transform show the next time it runs. With a complete normals list the mesh's
 * vertices and indices carry over; without one each valid triangle gets three vertices of its own.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/world_pass.h"

namespace engine {
namespace {

// Turns normals as the inverse transpose does, from cofactors (the inverse transpose times
// the determinant), so an axis scaled to 0 leaves the flattened side's normals finite.
glm::mat3 NormalMatrix(const glm::mat3& m) {
    const glm::mat3 cofactors(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
    // A mirroring transform has a negative determinant, and the sign change keeps normals on their
    // outer side. The length is left to Unit: scaling x by 2 gives factors 1, 2, 2, so (1, 1, 0)
    // turns to (1, 2, 0).
    return glm::determinant(m) < 0.0f ? -cofactors : cofactors;
}

glm::vec3 Unit(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec3(0.0f);
}

}  // namespace

Material& MeshRenderer::UniqueMaterial() {
    if (!ownsMaterial) {
        // The clone still shares the texture, since only the pointer to it is copied; editing the
        // texture itself reaches the other materials that use it.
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

    // A mesh that has just been reported skips this check on later calls; its bad triangles are
    // still dropped one by one below.
    if (reportedMesh != &m && !m.TrianglesValid()) {
        reportedMesh = &m;
        Log::Warning("Mesh on " + GetObject().name + " has triangles with indices out of range; drawing the valid ones");
    }

    const glm::mat4 toWorld = GetTransform().LocalToWorld();
    const glm::mat3 normalToWorld = NormalMatrix(glm::mat3(toWorld));
    // A list of the wrong length counts as missing, which keeps the lookups by vertex index below
    // in range.
    const bool hasNormals = m.normals.size() == m.vertices.size();
    const bool hasColors = m.colors.size() == m.vertices.size();
    const bool hasUv = m.uv.size() == m.vertices.size();
    const Texture* texture = mat.mainTexture.get();

    WorldDrawState state;
    state.shading = mat.shading;
    state.color = mat.MainColor();
    if (mat.shading == MaterialShading::FaceColors) {
        state.topColor = mat.GetColor("_TopColor");
        state.leftColor = mat.GetColor("_LeftColor");
        state.frontColor = mat.GetColor("_FrontColor");
    }
    state.clampTexture = texture && texture->wrap == TextureWrap::Clamp;
    state.uvScale = mat.mainTextureScale;
    state.uvOffset = mat.mainTextureOffset;
    state.cullBackFaces = m.closed;
    state.transparent = state.color.a < 1.0f || (texture && texture->HasTransparency()) ||
                        std::min({state.topColor.a, state.leftColor.a, state.frontColor.a}) < 1.0f ||
                        (hasColors && std::any_of(m.colors.begin(), m.colors.end(), [](const Color& c) { return c.a < 1.0f; }));

    auto vertex = [&](size_t i, const glm::vec3& normal) {
        return WorldDrawVertex{glm::vec3(toWorld * glm::vec4(m.vertices[i], 1.0f)), normal,
                               hasColors ? m.colors[i] : Color(1.0f), hasUv ? m.uv[i] : glm::vec2(0.0f)};
    };
    std::vector<WorldDrawVertex> out;
    std::vector<std::uint32_t> indices;
    indices.reserve(m.triangles.size());
    const int count = static_cast<int>(m.vertices.size());
    auto valid = [count](const int* idx) { return std::all_of(idx, idx + 3, [count](int i) { return i >= 0 && i < count; }); };
    if (hasNormals) {
        out.reserve(m.vertices.size());
        // Vertices of skipped triangles are kept too, because the mesh's own indices are reused
        // unchanged.
        for (size_t i = 0; i < m.vertices.size(); ++i) out.push_back(vertex(i, Unit(normalToWorld * m.normals[i])));
        for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
            if (!valid(&m.triangles[t])) continue;
            for (int k = 0; k < 3; ++k) indices.push_back(static_cast<std::uint32_t>(m.triangles[t + static_cast<size_t>(k)]));
        }
    } else {
        // Without normals each triangle is shaded by its own facing, so it gets its own vertices.
        out.reserve(m.triangles.size());
        for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
            if (!valid(&m.triangles[t])) continue;
            const size_t a = static_cast<size_t>(m.triangles[t]), b = static_cast<size_t>(m.triangles[t + 1]),
                         c = static_cast<size_t>(m.triangles[t + 2]);
            const WorldDrawVertex corners[3] = {vertex(a, {}), vertex(b, {}), vertex(c, {})};
            // Taken from world positions, so it needs no normal matrix. A quad without normals
            // comes out as 6 vertices with indices 0 to 5.
            const glm::vec3 facing = Mesh::FaceNormal(corners[0].position, corners[1].position, corners[2].position);
            for (const WorldDrawVertex& v : corners) {
                indices.push_back(static_cast<std::uint32_t>(out.size()));
                out.push_back(v);
                out.back().normal = facing;
            }
        }
    }
    // The whole mesh sorts by this one point, so after an edit it sorts by its old centre until
    // the bounds are recalculated.
    const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(m.bounds.center, 1.0f));
    pass.AddShaded(sortingOrder, texture, state, out, indices, pass.SortDepth(centre));
}

}  // namespace engine

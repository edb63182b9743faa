/*
 * Builds meshes and derives their bounds and normals from plain vertex and index lists. The
 * primitives rely on FaceNormal for their winding: a triangle is stored in the order that makes
 * its computed facing point outwards, and MeshRenderer depends on that when it skips the back
 * faces of closed meshes. Bounds and normals do not follow later edits, so code that changes
 * vertices or triangles has to recalculate them.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Appends a quad p0..p3 (in cyclic order) as two triangles that face `outward`.
void AddFace(Mesh& mesh, const glm::vec3 (&p)[4], const glm::vec2 (&uv)[4], const glm::vec3& outward) {
    // Taken before the pushes, so that the indices below start at this quad's first corner; the
    // second face of a box gets base 4.
    const int base = static_cast<int>(mesh.vertices.size());
    for (int i = 0; i < 4; ++i) {
        mesh.vertices.push_back(p[i]);
        mesh.uv.push_back(uv[i]);
        mesh.normals.push_back(outward);
    }
    // Both orders split the quad along p0-p2. In CreateQuad the first three corners give a facing
    // of (0, 0, -1), which agrees with `outward`, so 0, 1, 2 and 0, 2, 3 are stored.
    const bool forward = glm::dot(Mesh::FaceNormal(p[0], p[1], p[2]), outward) > 0.0f;
    if (forward) {
        mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    } else {
        mesh.triangles.insert(mesh.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
}

}  // namespace

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    normals.clear();
    triangles.clear();
    bounds = {};
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real vertex rather than from zero keeps the origin out of the box: x from 2
    // to 6 gives centre 4 and size 4.
    glm::vec3 lo = vertices.front(), hi = vertices.front();
    for (const glm::vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds = {(lo + hi) * 0.5f, hi - lo};
}

bool Mesh::TrianglesValid() const {
    if (triangles.size() % 3 != 0) return false;
    const int count = static_cast<int>(vertices.size());
    return std::all_of(triangles.begin(), triangles.end(), [count](int i) { return i >= 0 && i < count; });
}

glm::vec3 Mesh::FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // In this left-handed frame, a clockwise triangle seen from the front has cross(b-a, c-a)
    // pointing towards the viewer.
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    // A triangle without area has no direction to normalise, so it gets -z instead of a division
    // by zero.
    return length > 0.0f ? n / length : glm::vec3(0.0f, 0.0f, -1.0f);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    const int count = static_cast<int>(vertices.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        const glm::vec3 n = FaceNormal(vertices[static_cast<size_t>(a)], vertices[static_cast<size_t>(b)],
                                       vertices[static_cast<size_t>(c)]);
        // Each facing has length 1, so a small triangle weighs as much as a large one. Triangles
        // that share a vertex are smoothed together, while a box keeps sharp edges because its
        // faces share none.
        for (int i : {a, b, c}) normals[static_cast<size_t>(i)] += n;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 0.0f, -1.0f);
    }
}

std::shared_ptr<Mesh> Mesh::CreateQuad() {
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 p[4] = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    const glm::vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    AddFace(*mesh, p, uv, {0, 0, -1});
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateBox() {
    auto mesh = std::make_shared<Mesh>();
    // Each face: its outward normal and two in-plane axes (u to the right, v up as seen from outside).
    struct Face {
        glm::vec3 normal, u, v;
    };
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front (towards a default camera)
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
    };
    const glm::vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Face& f : faces) {
        const glm::vec3 c = f.normal * 0.5f, u = f.u * 0.5f, v = f.v * 0.5f;
        const glm::vec3 p[4] = {c - u - v, c - u + v, c + u + v, c + u - v};
        AddFace(*mesh, p, uv, f.normal);
    }
    mesh->closed = true;
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateSphere(int longitudeSegments, int latitudeSegments) {
    const int lon = std::max(3, longitudeSegments), lat = std::max(2, latitudeSegments);
    auto mesh = std::make_shared<Mesh>();
    const float pi = std::numbers::pi_v<float>;
    for (int j = 0; j <= lat; ++j) {
        const float theta = pi * static_cast<float>(j) / static_cast<float>(lat);  // from the bottom pole
        // The last column repeats the first one's position with u = 1 instead of 0, so the texture
        // does not run backwards across the seam.
        for (int i = 0; i <= lon; ++i) {
            const float phi = 2.0f * pi * static_cast<float>(i) / static_cast<float>(lon);
            const glm::vec3 n{std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)};
            mesh->vertices.push_back(n * 0.5f);
            mesh->normals.push_back(n);
            mesh->uv.emplace_back(static_cast<float>(i) / static_cast<float>(lon), static_cast<float>(j) / static_cast<float>(lat));
        }
    }
    const int row = lon + 1;
    for (int j = 0; j < lat; ++j) {
        for (int i = 0; i < lon; ++i) {
            // a and b are neighbours on one ring, c and d lie above them. With 24 segments a row
            // is 25 long, so a = 0 gives b = 1, c = 25, d = 26.
            const int a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            for (const auto& tri : {std::array<int, 3>{a, c, d}, std::array<int, 3>{a, d, b}}) {
                const glm::vec3& pa = mesh->vertices[static_cast<size_t>(tri[0])];
                const glm::vec3& pb = mesh->vertices[static_cast<size_t>(tri[1])];
                const glm::vec3& pc = mesh->vertices[static_cast<size_t>(tri[2])];
                // On the bottom ring a and b are the same point, so a, d, b has no area and no
                // usable facing.
                if (glm::length(glm::cross(pb - pa, pc - pa)) < 1e-9f) continue;  // collapsed at a pole
                // The sphere is centred on the origin, so the sum of the corners points out
                // through the triangle.
                const glm::vec3 outward = pa + pb + pc;
                if (glm::dot(Mesh::FaceNormal(pa, pb, pc), outward) >= 0.0f) {
                    mesh->triangles.insert(mesh->triangles.end(), {tri[0], tri[1], tri[2]});
                } else {
                    mesh->triangles.insert(mesh->triangles.end(), {tri[0], tri[2], tri[1]});
                }
            }
        }
    }
    mesh->closed = true;
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine

/*
 * Checks that the built-in shapes have consistent triangles, normals and bounds, and that a
 * hand-made mesh recalculates them from its vertices. The shape tests run one body over a table of
 * factory functions. Changing vertices or triangles does not by itself refresh the derived data;
 * the recalculation calls do.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::Mesh;

struct PrimitiveCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 size;
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Every triangle winds clockwise seen from the side its normals point to, so back-face
// culling and face colours agree with the vertex normals.
TEST_P(PrimitiveTest, TrianglesFaceTheirNormalsAndBoundsFit) {
    const auto mesh = GetParam().make();
    // These checks come first and stop the test, because the loop uses the indices to reach into
    // vertices and normals.
    ASSERT_TRUE(mesh->TrianglesValid());
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->uv.size(), mesh->vertices.size());
    ASSERT_FALSE(mesh->triangles.empty());
    for (size_t t = 0; t < mesh->triangles.size(); t += 3) {
        const auto a = static_cast<size_t>(mesh->triangles[t]), b = static_cast<size_t>(mesh->triangles[t + 1]),
                   c = static_cast<size_t>(mesh->triangles[t + 2]);
        const glm::vec3 face = Mesh::FaceNormal(mesh->vertices[a], mesh->vertices[b], mesh->vertices[c]);
        // Vertex normals on a curved shape differ from the flat face's, so only the side they
        // point to is compared, using their sum.
        const glm::vec3 normals = mesh->normals[a] + mesh->normals[b] + mesh->normals[c];
        EXPECT_GT(glm::dot(face, normals), 0.0f) << "triangle " << t / 3;
    }
    EXPECT_NEAR(glm::distance(mesh->bounds.size, GetParam().size), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(mesh->bounds.center), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{"Quad", [] { return Mesh::CreateQuad(); }, {1, 1, 0}},
                                           PrimitiveCase{"Box", [] { return Mesh::CreateBox(); }, {1, 1, 1}},
                                           PrimitiveCase{"Sphere", [] { return Mesh::CreateSphere(12, 8); }, {1, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshTest, RecalculatedNormalsAndBoundsFollowTheVertices) {
    Mesh mesh;
    // Two clockwise triangles of a square seen from -z, set 3 units away.
    mesh.vertices = {{0, 0, 3}, {0, 2, 3}, {4, 2, 3}, {4, 0, 3}};
    // The first triangle's edges (0, 2, 0) and (4, 2, 0) have the cross product (0, 0, -8), so its
    // normal points to -z.
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    for (const glm::vec3& n : mesh.normals) EXPECT_EQ(n, glm::vec3(0, 0, -1));
    EXPECT_EQ(mesh.bounds.center, glm::vec3(2, 1, 3));
    EXPECT_EQ(mesh.bounds.size, glm::vec3(4, 2, 0));

    // Index 9 is past the four vertices, and it also leaves an incomplete seventh entry.
    mesh.triangles.push_back(9);
    EXPECT_FALSE(mesh.TrianglesValid());
    mesh.RecalculateNormals();  // bad indices are passed over
    EXPECT_EQ(mesh.normals[3], glm::vec3(0, 0, -1));
    mesh.Clear();
    EXPECT_TRUE(mesh.vertices.empty() && mesh.triangles.empty());
    EXPECT_EQ(mesh.bounds.size, glm::vec3(0.0f));
}

}  // namespace

// The generated tunnel on the real scene: the first run's two straight sections, rows of
// four, the indices each section owns, texture coordinates in both mappings, widths and
// lengths drawn from their ranges, and a long piloted run that keeps the mesh sound while it
// grows at the top and is trimmed at the bottom.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/mesh.h"

#include "tests/games/tunnel/tunnel_game.h"

namespace {

using tunnel::GameManager;
using tunneltest::kLeft;
using tunneltest::kRight;
using tunneltest::TunnelGame;
using tunneltest::Xy;

constexpr float kEps = 1e-3f;

// The scene's view: 16 units high, 9 wide; unit 0.5; widths 3..5 and lengths 4..10 units.
constexpr float kU = 0.5f, kW = 9.0f, kMaxWidth = 2.5f;
constexpr float kFar = 2.0f * (10 * kU + kU * 5 + kW);

void ExpectNear(glm::vec2 a, glm::vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, kEps) << what;
    EXPECT_NEAR(a.y, b.y, kEps) << what;
}

glm::vec2 Rotated45(glm::vec2 p) {
    const float c = std::cos(0.7853982f), s = std::sin(0.7853982f);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

glm::vec2 Perpendicular(glm::vec2 d) { return d.x < 0 ? kRight : kLeft; }

TEST(TunnelMesh, TheFirstRunClimbsTwoStraightUpLeftSectionsAtTheWidestWidth) {
    TunnelGame game;
    game.Boot();
    const GameManager& m = game.M();
    ASSERT_EQ(m.TunnelVertices().size(), 12u);
    const glm::vec2 p1 = kRight * (kMaxWidth / 2), p2 = -p1;
    const glm::vec2 a = p1 - kLeft * kFar, c = p2 - kLeft * kFar;
    auto v = [&](size_t i) { return Xy(m.TunnelVertices()[i]); };
    ExpectNear(v(0), {-kFar, c.y}, "row 0 far left");
    ExpectNear(v(1), c, "row 0 left wall");
    ExpectNear(v(2), a, "row 0 right wall");
    ExpectNear(v(3), {0, 0}, "row 0 place holder");
    ExpectNear(v(4), {-kFar, p2.y}, "row 1 far left");
    ExpectNear(v(5), p2, "row 1 left wall");
    ExpectNear(v(6), p1, "row 1 right wall");
    ExpectNear(v(7), {a.x + kFar, p1.y}, "row 1 far right");
    // The second section runs on up-left, its inner wall ceil(W / u) × u long.
    ASSERT_EQ(m.TunnelSizes().size(), 3u);
    const float next = m.TunnelSizes()[2];
    ExpectNear(v(10), p1 + kLeft * 9.0f, "row 2 right wall");
    ExpectNear(v(9), p2 + kLeft * (next + 9.0f), "row 2 left wall");
    ExpectNear(v(8), {v(9).x - kFar, v(9).y}, "row 2 far left");
    ExpectNear(v(11), {v(9).x + kFar, v(10).y}, "row 2 far right");
    EXPECT_FLOAT_EQ(m.TunnelSizes()[0], 0.0f);
    EXPECT_FLOAT_EQ(m.TunnelSizes()[1], kMaxWidth);
    // Both sections as wide as the widest section; then the first corner.
    for (size_t row : {0u, 1u}) {
        EXPECT_NEAR(std::fabs(glm::dot(v(4 * row + 1) - v(4 * row + 2), kRight)), kMaxWidth, kEps) << row;
    }
    EXPECT_TRUE(m.Drops().empty());
    EXPECT_EQ(m.State(), GameManager::GameState::Idle);
    for (const glm::vec3& n : m.TunnelNormals()) EXPECT_EQ(n, glm::vec3(0, 0, -1));
    ASSERT_NE(m.TunnelObject(), nullptr);
    EXPECT_EQ(m.TunnelObject()->name, "mesh");
    EXPECT_EQ(m.TunnelMesh()->vertices.size(), 12u);
}

struct Mode {
    bool fills;
    int perSection;
    std::vector<int> firstSection;
};

TEST(TunnelMesh, EachSectionOwnsSixCorridorOrTwelveWallIndices) {
    const Mode modes[] = {{true, 6, {6, 2, 5, 5, 2, 1}}, {false, 12, {0, 0, 0, 4, 5, 0, 5, 1, 0, 6, 7, 2}}};
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.fills ? "corridor" : "walls");
        TunnelGame game;
        game.Boot([&](GameManager& m) { m.textureFillsTunnel = mode.fills; });
        GameManager& m = game.M();
        for (int i = 0; i < 6; ++i) m.AddTunnel(0.0f, false);
        const std::vector<int>& t = m.TunnelTriangles();
        const int rows = static_cast<int>(game.Rows());
        ASSERT_EQ(rows, 9);
        ASSERT_EQ(static_cast<int>(t.size()), (rows - 1) * mode.perSection);
        EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + mode.perSection), mode.firstSection);
        const int c = rows * 4;
        const std::vector<int> last(t.end() - mode.perSection, t.end());
        const std::vector<int> expected =
            mode.fills ? std::vector<int>{c - 7, c - 3, c - 2, c - 7, c - 2, c - 6}
                       : std::vector<int>{c - 8, c - 3, c - 7, c - 8, c - 4, c - 3, c - 6, c - 2, c - 1, c - 6, c - 1, c - 5};
        EXPECT_EQ(last, expected);
    }
}

TEST(TunnelMesh, TextureCoordinatesAreThePointsOverTheTextureSizeTurnedBy45Degrees) {
    for (bool align : {false, true}) {
        SCOPED_TRACE(align ? "aligned with the first right-wall point" : "from the origin");
        TunnelGame game;
        game.Boot([&](GameManager& m) { m.alignTextureWithTunnel = align; });
        GameManager& m = game.M();
        for (int i = 0; i < 4; ++i) m.AddTunnel(0.0f, false);
        const glm::vec2 start = align ? kRight * (kMaxWidth / 2) : glm::vec2(0.0f);
        ASSERT_EQ(m.TunnelUVs().size(), m.TunnelVertices().size());
        for (size_t i = 0; i < m.TunnelVertices().size(); ++i) {
            const glm::vec2 expected = Rotated45((start + Xy(m.TunnelVertices()[i])) / m.textureSize);
            EXPECT_NEAR(m.TunnelUVs()[i].x, expected.x, kEps) << i;
            EXPECT_NEAR(m.TunnelUVs()[i].y, expected.y, kEps) << i;
        }
    }
}

// Every section after the first two: its walls run along its heading, its width is the width
// drawn for it, and both walls are the length drawn plus the widths the corner needs.
TEST(TunnelMesh, WidthsAndLengthsComeFromTheirRangesAndEqualBoundsGiveEqualSections) {
    struct Case {
        const char* what;
        float minWidth, maxWidth, minLength, maxLength;
    };
    const Case cases[] = {
        {"the scene's ranges", 3, 5, 4, 10},
        {"one width", 4, 4, 4, 10},
        {"one length", 3, 5, 6, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TunnelGame game;
        game.Boot([&](GameManager& m) {
            m.minTunnelSizeInUnits = k.minWidth;
            m.maxTunnelSizeInUnits = k.maxWidth;
            m.minTunnelLengthInUnits = k.minLength;
            m.maxTunnelLengthInUnits = k.maxLength;
        });
        GameManager& m = game.M();
        for (int i = 0; i < 40; ++i) m.AddTunnel(0.0f, false);
        const std::vector<float>& sizes = m.TunnelSizes();
        ASSERT_EQ(sizes.size(), game.Rows());
        std::vector<float> widths, lengths;
        for (size_t b = 3; b < game.Rows(); ++b) {
            const size_t a = b - 1;
            const glm::vec2 la = game.Vertex(4 * a + 1), ra = game.Vertex(4 * a + 2);
            const glm::vec2 lb = game.Vertex(4 * b + 1), rb = game.Vertex(4 * b + 2);
            const glm::vec2 d = lb.x < la.x ? kLeft : kRight;
            // Rows of four: the far points lie off-screen beside the walls.
            const float far = 2.0f * (k.maxLength * kU + kU * k.maxWidth + kW);
            ExpectNear(game.Vertex(4 * b), {lb.x - far, lb.y}, "far left");
            ExpectNear(game.Vertex(4 * b + 3), {lb.x + far, rb.y}, "far right");
            EXPECT_NEAR(std::fabs(glm::dot(glm::normalize(lb - la), d)), 1.0f, kEps) << b;
            EXPECT_NEAR(std::fabs(glm::dot(glm::normalize(rb - ra), d)), 1.0f, kEps) << b;
            const float width = std::fabs(glm::dot(la - ra, Perpendicular(d)));
            EXPECT_NEAR(width, sizes[a], kEps) << b;
            const float outer = glm::length(d.x < 0 ? lb - la : rb - ra), inner = glm::length(d.x < 0 ? rb - ra : lb - la);
            EXPECT_NEAR(outer - sizes[b], inner - sizes[b - 2], kEps) << b;
            widths.push_back(width);
            lengths.push_back(inner - sizes[b - 2]);
        }
        for (float w : widths) {
            EXPECT_GE(w, k.minWidth * kU - kEps);
            EXPECT_LE(w, k.maxWidth * kU + kEps);
            EXPECT_NEAR(std::remainder(w, kU), 0.0f, kEps);
        }
        for (float l : lengths) {
            EXPECT_GE(l, k.minLength * kU - kEps);
            EXPECT_LE(l, k.maxLength * kU + kEps);
            EXPECT_NEAR(std::remainder(l, kU), 0.0f, kEps);
        }
        auto spread = [](const std::vector<float>& values) {
            const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
            return *hi - *lo;
        };
        if (k.minWidth == k.maxWidth) EXPECT_NEAR(spread(widths), 0.0f, kEps);
        if (k.minLength == k.maxLength) EXPECT_NEAR(spread(lengths), 0.0f, kEps);
        if (k.minWidth != k.maxWidth) EXPECT_GT(spread(widths), 0.0f);
        if (k.minLength != k.maxLength) EXPECT_GT(spread(lengths), 0.0f);
    }
}

// 40 seconds of a piloted run in each mode: each frame the lists lose at most their first row
// and gain at most one, every index stays in range, and the mesh shows the lists when grown.
TEST(TunnelMesh, ALongSeededRunKeepsEveryIndexValidAndChangesAtMostOneRowEachWayAFrame) {
    for (bool fills : {true, false}) {
        SCOPED_TRACE(fills ? "corridor" : "walls");
        TunnelGame game;
        game.E().random.Seed(7);
        game.Boot([&](GameManager& m) { m.textureFillsTunnel = fills; });
        GameManager& m = game.M();
        m.Play();
        int trimmed = 0, added = 0;
        for (int frame = 0; frame < 2400 && m.State() == GameManager::GameState::Playing; ++frame) {
            const std::vector<glm::vec3> before = m.TunnelVertices();
            game.PilotFrame();
            const std::vector<glm::vec3>& after = m.TunnelVertices();
            ASSERT_GE(after.size(), 12u);
            const bool trim = after[0] != before[0];
            if (trim) ASSERT_EQ(after[0], before[4]) << "more than one row trimmed at frame " << frame;
            const int grown = static_cast<int>(after.size() / 4) - static_cast<int>(before.size() / 4) + (trim ? 1 : 0);
            ASSERT_GE(grown, 0);
            ASSERT_LE(grown, 1) << "frame " << frame;
            trimmed += trim ? 1 : 0;
            added += grown;
            const std::vector<int>& t = m.TunnelTriangles();
            ASSERT_EQ(t.size(), (after.size() / 4 - 1) * static_cast<size_t>(m.IndicesPerSection()));
            for (int i : t) ASSERT_TRUE(i >= 0 && i < static_cast<int>(after.size())) << "index " << i << " frame " << frame;
            if (grown == 1) {
                EXPECT_EQ(m.TunnelMesh()->triangles, t);
                EXPECT_TRUE(m.TunnelMesh()->TrianglesValid());
            }
        }
        EXPECT_EQ(m.State(), GameManager::GameState::Playing) << "the pilot lost the run";
        EXPECT_GT(trimmed, 20);
        EXPECT_GT(added, 20);
        // The tunnel stays about a screen long however far the ball climbs.
        EXPECT_LT(game.Rows(), 20u);
    }
}

}  // namespace

namespace {

// Frames as long as the engine allows (a third of a second): growing one section a frame still
// keeps the tunnel's top row above the top of the screen, so the ball never climbs into a gap.
TEST(TunnelMesh, TheLongestFrameNeverClimbsPastTheTunnelsTop) {
    TunnelGame game;
    game.harness.SetFrameSeconds(1.0 / 3.0);
    game.Boot();
    GameManager& m = game.M();
    // A ball that can touch nothing, so the run goes on whatever its heading.
    m.CurrentPlayer()->collisionSize = -1000.0f;
    m.Play();
    const float top = 8.0f;
    for (int frame = 0; frame < 600; ++frame) {
        game.Run(1);
        ASSERT_EQ(m.State(), GameManager::GameState::Playing);
        const size_t c = m.TunnelVertices().size();
        ASSERT_GT(game.Vertex(c - 2).y, top) << "frame " << frame;
        ASSERT_GT(game.Vertex(c - 3).y, top) << "frame " << frame;
        // Trimming keeps up too: at most the two bottom rows lie wholly below the screen.
        ASSERT_GT(std::max(game.Vertex(9).y, game.Vertex(10).y), -top) << "frame " << frame;
    }
}

}  // namespace

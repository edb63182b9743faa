// The outline effect: drawn over its element's own graphic only while enabled, following the
// element's rotation and scale, and never where a pointer stops.
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "engine/core/transform.h"
#include "engine/ui/ui_outline.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::Object;

std::vector<const engine::DrawBatch*> Batches(const engine::DrawList& list) {
    std::vector<const engine::DrawBatch*> out;
    for (const auto& item : list.Items()) {
        if (const auto* b = std::get_if<engine::DrawBatch>(&item)) out.push_back(b);
    }
    return out;
}

// Every vertex position of the batches whose colour is `color`.
std::vector<glm::vec2> VerticesOf(const engine::DrawList& list, const engine::Color& color) {
    std::vector<glm::vec2> out;
    for (const auto* b : Batches(list)) {
        for (const auto& v : b->vertices) {
            if (v.color == color) out.push_back(v.position);
        }
    }
    return out;
}

constexpr engine::Color kRed{1, 0, 0, 1};

struct Scene {
    testsupport::EngineHarness h;
    Object* box = nullptr;
    engine::UiOutline* outline = nullptr;
    Scene() {
        h.Boot("S", [this](engine::Engine& e) {
            Object* canvas = uitest::MakeCanvas(e);
            // 200 x 100 reference pixels at the centre: screen 220..320 x 455..505 at scale 0.5.
            box = uitest::MakeBox(e, canvas, "Box", {0, 0}, {200, 100}, false);
            // Placed before the image, so painting after it is the system's doing.
            outline = box->AddComponent<engine::UiOutline>();
            outline->color = kRed;
            outline->thickness = 10.0f;
            outline->SetEnabled(false);
            box->AddComponent<engine::UiImage>()->color = {0, 0, 1, 1};
        });
        h.Run(1);
    }
    const engine::DrawList& Paint() { return engine::UiSystem::Ensure(h.Engine()).BuildDrawList(); }
};

TEST(UiOutlineTest, DrawnOverTheGraphicOnlyWhileEnabled) {
    Scene s;
    EXPECT_TRUE(VerticesOf(s.Paint(), kRed).empty());

    s.outline->SetEnabled(true);
    // Quads of one texture may share a batch: the image's vertices all come before the outline's.
    std::vector<engine::Color> order;
    for (const auto* b : Batches(s.Paint())) {
        for (const auto& v : b->vertices) order.push_back(v.color);
    }
    ASSERT_EQ(order.size(), 20u);
    EXPECT_EQ(order[3], (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(order[4], kRed);
    const auto red = VerticesOf(s.Paint(), kRed);
    ASSERT_EQ(red.size(), 16u);  // four bands
    // 10 reference pixels outside each edge: 5 screen pixels at scale 0.5.
    glm::vec2 lo = red[0], hi = red[0];
    for (const auto& p : red) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    EXPECT_NEAR(lo.x, 215.0f, 1e-3f);
    EXPECT_NEAR(hi.x, 325.0f, 1e-3f);
    EXPECT_NEAR(lo.y, 450.0f, 1e-3f);
    EXPECT_NEAR(hi.y, 510.0f, 1e-3f);

    s.outline->SetEnabled(false);
    EXPECT_TRUE(VerticesOf(s.Paint(), kRed).empty());
}

TEST(UiOutlineTest, TurnsAndScalesWithItsElement) {
    Scene s;
    s.outline->SetEnabled(true);
    s.box->transform.SetLocalEulerAngles({0, 0, 90});
    s.box->transform.localScale = {2, 2, 1};
    s.h.Run(1);
    const auto red = VerticesOf(s.Paint(), kRed);
    ASSERT_EQ(red.size(), 16u);
    glm::vec2 lo = red[0], hi = red[0];
    for (const auto& p : red) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Turned a quarter and doubled: the outer edge is (100 + 20) x (200 + 20) screen pixels
    // around the centre (270, 480), the long side now upright.
    EXPECT_NEAR(hi.x - lo.x, 120.0f, 1e-2f);
    EXPECT_NEAR(hi.y - lo.y, 220.0f, 1e-2f);
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 270.0f, 1e-2f);
    EXPECT_NEAR((lo.y + hi.y) * 0.5f, 480.0f, 1e-2f);
}

TEST(UiOutlineTest, NeverTakesThePointer) {
    Scene s;
    s.box->GetComponent<engine::UiImage>()->raycastTarget = false;
    s.outline->raycastTarget = true;  // even when asked to
    s.outline->SetEnabled(true);
    EXPECT_EQ(engine::UiSystem::Ensure(s.h.Engine()).RaycastAt({270, 480}), nullptr);
    s.box->GetComponent<engine::UiImage>()->raycastTarget = true;
    EXPECT_EQ(engine::UiSystem::Ensure(s.h.Engine()).RaycastAt({270, 480}), s.box);
}

}  // namespace

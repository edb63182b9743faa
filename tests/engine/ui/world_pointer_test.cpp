// Scene objects as pointer targets: colliders and hit areas seen through the main camera,
// the UI above them, the nearest of several, and hiding or destroying one mid-press.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/pointer_blockers.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/world_pointer.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/engine_harness.h"

namespace {

using engine::Object;

// Appends "<object>:<event>" for every pointer event its object receives.
class PointerLog : public engine::Component,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::PointerClickHandler,
                   public engine::PointerEnterHandler,
                   public engine::PointerExitHandler {
public:
    // The log is borrowed by reference, so the vector must outlive the component. Tests that build
    // their own harness declare the vector before it for this reason.
    explicit PointerLog(std::vector<std::string>& log) : log(log) {}
    void OnPointerDown(const engine::PointerEvent& e) override {
        Note("down");
        // Stored on the press alone, so a later move or release leaves the pressed point readable
        // after the whole click has run.
        lastWorldPosition = e.worldPosition;
    }
    void OnPointerUp(const engine::PointerEvent&) override { Note("up"); }
    void OnPointerClick(const engine::PointerEvent&) override { Note("click"); }
    void OnPointerEnter(const engine::PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const engine::PointerEvent&) override { Note("exit"); }
    glm::vec3 lastWorldPosition{0.0f};

private:
    // The name is read when the event arrives, so entries follow the object's current name.
    // Entries from several objects share one vector, which lets a test check the order between
    // objects as well as within one.
    void Note(const std::string& what) { log.push_back(GetObject().name + ":" + what); }
    std::vector<std::string>& log;
};

// The headless screen is 540 x 960.
constexpr glm::vec2 kScreenCentre{270.0f, 480.0f};

// Puts the camera 10 units in front of the z = 0 plane, looking towards +z. Both projections are
// filled in, and the flag picks one, so tests can switch between them without other changes. The
// pixel figures in this file depend on this distance, size and field of view.
Object* MakeMainCamera(engine::Engine& e, bool orthographic) {
    Object* o = e.CreateObject("Camera");
    o->tag = "MainCamera";
    o->transform.localPosition = {0.0f, 0.0f, -10.0f};
    auto* camera = o->AddComponent<engine::Camera>();
    camera->orthographic = orthographic;
    camera->orthographicSize = 5.0f;
    camera->fieldOfView = 60.0f;
    return o;
}

// Builds a square from a collider alone, without a renderer, so a pointer hit on it comes from
// physics and not from anything drawn. The size is in world units: at 96 pixels per unit a size of
// 2 covers 192 pixels, centred on the position.
Object* MakeSquare(engine::Engine& e, const std::string& name, glm::vec3 position, std::vector<std::string>& log,
                   float size = 1.0f) {
    Object* o = e.CreateObject(name);
    o->transform.localPosition = position;
    o->AddComponent<engine::BoxCollider2D>()->size = {size, size};
    o->AddComponent<PointerLog>(log);
    return o;
}

class WorldPointerTest : public ::testing::Test {
protected:
    // Sets up the UI system, physics and camera before the test's own objects, then runs one frame
    // so that the scene has been through an update before the first query or input. The build
    // callback is captured by reference and so may be used only while this call lasts.
    void Boot(bool orthographic, const std::function<void(engine::Engine&)>& build) {
        harness.Boot("S", [&, orthographic](engine::Engine& e) {
            engine::UiSystem::Ensure(e);  // as the app does: a scene without a canvas still gets events
            engine::PhysicsWorld2D::Ensure(e);
            MakeMainCamera(e, orthographic);
            build(e);
        });
        harness.Run(1);
    }
    engine::Engine& E() { return harness.Engine(); }
    engine::UiSystem& Ui() { return engine::UiSystem::Ensure(E()); }
    // Turns "no target" into an empty string, so hits and misses compare the same way. Objects
    // used with it need a name, or a hit would read as a miss.
    std::string TargetAt(glm::vec2 p) {
        Object* o = Ui().PointerTargetAt(p);
        return o ? o->name : "";
    }
    // Input is queued and handled by the next frame, so the frame run here is what makes enter and
    // exit events appear in the log before the caller goes on.
    void MoveMouse(glm::vec2 to) {
        E().QueueInput(engine::MouseMoveEvent{to});
        harness.Run(1);
    }

    std::vector<std::string> log;  // first: exits may still be sent while the engine shuts down
    testsupport::EngineHarness harness;
};

// Screen pixels per world unit at a view depth of 10: 480 / 5 (orthographic) or
// 480 / (10 tan 30°) (perspective, 60° field of view).
struct CameraCase {
    const char* name;
    bool orthographic;
    // 96 for the orthographic camera and about 83.1 for the perspective one. The perspective
    // figure holds only at a depth of 10, which is the z = 0 plane; nearer objects appear larger.
    float pixelsPerUnit;
};

// Joins the scene fixture with a camera parameter, so the same checks run under both projections
// and differ only in the expected scale.
class ColliderPressTest : public WorldPointerTest, public ::testing::WithParamInterface<CameraCase> {};

// Goes both ways through the camera: world to screen for the centre and the edges, then screen
// back to world for the point stored by the press.
TEST_P(ColliderPressTest, ThePressAtTheProjectedCentreClicksAndAPressBesideItMisses) {
    const CameraCase& c = GetParam();
    // Off centre on both axes with different amounts, so swapped or mirrored axes would show. With
    // the orthographic camera the centre lands at 270 + 2 * 96 = 462 and 480 + 1 * 96 = 576; y
    // grows upwards on the screen as in the world.
    Boot(c.orthographic, [&](engine::Engine& e) { MakeSquare(e, "Square", {2.0f, 1.0f, 0.0f}, log); });
    Object* square = E().FindByPath("Square");

    const std::optional<glm::vec2> centre = Ui().WorldTargets().ScreenCentre(*square);
    // The optional is dereferenced from here on, so an empty one has to end the test.
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, kScreenCentre.x + 2.0f * c.pixelsPerUnit, 0.01f);
    EXPECT_NEAR(centre->y, kScreenCentre.y + 1.0f * c.pixelsPerUnit, 0.01f);

    // Just inside and just outside the half-unit edge.
    const float inside = 0.45f * c.pixelsPerUnit, outside = 0.55f * c.pixelsPerUnit;
    // Offset on both axes, this point is about 0.64 units from the centre. It lies inside the
    // square but outside a circle of radius 0.5, so it also tells the box shape from a round one.
    EXPECT_EQ(TargetAt(*centre + glm::vec2(inside, -inside)), "Square");
    EXPECT_EQ(TargetAt(*centre + glm::vec2(outside, 0.0f)), "");
    EXPECT_EQ(TargetAt(*centre + glm::vec2(0.0f, -outside)), "");

    // A press on empty space must leave no trace. Because the pointer was not over the square
    // here, the next click starts with an enter event.
    harness.Click(*centre + glm::vec2(outside, 0.0f));
    EXPECT_TRUE(log.empty());
    harness.Click(*centre);
    EXPECT_EQ(log, (std::vector<std::string>{"Square:enter", "Square:down", "Square:up", "Square:click"}));
    // The press was given in pixels, so this checks that the event carries the point on the
    // collider itself: z comes back as 0, not as the camera's -10.
    const glm::vec3 pressed = square->GetComponent<PointerLog>()->lastWorldPosition;
    EXPECT_NEAR(pressed.x, 2.0f, 1e-3f);
    EXPECT_NEAR(pressed.y, 1.0f, 1e-3f);
    EXPECT_NEAR(pressed.z, 0.0f, 1e-3f);
    // The UI system delivers these events, yet a scene object under the pointer does not count as
    // UI. Code that uses this check to leave presses to the UI still acts on a press over a
    // collider.
    EXPECT_FALSE(engine::IsPointerOverUi(E()));
}

INSTANTIATE_TEST_SUITE_P(Cameras, ColliderPressTest,
                         ::testing::Values(CameraCase{"Orthographic", true, 96.0f},
                                           CameraCase{"Perspective", false,
                                                      480.0f / (10.0f * std::tan(glm::radians(30.0f)))}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers who owns a press: the object that took it keeps it until release, and nothing beneath
// hears of it in between, even when the pointer has moved off the owner.
TEST_F(WorldPointerTest, AUiButtonOverAColliderTakesThePressAndKeepsItUntilRelease) {
    Boot(true, [&](engine::Engine& e) {
        // The range follows from half the side: 2 units * 96 = 192 pixels either side of (270,
        // 480).
        MakeSquare(e, "Square", {0.0f, 0.0f, 0.0f}, log, 4.0f);  // screen 78..462 x 288..672
        // The button is sized in canvas units; 200 x 100 units come out as 100 x 50 pixels here.
        // Changing the screen size or the canvas scaling would shift the rectangle that the drag
        // below relies on.
        Object* canvas = uitest::MakeCanvas(e);
        // Screen 220..320 x 455..505, over the middle of the square.
        uitest::MakeBox(e, canvas, "Button", {0, 0}, {200, 100})->AddComponent<PointerLog>(log);
    });
    harness.Click(kScreenCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"Button:enter", "Button:down", "Button:up", "Button:click"}));
    EXPECT_TRUE(engine::IsPointerOverUi(E()));

    // Pressed on the button, dragged onto the square and released there: the world hears nothing.
    log.clear();
    // The pointer is still over the button after the click above, so this press brings no second
    // enter event.
    harness.MouseDown(kScreenCentre);
    harness.Run(1);
    // Moves to y = 580, which is above the button's edge at 505 but within the square's edge at
    // 672.
    MoveMouse(kScreenCentre + glm::vec2(0.0f, 100.0f));
    harness.MouseUp(kScreenCentre + glm::vec2(0.0f, 100.0f));
    harness.Run(1);
    // The release goes to the button although the pointer has left it, and there is no click
    // because the release was elsewhere. The square gets no enter event while the press is held.
    EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:exit", "Button:up"}));

    // Once released, the square beside the button takes the pointer again.
    log.clear();
    harness.Click(kScreenCentre + glm::vec2(0.0f, 100.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"Square:enter", "Square:down", "Square:up", "Square:click"}));
}

// An ad or the browser drawn over the app hides the scene objects beneath it too.
class ScreenBlocker : public engine::PointerBlocker {
public:
    int Layer() const override { return engine::kFullWindowAdLayer; }
    // The position is ignored, so while shown the blocker covers the whole screen.
    bool BlocksPointer(glm::vec2) const override { return shown; }
    std::string BlockerName() const override { return "Overlay"; }
    bool shown = true;
};

// Presses the same point twice, first with the overlay shown and then with it hidden, so the
// overlay is the only difference between a lost and a delivered click.
TEST_F(WorldPointerTest, AnOverlayOverTheAppKeepsThePressFromTheScene) {
    Boot(true, [&](engine::Engine& e) { MakeSquare(e, "Square", {0.0f, 0.0f, 0.0f}, log, 2.0f); });
    ScreenBlocker overlay;
    E().pointerBlockers.Add(overlay);
    harness.Click(kScreenCentre);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(engine::IsPointerOverUi(E())) << "scene input that checks it leaves the press alone";
    // The engine consults this very object, so changing the flag takes effect without registering
    // it again.
    overlay.shown = false;
    harness.Click(kScreenCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"Square:enter", "Square:down", "Square:up", "Square:click"}));
    // The overlay is a local and is destroyed before the fixture's engine, so it must leave the
    // list first.
    E().pointerBlockers.Remove(overlay);
}

// Distance from the camera decides first; sorting order counts only between objects at the same
// depth. Exact event lists also show that the loser hears nothing.
TEST_F(WorldPointerTest, OfOverlappingObjectsTheNearestWinsAndOnATieTheOneDrawnOnTop) {
    struct Case {
        const char* name;
        bool orthographic;
        float zA, zB;          // the camera is at z = -10, looking towards +z
        int orderA, orderB;    // sprite sorting orders
        const char* expected;
    };
    // A is created first in each case, so the two same-plane rows with opposite winners show that
    // sorting order decides and not creation order. In the fourth row A is 9 units away and B is
    // 10, so A wins despite B's higher order. In the last row B lies one unit behind the camera
    // and must not count as the nearest.
    const Case cases[] = {
        {"perspective, B nearer", false, 0.0f, -2.0f, 0, 0, "B"},
        {"perspective, A nearer", false, -2.0f, 0.0f, 0, 0, "A"},
        {"orthographic, B nearer", true, 0.0f, -2.0f, 0, 0, "B"},
        {"orthographic, A nearer though drawn below", true, -1.0f, 0.0f, 0, 5, "A"},
        {"same plane, B on top", true, 0.0f, 0.0f, 0, 1, "B"},
        {"same plane, A on top", true, 0.0f, 0.0f, 3, 1, "A"},
        {"B behind the camera", false, 0.0f, -11.0f, 0, 0, "A"},
    };
    for (const Case& c : cases) {
        // Declared before the harness so that it is destroyed after it. Fresh objects per case
        // keep hover state and events from carrying over; the fixture's own harness stays unused.
        std::vector<std::string> events;
        testsupport::EngineHarness h;
        h.Boot("S", [&](engine::Engine& e) {
            engine::UiSystem::Ensure(e);  // a scene without a canvas: the app adds the UI system
            engine::PhysicsWorld2D::Ensure(e);
            MakeMainCamera(e, c.orthographic);
            // The sprite renderer is there to carry the sorting order; the collider from
            // MakeSquare is what makes the object a target.
            const auto make = [&](const char* name, float z, int order) {
                Object* o = MakeSquare(e, name, {0.0f, 0.0f, z}, events, 2.0f);
                o->AddComponent<engine::SpriteRenderer>()->sortingOrder = order;
            };
            make("A", c.zA, c.orderA);
            make("B", c.zB, c.orderB);
        });
        h.Run(1);
        h.Click(kScreenCentre);
        const std::string winner = c.expected;
        EXPECT_EQ(events, (std::vector<std::string>{winner + ":enter", winner + ":down", winner + ":up",
                                                    winner + ":click"}))
            << c.name;
    }
}

// An object that goes away under a held press gets its exit at the next frame and loses the click
// for good, even if it is back in place before the release.
TEST_F(WorldPointerTest, HidingOrDestroyingTheObjectMidPressSendsItsExitAndNoClick) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        std::vector<std::string> events;
        testsupport::EngineHarness h;
        h.Boot("S", [&](engine::Engine& e) {
            engine::UiSystem::Ensure(e);  // a scene without a canvas: the app adds the UI system
            engine::PhysicsWorld2D::Ensure(e);
            MakeMainCamera(e, true);
            MakeSquare(e, "Square", {0.0f, 0.0f, 0.0f}, events, 2.0f);
        });
        h.Run(1);
        h.MouseDown(kScreenCentre);
        h.Run(1);
        // Looked up before the object is hidden or destroyed. After Destroy the pointer must not
        // be used again, so the code below touches it only in the hidden case.
        Object* square = h.Engine().FindByPath("Square");
        if (destroy) {
            h.Engine().Destroy(square);
        } else {
            square->SetActive(false);
        }
        // The exit is delivered in this frame, before the release is sent, so the first comparison
        // sees it alone.
        h.Run(1);
        EXPECT_EQ(events, (std::vector<std::string>{"Square:enter", "Square:down", "Square:exit"}));
        if (!destroy) square->SetActive(true);  // shown again before the release: still no click
        h.MouseUp(kScreenCentre);
        h.Run(1);
        // A shown-again square lies under the resting pointer, so it gets a new enter and also the
        // release, but no click. A destroyed one gets nothing after its exit.
        const std::vector<std::string> after =
            destroy ? std::vector<std::string>{"Square:enter", "Square:down", "Square:exit"}
                    : std::vector<std::string>{"Square:enter", "Square:down", "Square:exit", "Square:enter", "Square:up"};
        EXPECT_EQ(events, after);
    }
}

// Hit areas work without a collider: the cube takes its bounds from its mesh, while the other two
// objects bring a box of their own.
TEST_F(WorldPointerTest, AHitAreaTakesThePointerInsideItsMeshBoundsOrItsOwnBox) {
    Boot(false, [&](engine::Engine& e) {
        // A unit cube scaled to 2 x 2 x 2 and turned 45° about y, centred 10 units ahead.
        Object* cube = e.CreateObject("Cube");
        cube->transform.localPosition = {0.0f, 0.0f, 0.0f};
        cube->transform.localScale = glm::vec3(2.0f);
        cube->transform.SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
        cube->AddComponent<engine::MeshRenderer>()->mesh = engine::Mesh::CreateBox();
        cube->AddComponent<engine::HitArea>();
        cube->AddComponent<PointerLog>(log);
        // An explicit box to the left, nearer the camera; one flattened in depth to the right.
        Object* box = e.CreateObject("Box");
        box->transform.localPosition = {-3.0f, 0.0f, -5.0f};
        // The two vectors are centre and full size, in the object's space. This box therefore
        // spans y from 0 to 1 above its origin and z from -5.5 to -4.5 in the world.
        box->AddComponent<engine::HitArea>()->box = engine::Bounds{{0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f}};
        Object* flat = e.CreateObject("Flat");
        flat->transform.localPosition = {3.0f, 0.0f, 0.0f};
        // A zero scale leaves the object's matrix without an inverse, so a hit test cannot simply
        // carry the pointer's ray into this object's space.
        flat->transform.localScale = {1.0f, 1.0f, 0.0f};
        flat->AddComponent<engine::HitArea>()->box = engine::Bounds{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};
    });
    const engine::Camera* camera = engine::Camera::Main(E());
    // Projects a world point and drops its depth. The pointer then stands for the whole ray
    // through that point, so a case can hit an object in front of or behind the point named.
    const auto screenOf = [&](glm::vec3 world) {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        return glm::vec2(s.x, s.y);
    };
    struct Case {
        glm::vec3 world;
        const char* expected;
    };
    // The rays fan out from (0, 0, -10). For the fourth case the ray is already at y = 1.05 when
    // it passes the cube's nearest edge at z = -1.41, just over the top at 1, and it keeps rising.
    // For the fifth it meets the box's front at about (-2.7, 0.81, -5.5), inside the face.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, "Cube"},
        {{1.3f, 0.5f, 0.0f}, "Cube"},    // turned, the cube reaches x = ±1.41; unturned only ±1
        {{1.6f, 0.0f, 0.0f}, ""},
        {{0.0f, 1.1f, -1.0f}, ""},
        {{-3.0f, 0.9f, -5.0f}, "Box"},   // the box sits above its object's origin
        {{-3.0f, -0.1f, -5.0f}, ""},
        {{3.0f, 0.4f, 0.0f}, "Flat"},    // scaled to zero in depth, its face still takes the pointer
        {{3.0f, 0.6f, 0.0f}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TargetAt(screenOf(c.world)), c.expected) << c.world.x << "," << c.world.y << "," << c.world.z;
    }
    // The centre reported is that of the box, half a unit above the object's origin, so anything
    // aimed at it lands on the area that takes the pointer.
    const std::optional<glm::vec2> boxCentre = Ui().WorldTargets().ScreenCentre(*E().FindByPath("Box"));
    ASSERT_TRUE(boxCentre.has_value());
    const glm::vec2 expected = screenOf({-3.0f, 0.5f, -5.0f});
    EXPECT_NEAR(boxCentre->x, expected.x, 0.01f);
    EXPECT_NEAR(boxCentre->y, expected.y, 0.01f);

    harness.Click(screenOf({0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(log, (std::vector<std::string>{"Cube:enter", "Cube:down", "Cube:up", "Cube:click"}));
}

}  // namespace

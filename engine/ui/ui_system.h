// The UI event system and layout/painting of every canvas.
//   OnUiDispatch (frame step 5): lays the canvases out, raycasts each pointer (mouse button 0
//     and every touch) and sends down / up / click / enter / exit and drag begin / move / end
//     to the topmost raycast target's handlers; records whether each pointer is over the UI.
//     A pointer over no UI element reaches the nearest scene object with a 2D collider or a
//     HitArea (world_pointer.h) instead, with the same events; a press that began on the UI
//     stays the UI's until released, so the world sees nothing of it. An element or object
//     hidden or destroyed under a pointer gets its exit, and a press on it gives no click.
//     A point that an overlay above the UI blocks (engine.pointerBlockers) reaches no element
//     and counts as over the UI, so scene input that checks IsPointerOverUi leaves it alone; a
//     press that began on an overlay stays the overlay's until it is released.
//   OnSceneBuilt: lays the new scene's canvases out, so first-frame hooks read real rectangles.
//   OnRender (step 9): lays out again (also when nothing draws), so positions are readable
//     after the frame; Paint() fills a DrawList at layer 100 for the renderer.
// Relies on the engine core (objects, input, screen) and on the Renderer for texture ids.
#pragma once

#include <map>
#include <typeindex>
#include <unordered_map>
#include <optional>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/handle.h"
#include "engine/core/subsystem.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_device.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/world_pointer.h"

namespace engine {

class Canvas;
class Component;
class Engine;
class Object;
class UiGraphic;
class UiRect;

class UiSystem : public Subsystem, public Painter {
public:
    explicit UiSystem(Engine& engine) : engine(engine), worldTargets(engine) {}

    // The engine's UI system, added on first use.
    static UiSystem& Ensure(Engine& engine);
    static UiSystem* Find(Engine& engine);

    // Movement in reference pixels after which a press turns into a drag.
    float dragThreshold = 10.0f;

    // --- frame hooks -----------------------------------------------------------------------
    void OnUiDispatch(Engine&) override;
    void OnRender(Engine&) override;
    void OnSceneUnloading(Engine&) override;
    void OnSceneBuilt(Engine&) override { Layout(); }
    void OnObjectGoingAway(Engine&, Object& object) override;
    int Layer() const override { return kUiLayer; }
    // Lays out and appends every canvas's drawing to `list`.
    void Paint(DrawList& list) override;

    // --- queries ---------------------------------------------------------------------------
    // Whether the pointer was over a raycast target, or over an overlay drawn above the UI,
    // when this frame's events were dispatched (before any handler ran, so a button that hides
    // its panel still counts). The mouse by default, or a touch by finger id.
    bool IsPointerOverUi(int pointerId = kMousePointer) const;
    // The object of the topmost raycast target at a screen point, after a fresh layout; none
    // when the point is over no UI.
    Object* RaycastAt(glm::vec2 screenPoint);
    // What a press at a screen point reaches: the topmost UI raycast target (after a fresh
    // layout), else the nearest scene object; none if neither. Like RaycastAt, it does not
    // look at overlays.
    Object* PointerTargetAt(glm::vec2 screenPoint);
    // Scene objects that take the pointer (their screen centres, picks).
    WorldPointerTargets& WorldTargets() { return worldTargets; }
    // Lays out every canvas now.
    void Layout();
    // The last list painted by BuildDrawList (a run without a renderer can look at it).
    const DrawList& BuildDrawList();
    const DrawList& LastDrawList() const { return ownList; }

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    struct Frame {
        glm::mat4 toScreen{1.0f};
        glm::vec2 size{0.0f};
        glm::vec2 pivot{0.5f};
        float alpha = 1.0f;
        float scale = 1.0f;
        bool interactable = true;
        bool blocks = true;
        std::optional<Rect> clip;
    };
    struct Entry {
        UiRect* rect;
        UiGraphic* graphic;
        bool raycast;
        float alpha;
        std::optional<Rect> clip;
    };
    struct Pointer {
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        bool pressed = false;
        bool dragging = false;
        bool overUi = false;
        bool overlayPress = false;  // pressed on an overlay: the UI sees nothing until release
        bool uiPress = false;       // pressed on a UI element: the world sees nothing until release
        float scale = 1.0f;
        Handle<Object> pressHit, downTarget, clickTarget, dragTarget;
        std::vector<Handle<Object>> hovered;
    };
    struct Sample {
        int id;
        glm::vec2 position;
        bool down, held, up;
        bool hovers;  // the mouse hovers without a press; a touch only exists while pressed
    };

    void LayoutCanvas(Canvas& canvas);
    void Visit(Object& object, const Frame& parent, bool canvasRoot);
    // What a component is to the layout (kRole... bits), found once per component type: a
    // frame visits every component more than once, and each failed cast compares type names.
    unsigned RolesOf(const Component& component);
    static void PlaceRect(UiRect& rect, const Frame& parent);
    const Entry* HitEntry(glm::vec2 screenPoint) const;
    void Process(const Sample& sample);
    void UpdateHover(Pointer& p, Object* hit, const PointerEvent& event, bool keep);
    // A press whose element or object was hidden gives no click.
    static void ForgetHiddenPress(Pointer& p);
    // Joins the Renderer's painters once one is there.
    void ConnectRenderer();

    Engine& engine;
    WorldPointerTargets worldTargets;
    std::vector<Handle<Canvas>> canvases;
    std::vector<Entry> entries;  // draw order; valid until objects change after this pass
    std::unordered_map<std::type_index, unsigned> componentRoles;
    std::map<int, Pointer> pointers;
    std::map<int, bool> overUiThisFrame;
    long long dispatchFrame = -1;
    DrawList ownList;
    bool connected = false;
};

// The pointer-over-UI test for game code; false when the engine has no UI.
bool IsPointerOverUi(Engine& engine, int pointerId = kMousePointer);

}  // namespace engine

/*
 * Finds the screen point for an automated press and tests whether the target would receive it. A
 * UI element is laid out, scrolled into view, checked for area and clipping, and then hit tested;
 * a scene object goes from its projected centre straight to the same hit test. The first obstacle
 * found ends the check and becomes the problem text. Each position is read after a layout pass,
 * since scrolling makes earlier rectangles stale.
 */
#include "engine/ui/press_check.h"

#include <cstdio>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/render_device.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string At(glm::vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}

// The enabled scroll views around `element`, innermost first.
std::vector<ScrollView*> ScrollViewsAround(Object& element) {
    std::vector<ScrollView*> views;
    // Starts at the parent, so a scroll view on the element itself is not scrolled or tested for
    // clipping.
    for (Object* o = element.Parent(); o; o = o->Parent()) {
        if (auto* view = o->GetComponent<ScrollView>(); view && view->IsActiveAndEnabled()) views.push_back(view);
    }
    return views;
}

bool Within(const Object& hit, const Object& element) { return &hit == &element || hit.IsChildOf(element); }

// The press at `point` must reach `target` or something inside it: no overlay above the UI,
// and the UI element or scene object a press there meets is the target's.
PressCheck Reaches(Engine& engine, UiSystem& ui, const Object& target, glm::vec2 point) {
    const Rect screen{0.0f, 0.0f, static_cast<float>(engine.screen.Width()), static_cast<float>(engine.screen.Height())};
    if (!screen.Contains(point)) return {std::nullopt, "it is off screen, its centre at " + At(point)};
    // Asked before the UI hit test, so an overlay is the one named when a UI element is in the way
    // too.
    if (const PointerBlocker* overlay = engine.pointerBlockers.TopmostAt(point, kUiLayer))
        return {std::nullopt, "covered by " + Quoted(overlay->BlockerName())};
    const Object* hit = ui.PointerTargetAt(point);
    if (!hit) return {std::nullopt, "nothing that takes a press is at " + At(point)};
    // A hit on a descendant counts as reaching the target, so a label inside a button does not
    // cover it.
    if (!Within(*hit, target)) return {std::nullopt, "covered by " + Quoted(hit->Path())};
    return {point, ""};
}

// A scene object: pressed at its collider's or hit area's centre seen through the main camera.
PressCheck CheckSceneObject(Engine& engine, UiSystem& ui, Object& object) {
    // The UI must be current even for a scene object, because the hit test also meets UI elements
    // lying over it.
    ui.Layout();
    const std::optional<glm::vec2> centre = ui.WorldTargets().ScreenCentre(object);
    if (!centre) return {std::nullopt, "the object has no area on the screen"};
    return Reaches(engine, ui, object, *centre);
}

}  // namespace

// Neither scrolls nor looks for covering elements, so the point may be clipped or off screen.
std::optional<glm::vec2> CentreOf(Engine& engine, Object& target) {
    UiSystem* ui = UiSystem::Find(engine);
    if (!ui) return std::nullopt;
    ui->Layout();
    const UiRect* rect = target.GetComponent<UiRect>();
    if (!rect) return ui->WorldTargets().ScreenCentre(target);
    const Rect area = rect->ScreenRect();
    if (!rect->LaidOut() || area.width <= 0.0f || area.height <= 0.0f) return std::nullopt;
    return area.Center();
}

PressCheck CheckPress(Engine& engine, Object& element) {
    UiSystem* ui = UiSystem::Find(engine);
    if (!ui) return {std::nullopt, "the object has no area on the screen"};
    const UiRect* rect = element.GetComponent<UiRect>();
    if (!rect) return CheckSceneObject(engine, *ui, element);
    ui->Layout();
    if (!rect->LaidOut()) return {std::nullopt, "the object has no area on the screen"};

    // Innermost first: an outer view then brings the inner one, with the element, along.
    const std::vector<ScrollView*> views = ScrollViewsAround(element);
    for (ScrollView* view : views) {
        // A new layout is needed after each scroll, so that the next view out measures the element
        // where it now stands.
        if (view->ScrollToShow(rect->ScreenRect())) ui->Layout();
    }

    const Rect area = rect->ScreenRect();
    glm::vec2 corners[4];
    rect->ScreenCorners(corners);
    const glm::vec2 a = corners[1] - corners[0], b = corners[3] - corners[0];
    // The cross product of two edges is zero when the corners lie on one line. Edges (10, 10) and
    // (0, 0) give 10 * 0 - 10 * 0 = 0, which is refused even if the surrounding rectangle has
    // width and height.
    if (area.width <= 0.0f || area.height <= 0.0f || a.x * b.y - a.y * b.x == 0.0f)
        return {std::nullopt, "it is collapsed to no area"};
    const glm::vec2 centre = area.Center();
    // Scrolling may fall short, at the end of its range or along an axis the view does not scroll,
    // so the centre must lie inside every view around the element that has a UiRect. Only the
    // centre counts; the edges may be clipped.
    for (const ScrollView* view : views) {
        const UiRect* viewRect = view->GetObject().GetComponent<UiRect>();
        if (viewRect && !viewRect->ScreenRect().Contains(centre))
            return {std::nullopt, "it is clipped out of view by " + Quoted(view->GetObject().Path())};
    }
    return Reaches(engine, *ui, element, centre);
}

}  // namespace engine

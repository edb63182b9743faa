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
    for (Object* o = element.Parent(); o; o = o->Parent()) {
        if (auto* view = o->GetComponent<ScrollView>(); view && view->IsActiveAndEnabled()) views.push_back(view);
    }
    return views;
}

bool Within(const Object& hit, const Object& element) { return &hit == &element || hit.IsChildOf(element); }

}  // namespace

PressCheck CheckPress(Engine& engine, Object& element) {
    UiSystem* ui = UiSystem::Find(engine);
    const UiRect* rect = element.GetComponent<UiRect>();
    if (!ui || !rect) return {std::nullopt, "the object has no area on the screen"};
    ui->Layout();
    if (!rect->LaidOut()) return {std::nullopt, "the object has no area on the screen"};

    // Innermost first: an outer view then brings the inner one, with the element, along.
    const std::vector<ScrollView*> views = ScrollViewsAround(element);
    for (ScrollView* view : views) {
        if (view->ScrollToShow(rect->ScreenRect())) ui->Layout();
    }

    const Rect area = rect->ScreenRect();
    glm::vec2 corners[4];
    rect->ScreenCorners(corners);
    const glm::vec2 a = corners[1] - corners[0], b = corners[3] - corners[0];
    if (area.width <= 0.0f || area.height <= 0.0f || a.x * b.y - a.y * b.x == 0.0f)
        return {std::nullopt, "it is collapsed to no area"};
    const glm::vec2 centre = area.Center();
    const Rect screen{0.0f, 0.0f, static_cast<float>(engine.screen.Width()), static_cast<float>(engine.screen.Height())};
    if (!screen.Contains(centre)) return {std::nullopt, "it is off screen, its centre at " + At(centre)};
    for (const ScrollView* view : views) {
        const UiRect* viewRect = view->GetObject().GetComponent<UiRect>();
        if (viewRect && !viewRect->ScreenRect().Contains(centre))
            return {std::nullopt, "it is clipped out of view by " + Quoted(view->GetObject().Path())};
    }
    if (const PointerBlocker* overlay = engine.pointerBlockers.TopmostAt(centre, kUiLayer))
        return {std::nullopt, "covered by " + Quoted(overlay->BlockerName())};
    const Object* hit = ui->RaycastAt(centre);
    if (!hit) return {std::nullopt, "nothing that takes a press is at " + At(centre)};
    if (!Within(*hit, element)) return {std::nullopt, "covered by " + Quoted(hit->Path())};
    return {centre, ""};
}

}  // namespace engine

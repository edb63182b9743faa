// Small builders for UI scenes made by the tests, and a recorder of pointer events.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

namespace uitest {

// Makes a parentless object with a Canvas and a UiRect, so that boxes can be hung below it. A
// higher sortOrder puts the canvas above others; canvases of equal order stack as created, the
// latest on top.
inline engine::Object* MakeCanvas(engine::Engine& e, const std::string& name = "Canvas", int sortOrder = 0) {
    engine::Object* o = e.CreateObject(name);
    o->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
    o->AddComponent<engine::UiRect>();
    return o;
}

// A rectangle with a plain image, centred on its anchor point unless told otherwise.
inline engine::Object* MakeBox(engine::Engine& e, engine::Object* parent, const std::string& name, glm::vec2 position,
                               glm::vec2 size, bool image = true) {
    engine::Object* o = e.CreateObject(name, parent);
    // Both are in reference pixels. Directly on a canvas at scale 0.5 on a 540 x 960 screen,
    // position {-440, -860} puts the centre at (270 - 220, 480 - 430) = (50, 50), and size {200,
    // 200} covers 0..100 on both axes.
    o->AddComponent<engine::UiRect>()->SetPosition(position).SetSize(size);
    if (image) o->AddComponent<engine::UiImage>();
    return o;
}

// Appends "<name>:<event>" for every pointer event it receives.
class Recorder : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::PointerClickHandler,
                 public engine::DragHandler {
public:
    Recorder(std::vector<std::string>& log, std::string name, bool drags) : log(log), name(std::move(name)), drags(drags) {}
    void OnPointerDown(const engine::PointerEvent&) override { log.push_back(name + ":down"); }
    void OnPointerUp(const engine::PointerEvent&) override { log.push_back(name + ":up"); }
    void OnPointerClick(const engine::PointerEvent&) override { log.push_back(name + ":click"); }
    void OnBeginDrag(const engine::PointerEvent&) override { log.push_back(name + ":begin"); }
    void OnDrag(const engine::PointerEvent&) override { log.push_back(name + ":drag"); }
    void OnEndDrag(const engine::PointerEvent&) override { log.push_back(name + ":end"); }
    // Decides whether a press here may turn into a drag. When false, no begin, drag or end is
    // logged, however far the pointer moves.
    bool HandlesDrag() const override { return drags; }

private:
    // Held by reference, so the caller's vector must outlive the component: declare it before the
    // harness.
    std::vector<std::string>& log;
    std::string name;
    bool drags;
};

}  // namespace uitest

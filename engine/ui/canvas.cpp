#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace engine {

namespace {
std::uint64_t canvasesMade = 0;
}  // namespace

Canvas::Canvas() : creationNumber(++canvasesMade) {}

glm::vec2 Canvas::ReferenceFor(glm::vec2 screen) {
    // The window's shape decides, so a desktop window that has not followed an orientation
    // change yet still shows the whole reference canvas.
    return screen.x > screen.y ? kLandscapeReference : kPortraitReference;
}

float Canvas::ScaleFor(glm::vec2 screen) {
    const glm::vec2 reference = ReferenceFor(screen);
    const float s = std::min(screen.x / reference.x, screen.y / reference.y);
    return s > 0.0f ? s : 1.0f;
}

void Canvas::OnEnabled() { UiSystem::Ensure(GetEngine()).AddCanvas(*this); }

void Canvas::OnDisabled() {
    if (UiSystem* ui = UiSystem::Find(GetEngine())) ui->RemoveCanvas(*this);
}

}  // namespace engine

#include "engine/ui/ui_rect.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

void UiRect::ScreenCorners(glm::vec2 (&corners)[4]) const {
    const Rect r = LocalRect();
    const glm::vec2 local[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (int i = 0; i < 4; ++i) corners[i] = LocalToScreen(local[i]);
}

glm::vec2 UiRect::ScreenToLocal(glm::vec2 screenPoint) const {
    // Only the xy plane matters: a UI element never tilts out of the screen.
    const glm::vec2 a(toScreen[0][0], toScreen[0][1]);
    const glm::vec2 b(toScreen[1][0], toScreen[1][1]);
    const glm::vec2 t(toScreen[3][0], toScreen[3][1]);
    const float det = a.x * b.y - a.y * b.x;
    if (det == 0.0f) return glm::vec2(0.0f);
    const glm::vec2 d = screenPoint - t;
    return {(d.x * b.y - d.y * b.x) / det, (a.x * d.y - a.y * d.x) / det};
}

glm::vec2 UiRect::LocalToScreen(glm::vec2 local) const {
    const glm::vec4 p = toScreen * glm::vec4(local, 0.0f, 1.0f);
    return {p.x, p.y};
}

float UiRect::ScreenScaleY() const { return glm::length(glm::vec2(toScreen[1][0], toScreen[1][1])); }

bool UiRect::Contains(glm::vec2 screenPoint) const {
    if (!laidOut || !screenRect.Contains(screenPoint)) return false;
    // A rectangle scaled to nothing on an axis (collapsed panels) covers no point at all.
    if (toScreen[0][0] * toScreen[1][1] - toScreen[0][1] * toScreen[1][0] == 0.0f) return false;
    const glm::vec2 p = ScreenToLocal(screenPoint);
    const Rect r = LocalRect();
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

}  // namespace engine

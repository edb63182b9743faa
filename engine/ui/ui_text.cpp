#include "engine/ui/ui_text.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/ui_rect.h"

namespace engine {

void UiText::Paint(DrawList& list, const UiRect& rect, const UiPaintContext& context) const {
    const Color c = PaintColor(context.groupAlpha);
    if (c.a <= 0.0f || text.empty()) return;
    const glm::mat4& toScreen = rect.ScreenMatrix();
    // Text space: local pixels at the element's scale before any turn, so the glyphs are
    // rasterised at their upright size and the transform tilts and turns them.
    const float scale = glm::length(glm::vec3(toScreen[1]));
    const float flat = toScreen[0][0] * toScreen[1][1] - toScreen[0][1] * toScreen[1][0];
    if (!(scale > 0.0f) || std::abs(flat) < 1e-6f * scale * scale) return;  // turned edge-on
    const Rect local = rect.LocalRect();
    DrawText t;
    t.text = text;
    t.rect = {local.x * scale, local.y * scale, local.width * scale, local.height * scale};
    t.fontSize = fontSize * scale;
    t.color = c;
    t.align = alignment;
    t.bold = bold;
    t.transform = toScreen * glm::scale(glm::mat4(1.0f), glm::vec3(1.0f / scale));
    list.AddText(std::move(t));
}

}  // namespace engine

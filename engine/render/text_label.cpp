#include "engine/render/text_label.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/world_pass.h"

namespace engine {

void TextLabel::Collect(WorldPass& pass) const {
    if (text.empty() || fontSize <= 0.0f) return;
    const Camera& camera = pass.GetCamera();
    const glm::vec3 position = GetTransform().Position();
    const glm::vec3 view = camera.WorldToView(position);
    if (view.z < camera.nearClipPlane || view.z > camera.farClipPlane) return;
    if (!camera.orthographic && view.z <= 0.0f) return;

    const glm::vec3 screen = camera.ViewToScreen(view);
    const float pixelsPerUnit = 1.0f / camera.WorldUnitsPerPixel(view.z);
    const glm::vec3 scale = GetTransform().LossyScale();
    const glm::vec2 box = boxSize * glm::vec2(scale) * pixelsPerUnit;

    DrawText run;
    run.text = text;
    run.rect = {screen.x - box.x * 0.5f, screen.y - box.y * 0.5f, box.x, box.y};
    run.fontSize = fontSize * scale.y * pixelsPerUnit;
    run.color = color;
    run.align = alignment;
    run.bold = bold;
    pass.AddText(sortingOrder, pass.SortDepth(position), std::move(run));
}

}  // namespace engine

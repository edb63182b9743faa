/*
 * Turns a label into a DrawText for the camera's pass. Collect drops labels outside the clip
 * planes, finds how many pixels a world unit covers at the label's depth, lays out the box and
 * font in those pixels, and adds a transform that scales them back to world units.
 */
#include "engine/render/text_label.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/world_pass.h"

namespace engine {

void TextLabel::Collect(WorldPass& pass) const {
    if (text.empty() || fontSize <= 0.0f) return;
    const Camera& camera = pass.GetCamera();
    const Transform& transform = GetTransform();
    const glm::vec3 position = transform.Position();
    const float viewDepth = camera.WorldToView(position).z;
    if (viewDepth < camera.nearClipPlane || viewDepth > camera.farClipPlane) return;
    if (!camera.orthographic && viewDepth <= 0.0f) return;

    // Text space is the pixels the label covers unturned at its distance, so glyphs are
    // rasterised at about the size they show.
    const glm::vec3 scale = transform.LossyScale();
    const float pixelsPerUnit = 1.0f / camera.WorldUnitsPerPixel(viewDepth);
    const glm::vec2 unitsToText = glm::vec2(scale) * pixelsPerUnit;
    // A label scaled flat on either axis has nothing to show, and the inverse scale below would
    // divide by zero.
    if (unitsToText.x == 0.0f || unitsToText.y == 0.0f) return;
    const glm::vec2 box = boxSize * unitsToText;

    DrawText run;
    run.text = text;
    run.rect = {-box.x * 0.5f, -box.y * 0.5f, box.x, box.y};
    run.fontSize = fontSize * unitsToText.y;
    run.color = color;
    run.align = alignment;
    run.bold = bold;
    // The inverse scale undoes unitsToText: at 50 pixels per unit and scale 1, a 10-unit box is
    // laid out 500 wide, and 500 / 50 gives 10 units again.
    run.transform = transform.LocalToWorld() * glm::scale(glm::mat4(1.0f), glm::vec3(1.0f / unitsToText.x, 1.0f / unitsToText.y, 1.0f));
    pass.AddText(sortingOrder, pass.SortDepth(position), std::move(run));
}

}  // namespace engine

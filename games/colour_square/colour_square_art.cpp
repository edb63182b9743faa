#include "games/colour_square/colour_square_art.h"

#include "engine/render/image_painter.h"

namespace colour_square::art {

std::shared_ptr<engine::Sprite> RoundedRect(int width, int height, float radius, float pixelsPerUnit) {
    // Transparent white around it, so the soft edge never darkens when the texture is filtered.
    engine::ImagePainter p(width, height, engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    p.FillRoundedRect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), radius,
                      engine::Color(1.0f));
    return p.TakeSprite(glm::vec2(0.5f), pixelsPerUnit);
}

}  // namespace colour_square::art

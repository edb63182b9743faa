// What UI elements draw: the shared part of images and texts (colour, raycast target) and
// the context a graphic paints in. The UiSystem paints graphics in tree order.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace engine {

class Texture;
class UiRect;

struct UiPaintContext {
    float groupAlpha = 1.0f;  // product of the CanvasGroup alphas above the graphic
    // The device id of a texture (none when nothing draws, the quad is then plain).
    std::function<TextureId(const Texture&)> textureId;
};

class UiGraphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Whether pointer events stop at this graphic (and go to its object and ancestors).
    bool raycastTarget = true;
    // Multiplies the colour; buttons set it for their normal / pressed / disabled looks.
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};

    float Alpha() const { return color.a; }
    // Keeps the RGB and changes only the alpha.
    void SetAlpha(float alpha) { color.a = alpha; }

    // Draws into `list`; `rect` has been laid out this pass.
    virtual void Paint(DrawList& list, const UiRect& rect, const UiPaintContext& context) const = 0;

protected:
    Color PaintColor(float groupAlpha) const {
        Color c = color * tint;
        c.a *= groupAlpha;
        return c;
    }
};

}  // namespace engine

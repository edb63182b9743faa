// A UI picture: a plain colour or a texture region, optionally filled partly (horizontal,
// vertical or radial over 360 degrees) for bars and timers, optionally keeping the picture's
// aspect inside its rectangle. Relies on UiRect for its place on the screen.
#pragma once

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

class UiImage : public UiGraphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    // Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: where the sweep starts.
    enum class FillOrigin { Left, Right, Bottom, Top };

    // The picture (its texture region); none, or one without a texture, draws a plain colour.
    std::shared_ptr<Sprite> sprite;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.0f;    // 0..1, values outside are clamped
    bool fillClockwise = true;  // radial only
    bool preserveAspect = false;

    void Paint(DrawList& list, const UiRect& rect, const UiPaintContext& context) const override;
};

}  // namespace engine

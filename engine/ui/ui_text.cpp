#include "engine/ui/ui_text.h"

#include "engine/ui/ui_rect.h"

namespace engine {

void UiText::Paint(DrawList& list, const UiRect& rect, const UiPaintContext& context) const {
    const Color c = PaintColor(context.groupAlpha);
    if (c.a <= 0.0f || text.empty()) return;
    DrawText t;
    t.text = text;
    t.rect = rect.ScreenRect();
    t.fontSize = fontSize * rect.ScreenScaleY();
    t.color = c;
    t.align = alignment;
    t.bold = bold;
    list.AddText(std::move(t));
}

}  // namespace engine

/*
 * Holds one number and turns pointer positions into it and the number back into fill and handle
 * anchors. Changes from code, from presses and drags and from a new range go through Set, which
 * constrains the value, stops if nothing changed, then stores and notifies. Arrange reads the
 * value during layout, so the picture follows at the next pass.
 */
#include "engine/ui/ui_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"

namespace engine {

float UiSlider::Constrained(float v) const {
    // Sorted because std::clamp needs its low bound first. With minimum 10 and maximum 0, a value
    // of 12 becomes 10.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void UiSlider::Set(float v, bool notify) {
    // NaN compares unequal even to itself, so the equality test below could not stop it.
    if (std::isnan(v)) {
        Log::Warning("Slider " + GetObject().Path() + " ignored a value that is not a number");
        return;
    }
    const float next = Constrained(v);
    if (next == value) return;
    // Stored before the callback runs, so a listener that reads Value() sees the new number.
    value = next;
    if (notify) onValueChanged.Invoke(value);
}

void UiSlider::SetValue(float v) { Set(v, true); }
void UiSlider::SetValueWithoutNotify(float v) { Set(v, false); }

float UiSlider::NormalizedValue() const {
    const float span = maxValue - minValue;
    return span == 0.0f ? 0.0f : std::clamp((value - minValue) / span, 0.0f, 1.0f);
}

void UiSlider::SetNormalizedValue(float t) { SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue)); }

void UiSlider::SetMinValue(float v) { SetRange(v, maxValue); }
void UiSlider::SetMaxValue(float v) { SetRange(minValue, v); }

void UiSlider::SetRange(float min, float max) {
    if (std::isnan(min) || std::isnan(max)) {
        Log::Warning("Slider " + GetObject().Path() + " ignored a range that is not a number");
        return;
    }
    minValue = min;
    maxValue = max;
    // Sets the current value again under the new bounds: 8 in a range cut to 0..5 becomes 5 and
    // notifies once.
    SetValue(value);
}

void UiSlider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    SetValue(value);
}

bool UiSlider::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupsAllowInteraction(GetObject());
}

float UiSlider::ValueAt(glm::vec2 screenPoint) const {
    const UiRect* rect = GetObject().GetComponent<UiRect>();
    if (!rect) return value;
    const glm::vec2 p = rect->ScreenToLocal(screenPoint);
    const Rect r = rect->LocalRect();
    const bool horizontalAxis = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float length = horizontalAxis ? r.width : r.height;
    // A rectangle not laid out yet has size zero, and dividing by it would give no usable
    // fraction.
    if (length <= 0.0f) return value;
    // Both terms are relative to the pivot. With width 200 and pivot 0.5, p.x = 50 gives (50 +
    // 100) / 200 = 0.75, or 0.25 for RightToLeft.
    float t = horizontalAxis ? (p.x - r.x) / length : (p.y - r.y) / length;
    t = std::clamp(t, 0.0f, 1.0f);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
    return Constrained(minValue + t * (maxValue - minValue));
}

void UiSlider::Arrange(UiRect&) {
    const float t = NormalizedValue();
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    if (UiRect* fill = fillRect.Get()) {
        // With t = 0.25 a reversed fill spans 0.75 to 1. The other axis keeps its anchors.
        fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : t;
    }
    if (UiRect* handle = handleRect.Get()) {
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.0f - t : t;
    }
}

void UiSlider::OnPointerDown(const PointerEvent& event) {
    if (IsInteractable()) SetValue(ValueAt(event.position));
}

void UiSlider::OnDrag(const PointerEvent& event) {
    if (IsInteractable()) SetValue(ValueAt(event.position));
}

}  // namespace engine

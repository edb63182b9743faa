// A slider: a value between a minimum and a maximum (optionally whole numbers), set by a
// press or a drag along the slider's own rectangle, or by code. `onValueChanged` runs only
// when the value really changes. The fill and handle rectangles are placed from the value by
// their anchors at each layout pass. Relies on the UiSystem's pointer events.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_action.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class UiRect;

class UiSlider : public Component, public UiLayoutController, public PointerDownHandler, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    bool interactable = true;
    // Stretched from the start of the slider to the value (anchors along the slider's axis).
    Handle<UiRect> fillRect;
    // Pinned at the value (anchors along the slider's axis).
    Handle<UiRect> handleRect;
    UiAction<float> onValueChanged;

    float Value() const { return value; }
    // Clamped to the range and rounded for whole numbers; notifies when the result differs.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at the minimum, 1 at the maximum (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    bool WholeNumbers() const { return wholeNumbers; }
    // Changing the range or rounding re-applies them to the value (and notifies if it moves).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);

    // Interactable itself, active and enabled, and no CanvasGroup above says otherwise.
    bool IsInteractable() const;
    // The value a pointer at `screenPoint` selects along the slider's rectangle.
    float ValueAt(glm::vec2 screenPoint) const;

    void Arrange(UiRect& self) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    float Constrained(float v) const;
    void Set(float v, bool notify);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
};

}  // namespace engine
